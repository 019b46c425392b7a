/*
 * Checks how tasot composes a board for the current level. It fills a pool with the level's kinds
 * in rotation, then deals each pool position once to a cell, and the last cell becomes the hidden
 * one, showing picture 56. The tests set the kinds directly and feed the random source, so the
 * deal can be predicted. Entries beyond the level's last cell must keep whatever they held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

// A level has k kinds, n of each, and cells 0 to hidden, so hidden = k * n - 1: level 7 has 4 * 4
// = 16 cells and hides cell 15.
struct Row {
  int level, k, n, hidden;
};

const Row kLevels[] = {
    {1, 3, 3, 8},   {2, 3, 4, 11},  {3, 3, 5, 14},  {4, 3, 6, 17},  {5, 3, 7, 20},
    {6, 3, 8, 23},  {7, 4, 4, 15},  {8, 4, 5, 19},  {9, 4, 6, 23},  {10, 4, 7, 27},
    {11, 4, 8, 31}, {12, 5, 5, 24}, {13, 5, 6, 29}, {14, 5, 7, 34}, {15, 5, 8, 39},
    {16, 6, 6, 35}, {17, 6, 7, 41}, {18, 6, 8, 47}, {19, 7, 7, 48}, {20, 7, 8, 55},
};

const int kKinds[9] = {0, 5, 12, 19, 26, 33, 40, 47, 54};  // kinds(1..8)

void setKinds(Frmzd& f) {
  for (int j = 1; j <= 8; ++j) f.kinds(j) = kKinds[j];
}

TEST(Compose, EveryLevelDealsItsKindsNTimesEach) {
  for (const Row& r : kLevels) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    Game g;
    setKinds(g.f);
    const int H = r.hidden;
    // Stale entries of an earlier, larger level; nothing may touch them.
    for (int m = H + 1; m <= 120; ++m) {
      // These fillers match no value in kKinds and differ from the 1 a dealt slot holds, so a
      // stray write or read shows up.
      g.f.pool(m) = 90 + m % 3;
      g.f.cellkind(m) = 80 + m % 3;
      g.f.slotused(m) = 7;
    }
    // The first two deals take the last pool entry and then the first, which
    // shows the multiplier is the level's cell count.
    g.rnd.feed({play::kNearlyOne, 0.0});
    // Numbers were already drawn before this point, so only the difference counts.
    const std::size_t before = g.rnd.taken();
    g.f.level = r.level;
    g.f.tasot();

    EXPECT_EQ(g.f.hiddencell, H);
    // One draw per cell is the minimum; each repeated position costs another.
    EXPECT_GE(g.rnd.taken() - before, static_cast<std::size_t>(H + 1));
    // The last pool entry is H, and H % k is k - 1, so it holds the level's last kind.
    EXPECT_EQ(g.f.cellkind(0), kKinds[r.k]);
    EXPECT_EQ(g.f.cellkind(1), kKinds[1]);
    for (int m = 0; m <= H; ++m) {
      EXPECT_EQ(g.f.pool(m), kKinds[m % r.k + 1]) << "pool " << m;
      EXPECT_EQ(g.f.slotused(m), 1) << "slotused " << m;
    }
    const std::vector<int> dealt = g.cellkinds(H);
    for (int j = 1; j <= 8; ++j) {
      const auto count = std::count(dealt.begin(), dealt.end(), kKinds[j]);
      EXPECT_EQ(count, j <= r.k ? r.n : 0) << "kinds(" << j << ")";
    }
    for (int c = 0; c < H; ++c) EXPECT_EQ(g.picture(c), g.f.cellkind(c)) << "cell " << c;
    EXPECT_EQ(g.picture(H), 56);
    const int hiddenKind = g.f.cellkind(H);
    // The search covers only the first k kinds; reaching the end of that range means the hidden
    // kind is not one of this level's.
    EXPECT_NE(std::find(kKinds + 1, kKinds + 1 + r.k, hiddenKind), kKinds + 1 + r.k);
    // On the board the hidden kind is the one short.
    const std::vector<int> shown = g.pictures(0, H - 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), hiddenKind), r.n - 1);

    for (int m = H + 1; m <= 120; ++m) {
      EXPECT_EQ(g.f.pool(m), 90 + m % 3) << "pool " << m;
      EXPECT_EQ(g.f.cellkind(m), 80 + m % 3) << "cellkind " << m;
      EXPECT_EQ(g.f.slotused(m), 7) << "slotused " << m;
    }
  }
}

// A draw that hits a position already dealt is thrown away; the last cell
// takes the one position left.
TEST(Compose, DealDrawsAgainOnADealtPosition) {
  Game g;
  for (int j = 1; j <= 3; ++j) g.f.kinds(j) = 10 * j;
  // The repeats are the second and third 4, the second 8, the second 0 and the second 6. That
  // leaves positions 4, 8, 0, 1, 2, 3, 5, 6, 7: nine cells from 14 draws. Position 4 holds kind 4
  // % 3 + 1 = 2, hence the leading 20.
  g.rnd.feedWhole({4, 4, 8, 4, 8, 0, 1, 2, 3, 5, 6, 0, 6, 7}, 9);
  const std::size_t before = g.rnd.taken();
  g.f.level = 1;
  g.f.tasot();
  EXPECT_EQ(g.rnd.taken() - before, 14u);
  EXPECT_EQ(g.cellkinds(8), (std::vector<int>{20, 30, 10, 20, 30, 10, 30, 10, 20}));
  EXPECT_EQ(g.pictures(0, 8), (std::vector<int>{20, 30, 10, 20, 30, 10, 30, 10, 56}));
}

TEST(Compose, Level7LeavesLevel6sExtraEntriesAlone) {
  Game g;
  setKinds(g.f);
  g.f.level = 6;
  g.f.tasot();
  std::vector<int> pool, used, kind;
  // Level 6 ends at cell 23 and level 7 at cell 15, so 16 to 23 belong to level 6 alone.
  for (int m = 16; m <= 23; ++m) {
    pool.push_back(g.f.pool(m));
    used.push_back(g.f.slotused(m));
    kind.push_back(g.f.cellkind(m));
  }
  // Level 7 uses the new kinds 1 to 4, none of which level 6 dealt, so an overwritten pool or
  // cellkind entry would differ.
  for (int j = 1; j <= 8; ++j) g.f.kinds(j) = j;
  g.f.level = 7;
  g.f.tasot();
  for (int m = 16; m <= 23; ++m) {
    const auto at = static_cast<std::size_t>(m - 16);
    EXPECT_EQ(g.f.pool(m), pool[at]) << m;
    EXPECT_EQ(g.f.slotused(m), used[at]) << m;
    EXPECT_EQ(g.f.cellkind(m), kind[at]) << m;
  }
  EXPECT_EQ(g.f.hiddencell, 15);
  EXPECT_EQ(g.f.pool(15), 4);
}

}  // namespace
