/*
 * Checks how arvonta picks the eight kinds of a level. Each number drawn becomes a candidate
 * picture from 0 to 55, and one that repeats an earlier kind is replaced by a new draw. The tests
 * feed chosen candidates and count the numbers taken, then try many unfed draws, and last go
 * through the Next level button at all twenty levels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

std::vector<int> kinds(Frmzd& f) {
  std::vector<int> out;
  // Element 0 is left out; the kinds are numbered from 1.
  for (int j = 1; j <= 8; ++j) out.push_back(f.kinds(j));
  return out;
}

// Each case: the candidates fed, the kinds they give, and how many numbers
// the draw takes.
struct Draw {
  const char* what;
  std::vector<int> candidates;
  std::vector<int> kinds;
  std::size_t taken;
};

// taken is 8 plus the repeats. In the second case 5, then 5 and 7 are rejected, so 8 + 3 = 11.
const Draw kDraws[] = {
    {"distinct candidates are taken as they come", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, 8},
    {"kinds 2 and 3 draw again on a repeat",
     {5, 5, 7, 5, 7, 9, 10, 11, 12, 13, 14},
     {5, 7, 9, 10, 11, 12, 13, 14},
     11},
    {"a repeat found late is compared from kinds(1) again",
     {3, 8, 1, 6, 8, 3, 2, 20, 21, 22},
     {3, 8, 1, 6, 2, 20, 21, 22},
     10},
    {"picture 0 is an ordinary kind, also last", {1, 2, 3, 4, 5, 6, 7, 0}, {1, 2, 3, 4, 5, 6, 7, 0}, 8},
    {"only the element being drawn takes the repeats",
     {9, 8, 7, 6, 5, 4, 3, 9, 9, 3, 3, 55},
     {9, 8, 7, 6, 5, 4, 3, 55},
     12},
};

TEST(Kinds, FedCandidates) {
  for (const Draw& d : kDraws) {
    Game g;
    g.rnd.feedWhole(d.candidates, 56);
    const std::size_t before = g.rnd.taken();
    g.f.arvonta();
    EXPECT_EQ(kinds(g.f), d.kinds) << d.what;
    EXPECT_EQ(g.rnd.taken() - before, d.taken) << d.what;
    EXPECT_EQ(g.f.kinds(0), 0) << d.what;
  }
}

// The floor rounds down: the largest number below 1 gives 55, never the
// marker.
TEST(Kinds, NearlyOneGives55) {
  Game g;
  // Fed first, so it decides kinds(1). Rounding to nearest would make it 56.
  g.rnd.feed({play::kNearlyOne});
  g.rnd.feedWhole({0, 1, 2, 3, 4, 5, 6}, 56);
  g.f.arvonta();
  EXPECT_EQ(kinds(g.f), (std::vector<int>{55, 0, 1, 2, 3, 4, 5, 6}));
}

TEST(Kinds, ManyDrawsGiveEightDistinctObjectPictures) {
  Game g;
  // All draws share one Game, so each starts with the previous kinds still in place, and those
  // must not count as repeats.
  for (int n = 0; n < 2000; ++n) {
    g.f.arvonta();
    const std::vector<int> k = kinds(g.f);
    ASSERT_EQ(std::set<int>(k.begin(), k.end()).size(), 8u) << "draw " << n;
    for (int v : k) {
      ASSERT_GE(v, 0);
      ASSERT_LE(v, 55);
    }
  }
}

// Next level draws all eight for every level, those with three kinds too.
TEST(Kinds, NextLevelDrawsAllEightAtEveryLevel) {
  Game g;
  g.f.Cmdstart.click();
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::vector<int> fed;
    // The steps j * 7 run from 0 to 49, so the eight stay distinct modulo 56 and no draw is
    // repeated. Level 20 gives 4, 11, up to 53.
    for (int j = 0; j < 8; ++j) fed.push_back((level * 3 + j * 7) % 56);
    // Feed right before the press, with no clock movement between, or a timer tick could take a
    // number meant for the kinds.
    g.rnd.feedWhole(fed, 56);
    const std::size_t before = g.rnd.taken();
    g.f.Cmdok.click();
    EXPECT_EQ(g.rnd.taken() - before, 8u);
    EXPECT_EQ(kinds(g.f), fed);
    g.clock.advance(4000);
    g.win();
    if (level < 20) g.f.Cmdcont.click();
  }
  // Each level is won before its first tick: 20 levels at 20 points.
  EXPECT_EQ(g.f.score, 400);
}

}  // namespace
