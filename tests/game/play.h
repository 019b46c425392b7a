#pragma once

// A window on a manual clock and a fed generator, with the moves a test
// makes as a player would: press buttons, wait, click cells.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/frmzd.h"
#include "runtime/clock.h"
#include "runtime/random.h"
#include "tests/support/cells.h"

namespace play {

// The largest number the generator can return.
inline const double kNearlyOne = std::nextafter(1.0, 0.0);

struct Game {
  rt::ManualClock clock;
  rt::FedRandom rnd;
  Frmzd f{clock, rnd};

  Game() { f.load(); }

  // The bank number of the picture a cell shows; -1 if it shows none of them.
  int picture(int c) {
    const rt::Bitmap* p = f.Img1(c).Picture.get();
    for (int n = 0; n <= 56; ++n) {
      if (f.Pic2(n).Picture.get() == p) return n;
    }
    return -1;
  }
  std::vector<int> pictures(int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) out.push_back(picture(c));
    return out;
  }
  std::vector<int> cellkinds(int last) {
    std::vector<int> out;
    for (int c = 0; c <= last; ++c) out.push_back(f.cellkind(c));
    return out;
  }

  // Next level pressed now, then the four countdown ticks.
  void toBoard() {
    f.Cmdok.click();
    clock.advance(4000);
  }

  // Next level with the eight kinds and the deal positions chosen: the kinds
  // feed the press, the positions feed the fourth tick alone. Ticks of Tmr1
  // fall on even milliseconds, so both happen at odd ones.
  void toBoardWith(const std::vector<int>& kinds, const std::vector<int>& deal, int cells) {
    ASSERT_EQ(rnd.pending(), 0u);
    if (clock.now() % 2 == 0) clock.advance(1);
    rnd.feedWhole(kinds, 56);
    f.Cmdok.click();
    ASSERT_EQ(rnd.pending(), 0u) << "the draw of kinds took other numbers";
    clock.advance(3999);
    rnd.feedWhole(deal, cells);
    clock.advance(1);
    ASSERT_EQ(rnd.pending(), 0u) << "the deal took other numbers";
  }

  int winningCell() const { return ::winningCell(f); }
  int losingCell() const { return ::losingCell(f); }

  void win() { f.Img1(winningCell()).click(); }
  void lose() { f.Img1(losingCell()).click(); }
};

// Deal positions 0, 1, .., cells-1: cell c gets pool entry c, so it shows
// kinds(c mod k + 1) and the hidden cell holds kinds(k).
inline std::vector<int> inOrder(int cells) {
  std::vector<int> out;
  for (int c = 0; c < cells; ++c) out.push_back(c);
  return out;
}

// The 6 x 20 grid of the window's design.
inline constexpr int kGridLefts[20] = {120,  960,  1800, 2640,  3480,  4320,  5160,  6000,  6840,  7680,
                                       8520, 9360, 10200, 11040, 11880, 12720, 13560, 14400, 15240, 16080};
inline constexpr int kGridTops[6] = {1080, 1920, 2760, 3600, 4440, 5280};

// Eight kinds for toBoardWith; a level of three kinds uses 10, 20 and 30.
inline const std::vector<int> kTens{10, 20, 30, 40, 50, 5, 15, 25};

}  // namespace play
