/*
 * Follows the form from Start through a level's intro and countdown to the running level clock.
 * Next level draws the kinds and starts Tmr3; its fourth tick deals and shows the board and hands
 * over to Tmr2, which counts the seconds down. The tests press buttons and move a manual clock,
 * checking just before and exactly at a tick. Later levels take the same path, but with Quit
 * showing and a won board to clear first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

// Looks at all 120 cells, not just the level's, so a leftover from a larger picture is caught too.
bool anyCellShown(Frmzd& f) {
  for (int c = 0; c < 120; ++c) {
    if (f.Img1(c).Visible) return true;
  }
  return false;
}

bool frameShown(Frmzd& f) {
  for (int j = 0; j < 4; ++j) {
    if (f.Line3(j).Visible) return true;
  }
  return false;
}

TEST(Start, OpensTheIntroOfLevel1) {
  Game g;
  Frmzd& f = g.f;
  // Values left as if by an earlier game, so the checks below prove that Start resets them.
  f.level = 9;
  f.score = 57;
  f.Lbllevel2.Caption = " 9";
  f.Cmdstart.click();
  EXPECT_FALSE(f.Cmdstart.Visible);
  EXPECT_EQ(f.level, 1);
  EXPECT_EQ(f.score, 0);
  EXPECT_FALSE(anyCellShown(f));
  EXPECT_EQ(f.Lbllevel2.Caption.get(), " 1");
  EXPECT_EQ(f.Lbldif1.Caption.get(), " 3");
  EXPECT_EQ(f.Lblcount1.Caption.get(), " 3");
  for (rt::Label* l : {&f.Lbllevel1, &f.Lbllevel2, &f.Lbldif1, &f.Lbldif2, &f.Lblcount1, &f.Lblcount2})
    EXPECT_TRUE(l->Visible) << l->name();
  EXPECT_TRUE(f.Cmdok.Visible);
  EXPECT_FALSE(f.Cmdquit.Visible);
  for (rt::Label* l : {&f.Lblscore1, &f.Lblscore2, &f.Lbltime1, &f.Lbltime2, &f.Lblhigh1, &f.Lblhigh2})
    EXPECT_FALSE(l->Visible) << l->name();
  // The count runs from the creation of the source, and this test never moves the clock, so no
  // timer tick adds to it.
  EXPECT_EQ(g.rnd.taken(), 120u);  // Start draws nothing
}

// From Next level at t to the level clock's first tick at t + 5 s.
TEST(Countdown, Timeline) {
  Game g;
  Frmzd& f = g.f;
  f.Cmdstart.click();
  // An uneven wait, so the times below hold only if the countdown runs from the press.
  g.clock.advance(777);
  f.Cmdok.click();  // t

  EXPECT_FALSE(f.Cmdok.Visible);
  EXPECT_FALSE(anyCellShown(f));
  EXPECT_TRUE(f.Lblready.Visible);
  EXPECT_EQ(f.Lblready.Caption.get(), "Get ready! 3");
  EXPECT_EQ(f.readystep, 0);
  EXPECT_TRUE(f.Tmr3.Enabled);

  // Times are paired around the ticks: at 999 nothing has changed yet, at 1000 the first tick has.
  // The number shown is 3 minus the step, and step 3 shows GO!.
  const struct {
    int at;  // ms after t
    const char* message;
    int step;
  } steps[] = {{999, "Get ready! 3", 0}, {1000, "Get ready! 2", 1}, {1999, "Get ready! 2", 1},
               {2000, "Get ready! 1", 2}, {3000, "GO!", 3},          {3999, "GO!", 3}};
  int now = 0;
  for (const auto& s : steps) {
    // advance takes a distance, not a time, so the entry for 1999 moves the clock by 1999 - 1000 =
    // 999.
    g.clock.advance(s.at - now);
    now = s.at;
    SCOPED_TRACE("t + " + std::to_string(s.at));
    EXPECT_TRUE(f.Lblready.Visible);
    EXPECT_EQ(f.Lblready.Caption.get(), s.message);
    EXPECT_EQ(f.readystep, s.step);
    EXPECT_FALSE(anyCellShown(f));
    EXPECT_FALSE(f.Cmdquit.Visible);
    EXPECT_FALSE(f.Lbltime2.Visible);
  }

  g.clock.advance(1);  // t + 4 s
  EXPECT_FALSE(f.Lblready.Visible);
  EXPECT_TRUE(f.Cmdquit.Visible);
  EXPECT_FALSE(f.Tmr3.Enabled);
  EXPECT_TRUE(f.Img1(0).Visible);
  EXPECT_TRUE(f.Img1(8).Visible);
  // Level 1 has 3 * 3 = 9 cells, 0 to 8, so cell 9 must stay hidden.
  EXPECT_FALSE(f.Img1(9).Visible);
  EXPECT_TRUE(frameShown(f));
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 20");
  EXPECT_TRUE(f.Tmr2.Enabled);
  const std::vector<int> board = g.pictures(0, 8);

  g.clock.advance(999);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 20");
  g.clock.advance(1);  // t + 5 s
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 19");
  EXPECT_EQ(f.timeleft, 19);

  // No fifth countdown tick: the board is not dealt again.
  g.clock.advance(3000);
  // Now t + 8 s, which is four ticks of the level clock: 20 - 4 = 16.
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 16");
  EXPECT_EQ(g.pictures(0, 8), board);
  EXPECT_FALSE(f.Lblready.Visible);
  EXPECT_EQ(f.readystep, 3);
}

// The kinds are drawn at the press, the cells dealt at the fourth tick.
TEST(Countdown, KindsAtThePressDealAtTheFourthTick) {
  Game g;
  g.f.Cmdstart.click();
  g.clock.advance(1);
  // The eight kinds are fed ahead of the deal positions because they are drawn first. Level 1 uses
  // only 7, 8 and 9 of them.
  g.toBoardWith({7, 8, 9, 1, 2, 3, 4, 5}, play::inOrder(9), 9);
  EXPECT_EQ(g.cellkinds(8), (std::vector<int>{7, 8, 9, 7, 8, 9, 7, 8, 9}));
  // Cell 8 holds a 9 but shows 56, the marker for the hidden object.
  EXPECT_EQ(g.pictures(0, 8), (std::vector<int>{7, 8, 9, 7, 8, 9, 7, 8, 56}));
}

// From level 2 on Quit shows through the countdown; Next level clears the
// won board, its revealed cell and its frame before "Get ready! 3".
TEST(Countdown, LaterLevelsKeepQuitAndClearTheWonBoard) {
  Game g;
  Frmzd& f = g.f;
  f.Cmdstart.click();
  g.toBoard();
  g.win();
  f.Cmdcont.click();
  // Continue leaves the won board on view; it is the Next level press that clears it.
  EXPECT_TRUE(f.Img1(8).Visible);
  EXPECT_TRUE(frameShown(f));
  f.Cmdok.click();
  EXPECT_FALSE(anyCellShown(f));
  EXPECT_FALSE(frameShown(f));
  EXPECT_EQ(f.Lblready.Caption.get(), "Get ready! 3");
  // Each pass checks before it moves the clock, so Quit is seen at 0, 1, 2 and 3 s, and the loop
  // ends on the fourth tick with the board up.
  for (int s = 0; s < 4; ++s) {
    EXPECT_TRUE(f.Cmdquit.Visible) << "tick " << s;
    g.clock.advance(1000);
  }
  EXPECT_TRUE(f.Cmdquit.Visible);
  // Level 2 has 3 * 4 = 12 cells, so 11 is the last one shown.
  EXPECT_TRUE(f.Img1(11).Visible);
  EXPECT_FALSE(f.Img1(12).Visible);
}

}  // namespace
