#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

// Level 1 with kinds 10, 20, 30 dealt in order: cells 2 and 5 hold the
// hidden kind 30.
void level1InOrder(Game& g) {
  g.f.Cmdstart.click();
  g.toBoardWith(play::kTens, play::inOrder(9), 9);
}

TEST(Judging, OnlyCellsOfTheHiddenKindWin) {
  const bool wins[8] = {false, false, true, false, false, true, false, false};
  for (int c = 0; c < 8; ++c) {
    Game g;
    level1InOrder(g);
    ASSERT_EQ(g.f.cellkind(8), 30);
    g.f.Img1(c).click();
    EXPECT_EQ(g.f.Cmdcont.Visible.get(), wins[c]) << "cell " << c;
    EXPECT_EQ(g.f.Line1.Visible.get(), !wins[c]) << "cell " << c;
    EXPECT_EQ(g.f.clicked, c);
  }
}

TEST(Judging, TheHiddenCellCannotBeClicked) {
  Game g;
  level1InOrder(g);
  const auto before = g.f.revision();
  g.f.Img1(8).click();
  EXPECT_EQ(g.f.revision(), before);
  EXPECT_TRUE(g.f.Tmr2.Enabled);
}

// The points are the seconds left when the click is handled.
TEST(Judging, ClickEarnsTheSecondsLeft) {
  const struct {
    int wait;
    int points;
    const char* score;
    const char* time;
  } cases[] = {{0, 20, " 20", " 20"},    {999, 20, " 20", " 20"}, {1000, 19, " 19", " 19"},
               {7000, 13, " 13", " 13"}, {19000, 1, " 1", " 1"},  {19999, 1, " 1", " 1"}};
  for (const auto& c : cases) {
    Game g;
    g.f.Cmdstart.click();
    g.toBoard();
    g.clock.advance(c.wait);
    g.win();
    EXPECT_EQ(g.f.score, c.points) << "after " << c.wait << " ms";
    EXPECT_EQ(g.f.Lblscore2.Caption.get(), c.score) << "after " << c.wait << " ms";
    EXPECT_EQ(g.f.Lbltime2.Caption.get(), c.time) << "after " << c.wait << " ms";
  }
}

// The level clock's first tick is due just as another handler, due at the
// same moment but ahead of it, clicks a winning cell: the tick never comes.
TEST(Judging, TickDueAtTheClickNeverArrives) {
  rt::ManualClock clock;
  rt::FedRandom rnd;
  rt::Form other(clock, rnd, "Other", "Other", 10, 10, 0);
  rt::Timer probe(other, "Probe", 1000, false);  // created first: wins ties
  Frmzd f(clock, rnd);
  f.load();
  f.Cmdstart.click();
  f.Cmdok.click();
  clock.advance(4000);
  int winning = -1;
  for (int c = 0; c < f.hiddencell && winning < 0; ++c) {
    if (f.cellkind(c) == f.cellkind(f.hiddencell)) winning = c;
  }
  ASSERT_GE(winning, 0);
  probe.onTimer = [&] {
    probe.Enabled = false;
    f.Img1(winning).click();
  };
  probe.Enabled = true;
  ASSERT_EQ(probe.due(), f.Tmr2.due());
  clock.advance(1000);
  EXPECT_EQ(f.score, 20);
  EXPECT_EQ(f.timeleft, 20);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 20");
  clock.advance(30000);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 20");
  EXPECT_FALSE(f.Lbltu.Visible);
}

TEST(LevelWon, RevealsAddsAndOffersContinue) {
  Game g;
  Frmzd& f = g.f;
  level1InOrder(g);
  g.clock.advance(3000);
  f.Img1(5).click();

  EXPECT_FALSE(f.Tmr2.Enabled);
  for (int c = 0; c < 120; ++c) EXPECT_FALSE(f.Img1(c).Enabled) << c;
  EXPECT_EQ(g.picture(8), 30);  // the hidden object, in place of the marker
  EXPECT_TRUE(f.Img1(8).Visible);
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(f.Line3(j).Visible) << j;
  EXPECT_EQ(f.score, 17);
  EXPECT_EQ(f.Lblscore2.Caption.get(), " 17");
  EXPECT_TRUE(f.Lblscore1.Visible);
  EXPECT_TRUE(f.Lblscore2.Visible);
  EXPECT_TRUE(f.Cmdcont.Visible);
  EXPECT_TRUE(f.Cmdquit.Visible);
  EXPECT_FALSE(f.Cmdnew.Visible);
  EXPECT_FALSE(f.Lblalp.Visible);
  // The level is over: no further tick, no time-out.
  g.clock.advance(30000);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 17");
  EXPECT_FALSE(f.Lbltu.Visible);
  // Winning a level short of 20 leaves the hi-score alone.
  EXPECT_EQ(f.hiscore, 0);
  EXPECT_FALSE(f.Lblhigh1.Visible);
  EXPECT_FALSE(f.Lblhigh2.Visible);
}

TEST(Continue, IntroducesTheNextLevelOverTheWonBoard) {
  Game g;
  Frmzd& f = g.f;
  level1InOrder(g);
  g.clock.advance(3000);
  f.Img1(2).click();
  const std::vector<int> board = g.pictures(0, 8);
  f.Cmdcont.click();

  EXPECT_EQ(f.level, 2);
  EXPECT_FALSE(f.Cmdcont.Visible);
  EXPECT_TRUE(f.Cmdok.Visible);
  EXPECT_TRUE(f.Cmdquit.Visible);
  EXPECT_FALSE(f.Lbltime1.Visible);
  EXPECT_FALSE(f.Lbltime2.Visible);
  EXPECT_EQ(f.Lbllevel2.Caption.get(), " 2");
  EXPECT_EQ(f.Lbldif1.Caption.get(), " 3");
  EXPECT_EQ(f.Lblcount1.Caption.get(), " 4");
  EXPECT_TRUE(f.Lblscore2.Visible);
  EXPECT_EQ(f.Lblscore2.Caption.get(), " 17");
  EXPECT_EQ(f.score, 17);
  EXPECT_EQ(g.pictures(0, 8), board);
  for (int c = 0; c <= 8; ++c) {
    EXPECT_TRUE(f.Img1(c).Visible) << c;
    EXPECT_FALSE(f.Img1(c).Enabled) << c;
  }
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(f.Line3(j).Visible) << j;

  // The next board starts its clock from 20 again.
  g.toBoard();
  EXPECT_EQ(f.timeleft, 20);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 20");
  EXPECT_TRUE(f.Lbltime2.Visible);
}

}  // namespace
