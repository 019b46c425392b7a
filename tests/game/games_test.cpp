#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

// Captions of each level's intro: level, kinds, units.
const char* const kIntros[21][3] = {
    {},
    {" 1", " 3", " 3"},   {" 2", " 3", " 4"},   {" 3", " 3", " 5"},   {" 4", " 3", " 6"},
    {" 5", " 3", " 7"},   {" 6", " 3", " 8"},   {" 7", " 4", " 4"},   {" 8", " 4", " 5"},
    {" 9", " 4", " 6"},   {" 10", " 4", " 7"},  {" 11", " 4", " 8"},  {" 12", " 5", " 5"},
    {" 13", " 5", " 6"},  {" 14", " 5", " 7"},  {" 15", " 5", " 8"},  {" 16", " 6", " 6"},
    {" 17", " 6", " 7"},  {" 18", " 6", " 8"},  {" 19", " 7", " 7"},  {" 20", " 7", " 8"},
};

// Every level won before the level clock's first tick.
TEST(WholeGame, TwentyLevelsWonAtFullTime) {
  Game g;
  Frmzd& f = g.f;
  f.Cmdstart.click();
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(f.level, level);
    EXPECT_EQ(f.Lbllevel2.Caption.get(), kIntros[level][0]);
    EXPECT_EQ(f.Lbldif1.Caption.get(), kIntros[level][1]);
    EXPECT_EQ(f.Lblcount1.Caption.get(), kIntros[level][2]);
    EXPECT_TRUE(f.Cmdok.Visible);
    g.toBoard();
    g.win();
    EXPECT_EQ(f.score, 20 * level);
    if (level < 20) {
      EXPECT_TRUE(f.Cmdcont.Visible);
      EXPECT_TRUE(f.Cmdquit.Visible);
      EXPECT_FALSE(f.Lblalp.Visible);
      EXPECT_EQ(f.hiscore, 0);
      EXPECT_FALSE(f.Lblhigh2.Visible);
      f.Cmdcont.click();
    }
  }
  EXPECT_EQ(f.score, 400);
  EXPECT_EQ(f.Lblscore2.Caption.get(), " 400");
  EXPECT_TRUE(f.Lblalp.Visible);
  EXPECT_EQ(f.Lblalp.Caption.get(), "All levels passed! Congratulations!");
  EXPECT_FALSE(f.Cmdcont.Visible);
  EXPECT_FALSE(f.Cmdquit.Visible);
  EXPECT_TRUE(f.Cmdnew.Visible);
  EXPECT_EQ(f.hiscore, 400);
  EXPECT_EQ(f.Lblhigh2.Caption.get(), " 400");
  EXPECT_TRUE(f.Lblhigh1.Visible);
  EXPECT_TRUE(f.Lblhigh2.Visible);
  EXPECT_EQ(g.picture(55), f.cellkind(55));  // level 20's hidden object revealed
  EXPECT_FALSE(f.Tmr2.Enabled);
  for (int c = 0; c < 120; ++c) EXPECT_FALSE(f.Img1(c).Enabled) << c;
}

// A game as a list of waits and presses. Cells are chosen from the board
// (the first winning or losing one), so the script is the same every run.
struct Step {
  enum Action { Start, Next, Win, Lose, Continue, Quit, New } action;
  int waitBefore;  // ms
};

const std::vector<Step> kScript{
    {Step::Start, 1234}, {Step::Next, 777},      {Step::Win, 4000 + 333}, {Step::Continue, 500},
    {Step::Next, 250},   {Step::Win, 4000 + 5100}, {Step::Continue, 41},  {Step::Next, 3},
    {Step::Lose, 4000 + 12000}, {Step::New, 900}, {Step::Start, 60},     {Step::Next, 1},
    {Step::Win, 4001},   {Step::Continue, 2},    {Step::Next, 2},         {Step::Quit, 2500},
    {Step::New, 10},
};

struct Record {
  std::vector<std::vector<int>> boards;  // the pictures of each board as dealt
  std::vector<std::vector<int>> mosaics;
  std::vector<int> scores;
  bool operator==(const Record&) const = default;
};

// Runs the script; the clock moves in steps of `step` ms (0: each wait in one go).
Record replay(const std::vector<Step>& script, int step) {
  Game g;
  Record r;
  r.mosaics.push_back(g.pictures(0, 119));
  auto wait = [&](int ms) {
    if (step == 0) {
      g.clock.advance(ms);
      return;
    }
    for (int done = 0; done < ms; done += step) g.clock.advance(std::min(step, ms - done));
  };
  for (const Step& s : script) {
    wait(s.waitBefore);
    switch (s.action) {
      case Step::Start: g.f.Cmdstart.click(); break;
      case Step::Next: g.f.Cmdok.click(); break;
      case Step::Win:
        r.boards.push_back(g.pictures(0, g.f.hiddencell));
        g.win();
        break;
      case Step::Lose:
        r.boards.push_back(g.pictures(0, g.f.hiddencell));
        g.lose();
        break;
      case Step::Continue: g.f.Cmdcont.click(); break;
      case Step::Quit: g.f.Cmdquit.click(); break;
      case Step::New:
        r.scores.push_back(g.f.score);
        g.f.Cmdnew.click();
        r.mosaics.push_back(g.pictures(0, 119));
        break;
    }
  }
  return r;
}

TEST(Replay, AScriptedGameGivesTheSameBoardsEveryRun) {
  const Record first = replay(kScript, 0);
  ASSERT_EQ(first.boards.size(), 4u);
  ASSERT_EQ(first.scores, (std::vector<int>{20 + 15, 20}));
  EXPECT_EQ(replay(kScript, 0), first);
  // A driver that wakes every millisecond sees the same game as one that
  // sleeps through each wait.
  EXPECT_EQ(replay(kScript, 1), first);
  EXPECT_EQ(replay(kScript, 7), first);
}

// Each extra 2 ms lets Tmr1 take another number before the draw.
TEST(Replay, TheSameClicksAtOtherMomentsGiveOtherBoards) {
  const Record base = replay(kScript, 0);
  for (int extra : {2, 4, 10, 1000}) {
    std::vector<Step> later = kScript;
    later[1].waitBefore += extra;  // Next level of the first level
    const Record other = replay(later, 0);
    EXPECT_EQ(other.mosaics.front(), base.mosaics.front()) << extra;
    EXPECT_NE(other.boards.front(), base.boards.front()) << extra << " ms later";
  }
  // Pressed at 2011 ms, Next level follows the tick of 2010; pressed at 2010
  // it follows the same tick, so the board is the same.
  std::vector<Step> sameTick = kScript;
  sameTick[1].waitBefore -= 1;
  EXPECT_EQ(replay(sameTick, 0).boards.front(), base.boards.front());
}

}  // namespace
