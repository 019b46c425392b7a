/*
 * Checks what the New game button does after each way a game can be brought to its end here, and
 * that the game after it starts from level 1. Each ending is a small script run on a started game;
 * the test then notes the form's state, feeds 120 numbers for the mosaic, presses the button and
 * compares. The feed must be empty beforehand, or the cells would take older numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

// Expects a started game waiting for Next level, and leaves it so at the following level. Level 20
// has no Continue, so a count of 20 leaves the game finished.
void winLevels(Game& g, int count) {
  for (int n = 0; n < count; ++n) {
    g.toBoard();
    g.win();
    if (g.f.level < 20) g.f.Cmdcont.click();
  }
}

struct Ending {
  const char* name;
  std::function<void(Game&)> play;
  // False where the game ended with a score of 0, as the time-out on level 1 does.
  bool hiscoreShown;
};

const Ending kEndings[] = {
    {"time-out on level 1",
     [](Game& g) {
       g.toBoard();
       g.clock.advance(20000);
     },
     false},
    {"wrong click on level 20",
     [](Game& g) {
       winLevels(g, 19);
       g.toBoard();
       g.lose();
     },
     true},
    {"all levels passed", [](Game& g) { winLevels(g, 20); }, true},
    {"quit in the countdown of level 2",
     [](Game& g) {
       winLevels(g, 1);
       g.f.Cmdok.click();
       // Stops between the first and the second of the four countdown ticks.
       g.clock.advance(1500);
       g.f.Cmdquit.click();
     },
     true},
};

// Names carry the index, as in Img1(5), so each cell is an entry of its own. A control that is
// neither a Visual nor a Line is left out.
std::set<std::string> shownControls(Frmzd& f) {
  std::set<std::string> out;
  for (rt::Control* c : f.controls()) {
    bool shown = false;
    if (auto* v = dynamic_cast<rt::Visual*>(c)) shown = v->Visible;
    if (auto* l = dynamic_cast<rt::Line*>(c)) shown = l->Visible;
    if (shown) out.insert(c->displayName());
  }
  return out;
}

TEST(NewGame, BackToTheTitleBoardAfterEveryEnding) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    Game g;
    Frmzd& f = g.f;
    f.Cmdstart.click();
    e.play(g);
    ASSERT_TRUE(f.Cmdnew.Visible);

    const int score = f.score, level = f.level, hiscore = f.hiscore, timeleft = f.timeleft;
    const int hidden = f.hiddencell, clicked = f.clicked, step = f.readystep;
    // Cells 0 to 55 cover the largest board, that of level 20.
    const std::vector<int> kinds = g.cellkinds(55);
    const std::string time = f.Lbltime2.Caption, scoreText = f.Lblscore2.Caption, levelText = f.Lbllevel2.Caption;
    std::vector<int> fed;
    // Steps of 5 modulo 57 give 57 different pictures before repeating, so swapped neighbours
    // would show: cell 10 gets 53 and cell 11 gets 58 % 57 = 1.
    for (int c = 0; c < 120; ++c) fed.push_back((c * 5 + 3) % 57);
    ASSERT_EQ(g.rnd.pending(), 0u);
    g.rnd.feedWhole(fed, 57);
    const std::size_t before = g.rnd.taken();

    f.Cmdnew.click();

    EXPECT_EQ(g.rnd.taken() - before, 120u);
    for (int c = 0; c < 120; ++c) {
      EXPECT_EQ(f.Img1(c).Left.get(), play::kGridLefts[c % 20]) << "cell " << c;
      EXPECT_EQ(f.Img1(c).Top.get(), play::kGridTops[c / 20]) << "cell " << c;
      EXPECT_FALSE(f.Img1(c).Enabled) << "cell " << c;
      EXPECT_EQ(g.picture(c), fed[static_cast<std::size_t>(c)]) << "cell " << c;
    }
    std::set<std::string> expected{"Lblots", "Lblwritten", "Lblcopy", "Lblinfo", "Cmdstart"};
    for (int c = 0; c < 120; ++c) expected.insert("Img1(" + std::to_string(c) + ")");
    if (e.hiscoreShown) expected.insert({"Lblhigh1", "Lblhigh2"});
    // The sets must be equal, so a label or line left over from the finished game fails too.
    EXPECT_EQ(shownControls(f), expected);

    // It resets no field and rewrites no caption.
    EXPECT_EQ(f.score, score);
    EXPECT_EQ(f.level, level);
    EXPECT_EQ(f.hiscore, hiscore);
    EXPECT_EQ(f.timeleft, timeleft);
    EXPECT_EQ(f.hiddencell, hidden);
    EXPECT_EQ(f.clicked, clicked);
    EXPECT_EQ(f.readystep, step);
    EXPECT_EQ(g.cellkinds(55), kinds);
    EXPECT_EQ(f.Lbltime2.Caption.get(), time);
    EXPECT_EQ(f.Lblscore2.Caption.get(), scoreText);
    EXPECT_EQ(f.Lbllevel2.Caption.get(), levelText);
    EXPECT_FALSE(f.Tmr2.Enabled);
    EXPECT_FALSE(f.Tmr3.Enabled);
    EXPECT_TRUE(f.Tmr1.Enabled);

    // The mosaic is only a picture: clicks on it do nothing.
    const auto quiet = f.revision();
    for (int c = 0; c < 120; ++c) f.Img1(c).click();
    EXPECT_EQ(f.revision(), quiet);
  }
}

// Start after New game begins afresh whatever the last game reached.
TEST(NewGame, TheNextGameStartsAtLevel1) {
  Game g;
  g.f.Cmdstart.click();
  winLevels(g, 6);
  g.toBoard();
  g.f.Cmdquit.click();
  g.f.Cmdnew.click();
  g.f.Cmdstart.click();
  EXPECT_EQ(g.f.level, 1);
  EXPECT_EQ(g.f.score, 0);
  EXPECT_EQ(g.f.Lbllevel2.Caption.get(), " 1");
  EXPECT_EQ(g.f.Lbldif1.Caption.get(), " 3");
  EXPECT_EQ(g.f.Lblcount1.Caption.get(), " 3");
  EXPECT_FALSE(g.f.Lblscore2.Visible);
  // Six levels, each won at once with 20 seconds left, make 6 * 20 = 120.
  EXPECT_EQ(g.f.hiscore, 120);
  EXPECT_TRUE(g.f.Lblhigh2.Visible);
  g.toBoard();
  // Level 1 shows 3 x 3 cells, though level 7 had 16 on view just before.
  for (int c = 0; c <= 8; ++c) EXPECT_TRUE(g.f.Img1(c).Visible) << c;
  EXPECT_FALSE(g.f.Img1(9).Visible);
}

}  // namespace
