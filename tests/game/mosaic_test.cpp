/*
 * Checks the mosaic of 120 pictures that fills the window at launch: which random numbers choose
 * it, where its cells stand, and that it takes no clicks. Most tests use Game, whose constructor
 * runs load; those that need the state before load, or numbers fed ahead of it, build the form
 * themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play.h"

namespace {

using play::Game;

// As the window's definition has it, before Load runs.
TEST(Mosaic, BeforeLoad) {
  rt::ManualClock clock;
  rt::FedRandom rnd;
  Frmzd f(clock, rnd);
  EXPECT_EQ(f.BackColor.get(), 0x404040u);
  for (int c = 0; c < 120; ++c) {
    EXPECT_FALSE(f.Img1(c).Visible) << c;
    EXPECT_FALSE(f.Img1(c).Enabled) << c;
    EXPECT_EQ(f.Img1(c).Picture.get(), f.Pic2(0).Picture.get()) << c;
  }
  EXPECT_EQ(rnd.taken(), 0u);
}

TEST(Mosaic, EveryLaunchShowsTheSameMosaic) {
  Game a;
  Game b;
  EXPECT_EQ(a.pictures(0, 119), b.pictures(0, 119));
  // One number for each cell, and none for anything else during load.
  EXPECT_EQ(a.rnd.taken(), 120u);
}

// One draw per cell in cell order, multiplier 57: the first numbers of the
// sequence decide the launch mosaic.
TEST(Mosaic, CellsTakeTheFirst120DrawsInOrder) {
  Game g;
  rt::Rng fresh;
  for (int c = 0; c < 120; ++c) {
    const int expected = static_cast<int>(rt::Floor(fresh.next() * 57));
    EXPECT_EQ(g.picture(c), expected) << "cell " << c;
  }
}

TEST(Mosaic, FedDrawsCanPutTheMarkerOnSeveralCells) {
  rt::ManualClock clock;
  rt::FedRandom rnd;
  rnd.feedWhole({56, 0, 56, 56, 55}, 57);
  // The largest number below 1 still gives 56 after the multiplication by 57 and the floor, so
  // cell 5 checks the top of the range.
  rnd.feed({play::kNearlyOne});
  Frmzd f(clock, rnd);
  f.load();
  const rt::Bitmap* marker = f.Pic2(56).Picture.get();
  EXPECT_EQ(f.Img1(0).Picture.get(), marker);
  EXPECT_EQ(f.Img1(1).Picture.get(), f.Pic2(0).Picture.get());
  EXPECT_EQ(f.Img1(2).Picture.get(), marker);
  EXPECT_EQ(f.Img1(3).Picture.get(), marker);
  EXPECT_EQ(f.Img1(4).Picture.get(), f.Pic2(55).Picture.get());
  EXPECT_EQ(f.Img1(5).Picture.get(), marker);
  EXPECT_EQ(rnd.taken(), 120u);
}

TEST(Mosaic, LaunchScreen) {
  Game g;
  Frmzd& f = g.f;
  EXPECT_EQ(f.BackColor.get(), 0x000000u);
  for (int c = 0; c < 120; ++c) {
    EXPECT_TRUE(f.Img1(c).Visible) << c;
    EXPECT_FALSE(f.Img1(c).Enabled) << c;
    // Twenty cells to a row: cell 47 is in column 7 of row 2, at 6000, 2760.
    EXPECT_EQ(f.Img1(c).Left.get(), play::kGridLefts[c % 20]) << c;
    EXPECT_EQ(f.Img1(c).Top.get(), play::kGridTops[c / 20]) << c;
  }
  EXPECT_TRUE(f.Cmdstart.Visible);
  for (rt::Button* b : {&f.Cmdnew, &f.Cmdcont, &f.Cmdok, &f.Cmdquit}) EXPECT_FALSE(b->Visible) << b->name();
  EXPECT_TRUE(f.Tmr1.Enabled);
  EXPECT_FALSE(f.Tmr2.Enabled);
  EXPECT_FALSE(f.Tmr3.Enabled);
}

TEST(Mosaic, ClickingTheMosaicDoesNothing) {
  Game g;
  // An equal revision afterwards stands for a form on which nothing was set.
  const auto before = g.f.revision();
  for (int c = 0; c < 120; ++c) g.f.Img1(c).click();
  EXPECT_EQ(g.f.revision(), before);
  EXPECT_EQ(g.rnd.taken(), 120u);
  EXPECT_FALSE(g.f.Tmr2.Enabled);
}

// Only Tmr1 runs on the title board: it takes one number per 2 ms and changes
// nothing on screen.
TEST(Mosaic, TitleBoardOnlyDrawsNumbers) {
  Game g;
  const auto before = g.f.revision();
  g.clock.advance(1000);
  EXPECT_EQ(g.rnd.taken(), 120u + 500u);
  EXPECT_EQ(g.f.revision(), before);
  EXPECT_GE(g.f.pick, 0.0);
  // The draw stops at 55, since picture 56 is the marker.
  EXPECT_LE(g.f.pick, 55.0);
}

}  // namespace
