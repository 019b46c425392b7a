/*
 * Covers the ways a game ends short of passing the last level: a wrong click, the time running
 * out, and Quit during play, after a win, in an intro or in a countdown. Each test brings the form
 * to the moment in question, ends the game, checks what that ending shows, and then calls
 * expectGameOver for what they have in common. The later tests play several games on one form to
 * follow the hi-score, which is settled when a game ends and outlives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

void level1InOrder(Game& g) {
  // Kinds 10, 20, 30 dealt in order put 30 in the hidden cell 8 and in cells 2 and 5, so a click
  // on 2 wins and a click on 0 or 7 loses.
  g.f.Cmdstart.click();
  g.toBoardWith(play::kTens, play::inOrder(9), 9);
}

// What every end of a game leaves, and that nothing follows it.
void expectGameOver(Game& g) {
  Frmzd& f = g.f;
  EXPECT_TRUE(f.Cmdnew.Visible);
  EXPECT_FALSE(f.Cmdquit.Visible);
  EXPECT_FALSE(f.Cmdcont.Visible);
  EXPECT_FALSE(f.Cmdok.Visible);
  EXPECT_FALSE(f.Cmdstart.Visible);
  EXPECT_FALSE(f.Tmr2.Enabled);
  EXPECT_FALSE(f.Tmr3.Enabled);
  // Covers cells the level never used as well, since a click on any of them must do nothing now.
  for (int c = 0; c < 120; ++c) EXPECT_FALSE(f.Img1(c).Enabled) << "cell " << c;
  const auto before = f.revision();
  // 25 s outlasts a full level of 20 s and a countdown of 4 s, so a timer left running would tick
  // within it. This moves the clock, so checks that depend on the time belong before the call.
  g.clock.advance(25000);
  EXPECT_EQ(f.revision(), before) << "something happened after the game ended";
}

TEST(WrongClick, CrossOnTheClickedCellsSquare) {
  // Each line is X1, Y1, X2, Y2; line1 falls from the top left corner, line2 from the top right.
  // Cells are 840 wide and high. Cell 7 sits in row 2, column 1, so its corner is 7200 + 840 =
  // 8040 across and 1080 + 2 * 840 = 2760 down.
  const struct {
    int cell;
    std::vector<int> line1, line2;
  } cases[] = {
      {0, {7200, 1080, 8040, 1920}, {8040, 1080, 7200, 1920}},
      {7, {8040, 2760, 8880, 3600}, {8880, 2760, 8040, 3600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.cell));
    Game g;
    Frmzd& f = g.f;
    level1InOrder(g);
    g.clock.advance(7000);
    f.Img1(c.cell).click();
    EXPECT_EQ((std::vector<int>{f.Line1.X1, f.Line1.Y1, f.Line1.X2, f.Line1.Y2}), c.line1);
    EXPECT_EQ((std::vector<int>{f.Line2.X1, f.Line2.Y1, f.Line2.X2, f.Line2.Y2}), c.line2);
    EXPECT_TRUE(f.Line1.Visible);
    EXPECT_TRUE(f.Line2.Visible);
    EXPECT_EQ(g.picture(8), 30);  // revealed in its frame
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(f.Line3(j).Visible);
    // Seven ticks have passed, 20 - 7 = 13, and the time stays readable after the loss.
    EXPECT_EQ(f.Lbltime2.Caption.get(), " 13");
    EXPECT_TRUE(f.Lbltime2.Visible);
    EXPECT_FALSE(f.Lbltu.Visible);
    EXPECT_FALSE(f.Lblscore2.Visible);  // no level won yet
    EXPECT_EQ(f.score, 0);
    expectGameOver(g);
  }
}

TEST(TimeOut, TheTwentiethTickEndsTheGame) {
  Game g;
  Frmzd& f = g.f;
  level1InOrder(g);
  // One millisecond short of the twentieth tick: 19 have come, 1 second is left and the cells
  // still take clicks.
  g.clock.advance(19999);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 1");
  EXPECT_TRUE(f.Img1(0).Enabled);
  EXPECT_FALSE(f.Lbltu.Visible);
  g.clock.advance(1);
  EXPECT_EQ(f.timeleft, 0);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 0");
  EXPECT_TRUE(f.Lbltime2.Visible);
  EXPECT_TRUE(f.Lbltu.Visible);
  EXPECT_EQ(f.Lbltu.Caption.get(), "Time's up!");
  EXPECT_EQ(g.picture(8), 30);
  EXPECT_FALSE(f.Line1.Visible);
  EXPECT_FALSE(f.Line2.Visible);
  EXPECT_EQ(f.score, 0);
  // Cell 2 holds the hidden kind, so this click would have won a moment earlier.
  f.Img1(2).click();  // too late: no click adds 0
  EXPECT_FALSE(f.Cmdcont.Visible);
  expectGameOver(g);
  // Read again after the 25 s in expectGameOver: the time must not run below 0.
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 0");
}

// Quit in each situation where it shows.
TEST(Quit, DuringPlay) {
  Game g;
  Frmzd& f = g.f;
  level1InOrder(g);
  g.clock.advance(7000);
  f.Cmdquit.click();
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 13");
  EXPECT_EQ(g.picture(8), 30);
  for (int c = 0; c <= 8; ++c) EXPECT_TRUE(f.Img1(c).Visible) << c;
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(f.Line3(j).Visible);
  EXPECT_FALSE(f.Line1.Visible);
  EXPECT_FALSE(f.Lbltu.Visible);
  // A game lost on level 1 scores 0, which raises no hi-score.
  EXPECT_EQ(f.hiscore, 0);
  EXPECT_FALSE(f.Lblhigh1.Visible);
  EXPECT_FALSE(f.Lblhigh2.Visible);
  expectGameOver(g);
}

TEST(Quit, AtTheEndOfAWonLevel) {
  Game g;
  Frmzd& f = g.f;
  level1InOrder(g);
  g.clock.advance(2000);
  f.Img1(2).click();
  // Taken after the win, so it already includes the revealed cell; Quit must not change the
  // picture again.
  const std::vector<int> board = g.pictures(0, 8);
  f.Cmdquit.click();
  EXPECT_EQ(g.pictures(0, 8), board);
  EXPECT_EQ(f.Lblscore2.Caption.get(), " 18");
  EXPECT_TRUE(f.Lblscore2.Visible);
  // Won after two ticks, 20 - 2 = 18. Quitting keeps those points.
  EXPECT_EQ(f.hiscore, 18);  // the won level's seconds count
  EXPECT_EQ(f.Lblhigh2.Caption.get(), " 18");
  EXPECT_TRUE(f.Lblhigh1.Visible);
  EXPECT_TRUE(f.Lblhigh2.Visible);
  expectGameOver(g);
}

TEST(Quit, InTheIntroOfTheNextLevel) {
  Game g;
  Frmzd& f = g.f;
  level1InOrder(g);
  f.Img1(2).click();
  f.Cmdcont.click();
  const std::vector<int> board = g.pictures(0, 8);
  f.Cmdquit.click();
  EXPECT_EQ(g.pictures(0, 8), board);
  EXPECT_EQ(g.picture(8), 30);
  for (int c = 0; c <= 8; ++c) EXPECT_TRUE(f.Img1(c).Visible) << c;
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(f.Line3(j).Visible);
  // The captions already speak of level 2 while the board on view is still level 1's.
  EXPECT_EQ(f.Lbllevel2.Caption.get(), " 2");
  EXPECT_EQ(f.Lbldif1.Caption.get(), " 3");
  EXPECT_EQ(f.Lblcount1.Caption.get(), " 4");
  EXPECT_TRUE(f.Lbllevel2.Visible);
  EXPECT_FALSE(f.Lbltime2.Visible);
  EXPECT_EQ(f.hiscore, 20);
  expectGameOver(g);
}

TEST(Quit, DuringTheCountdownOfTheNextLevel) {
  Game g;
  Frmzd& f = g.f;
  level1InOrder(g);
  f.Img1(2).click();
  f.Cmdcont.click();
  f.Cmdok.click();
  // Two ticks into the countdown, so the board of level 2 has not been dealt when Quit is pressed.
  g.clock.advance(2000);
  ASSERT_EQ(f.Lblready.Caption.get(), "Get ready! 1");
  f.Cmdquit.click();
  EXPECT_FALSE(f.Lblready.Visible);
  // The reveal repeats level 1's picture on a cell that stays hidden.
  EXPECT_EQ(g.picture(8), 30);
  for (int c = 0; c < 120; ++c) EXPECT_FALSE(f.Img1(c).Visible) << c;
  for (int j = 0; j < 4; ++j) EXPECT_FALSE(f.Line3(j).Visible);
  EXPECT_EQ(f.Lbllevel2.Caption.get(), " 2");
  EXPECT_TRUE(f.Lbllevel2.Visible);
  EXPECT_EQ(f.hiscore, 20);
  expectGameOver(g);
  // Checked after the 25 s above: had the countdown gone on, the level clock would have appeared.
  EXPECT_FALSE(f.Lbltime2.Visible);

  // The next game's countdown starts from the top.
  f.Cmdnew.click();
  // The last countdown was cut off at its second tick; this one must not carry on from there.
  f.Cmdstart.click();
  f.Cmdok.click();
  EXPECT_EQ(f.Lblready.Caption.get(), "Get ready! 3");
  g.clock.advance(1000);
  EXPECT_EQ(f.Lblready.Caption.get(), "Get ready! 2");
}

TEST(Quit, NotOfferedBeforeTheFirstPlay) {
  Game g;
  g.f.Cmdstart.click();
  EXPECT_FALSE(g.f.Cmdquit.Visible);
  // Clicks the hidden button on purpose: it must not end the game, so New stays away and the intro
  // remains.
  g.f.Cmdquit.click();
  EXPECT_FALSE(g.f.Cmdnew.Visible);
  EXPECT_TRUE(g.f.Cmdok.Visible);
}

// ---- The hi-score ----

void newGame(Game& g) {
  // Needs a finished game, since New is offered only then. Leaves the form at the intro of level
  // 1.
  g.f.Cmdnew.click();
  g.f.Cmdstart.click();
}

// Plays the current level and wins it `wait` ms into the level clock.
void winLevel(Game& g, int wait) {
  // Starts from an intro and ends at the next one, so it does not suit level 20, which offers no
  // Continue. The win earns 20 less the whole seconds in `wait`: 2000 gives 18. Keep `wait` below
  // 20000, where the time runs out.
  g.toBoard();
  g.clock.advance(wait);
  g.win();
  g.f.Cmdcont.click();
}

TEST(Hiscore, AFirstGameScoring0LeavesItHidden) {
  Game g;
  g.f.Cmdstart.click();
  g.toBoard();
  // A loss on level 1 scores 0, which is not above the initial hi-score of 0, so the labels stay
  // hidden.
  g.lose();
  EXPECT_EQ(g.f.hiscore, 0);
  EXPECT_EQ(g.f.Lblhigh2.Caption.get(), " 0");
  EXPECT_FALSE(g.f.Lblhigh1.Visible);
  EXPECT_FALSE(g.f.Lblhigh2.Visible);
}

TEST(Hiscore, RaisedOnlyWhenAGameEndsHigherAndKeptAcrossGames) {
  Game g;
  Frmzd& f = g.f;
  // Checks the value, its caption with the leading blank, and both labels together, as they must
  // change together.
  auto expectHigh = [&](int value, const char* caption) {
    EXPECT_EQ(f.hiscore, value);
    EXPECT_EQ(f.Lblhigh2.Caption.get(), caption);
    EXPECT_TRUE(f.Lblhigh1.Visible);
    EXPECT_TRUE(f.Lblhigh2.Visible);
  };

  // 20 + 18, then a wrong click.
  f.Cmdstart.click();
  winLevel(g, 0);
  winLevel(g, 2000);
  EXPECT_EQ(f.score, 38);
  // 38 already beats the hi-score of 0, but the game is still running.
  EXPECT_FALSE(f.Lblhigh2.Visible);
  g.toBoard();
  g.lose();
  expectHigh(38, " 38");

  f.Cmdnew.click();
  expectHigh(38, " 38");
  f.Cmdstart.click();
  expectHigh(38, " 38");

  // 20 + 20 passes 38 during the game; only the end counts.
  winLevel(g, 0);
  winLevel(g, 0);
  EXPECT_EQ(f.score, 40);
  expectHigh(38, " 38");
  g.toBoard();
  // The full 20 s from the board's appearance, so this game ends by time-out where the last one
  // ended by a wrong click.
  g.clock.advance(20000);  // time-out
  expectHigh(40, " 40");

  // An equal score and a lower one change nothing.
  newGame(g);
  winLevel(g, 0);
  winLevel(g, 0);
  g.toBoard();
  // Ends with 40 again, equal to the hi-score, this time through Quit.
  g.f.Cmdquit.click();
  EXPECT_EQ(f.score, 40);
  expectHigh(40, " 40");
  newGame(g);
  g.toBoard();
  g.lose();
  EXPECT_EQ(f.score, 0);
  expectHigh(40, " 40");
}

}  // namespace
