/*
 * Checks the board of each of the 20 levels against a table of positions: where the cells stand,
 * which of them show and take clicks, and where the four frame lines run. expectedPlace turns a
 * table entry and a cell number into a position, and expectBoard holds the form against it. A
 * snapshot taken before a board comes up shows whether the cells beyond it were left alone. The
 * main test plays one game through, so the table has to stay in level order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"

namespace {

using play::Game;

// Lefts of the columns by the number of cells in a row.
const std::vector<int> kRow3{7200, 8040, 8880};
// Neighbouring lefts are 840 apart, which is also the side of the frame. Rows of even length
// centre on 8520 and rows of odd length on 8460: this one runs from 6840 to 9360 + 840 = 10200,
// with its middle at 8520.
const std::vector<int> kRow4{6840, 7680, 8520, 9360};
const std::vector<int> kRow5{6360, 7200, 8040, 8880, 9720};
const std::vector<int> kRow6{6000, 6840, 7680, 8520, 9360, 10200};
const std::vector<int> kRow7{5520, 6360, 7200, 8040, 8880, 9720, 10560};
const std::vector<int> kRow8{5160, 6000, 6840, 7680, 8520, 9360, 10200, 11040};
const std::vector<int> kRow9{4680, 5520, 6360, 7200, 8040, 8880, 9720, 10560, 11400};
const std::vector<int> kRow14{2640, 3480, 4320, 5160, 6000, 6840, 7680, 8520, 9360, 10200, 11040, 11880, 12720, 13560};
// Indexed by row number; level 4, with six full rows, reaches the last entry.
const int kTops[6] = {1080, 1920, 2760, 3600, 4440, 5280};

// Cells are numbered from 0, row by row, and hidden is the last of them, so a board has hidden + 1
// cells. The frame is the box of that last cell: on level 1 cell 8 stands at 8880, 2760 and the
// frame ends 840 further on, at 9720, 3600.
struct Board {
  int level;
  const std::vector<int>* lefts;  // one full row; C is its length
  int rows;
  int hidden;
  int frameLeft, frameTop, frameRight, frameBottom;
};

const Board kBoards[] = {
    {1, &kRow3, 3, 8, 8880, 2760, 9720, 3600},        {2, &kRow3, 4, 11, 8880, 3600, 9720, 4440},
    {3, &kRow3, 5, 14, 8880, 4440, 9720, 5280},       {4, &kRow3, 6, 17, 8880, 5280, 9720, 6120},
    {5, &kRow7, 3, 20, 10560, 2760, 11400, 3600},     {6, &kRow6, 4, 23, 10200, 3600, 11040, 4440},
    {7, &kRow4, 4, 15, 9360, 3600, 10200, 4440},      {8, &kRow4, 5, 19, 9360, 4440, 10200, 5280},
    {9, &kRow6, 4, 23, 10200, 3600, 11040, 4440},     {10, &kRow7, 4, 27, 10560, 3600, 11400, 4440},
    {11, &kRow8, 4, 31, 11040, 3600, 11880, 4440},    {12, &kRow5, 5, 24, 9720, 4440, 10560, 5280},
    {13, &kRow6, 5, 29, 10200, 4440, 11040, 5280},    {14, &kRow7, 5, 34, 10560, 4440, 11400, 5280},
    {15, &kRow8, 5, 39, 11040, 4440, 11880, 5280},    {16, &kRow6, 6, 35, 10200, 5280, 11040, 6120},
    {17, &kRow7, 6, 41, 10560, 5280, 11400, 6120},    {18, &kRow8, 6, 47, 11040, 5280, 11880, 6120},
    {19, &kRow9, 5, 48, 9360, 5280, 10200, 6120},     {20, &kRow14, 4, 55, 13560, 3600, 14400, 4440},
};

// Level 19 ends with a short row of four cells, 45..48, centred on its own.
const int kShortRowLefts[4] = {6840, 7680, 8520, 9360};
// Equal to kTops[5], the row below the five full ones.
const int kShortRowTop = 5280;

struct Place {
  int left, top;
};

// Column is c % columns and row is c / columns. On level 19, with 9 columns and 5 rows, cells from
// 45 on leave the full rows: cell 47 is entry 47 - 45 = 2 of the short row, at 8520.
Place expectedPlace(const Board& b, int c) {
  const int columns = static_cast<int>(b.lefts->size());
  if (c >= columns * b.rows) return {kShortRowLefts[c - columns * b.rows], kShortRowTop};
  return {(*b.lefts)[static_cast<std::size_t>(c % columns)], kTops[c / columns]};
}

// The picture is compared by address, so another bitmap with the same pixels would count as a
// change.
struct Cell {
  int left, top;
  const rt::Bitmap* picture;
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> snapshot(Frmzd& f) {
  std::vector<Cell> out;
  for (int c = 0; c < 120; ++c) out.push_back({f.Img1(c).Left, f.Img1(c).Top, f.Img1(c).Picture.get()});
  return out;
}

// The snapshot in before has to be taken before the level's board is laid out. The ASSERT leaves
// this function alone, so a caller must test HasFatalFailure to stop as well.
void expectBoard(Frmzd& f, const Board& b, const std::vector<Cell>& before) {
  const int H = b.hidden;
  ASSERT_EQ(f.hiddencell, H);
  for (int c = 0; c <= H; ++c) {
    const Place p = expectedPlace(b, c);
    EXPECT_EQ(f.Img1(c).Left.get(), p.left) << "cell " << c;
    EXPECT_EQ(f.Img1(c).Top.get(), p.top) << "cell " << c;
    EXPECT_TRUE(f.Img1(c).Visible) << "cell " << c;
    // The hidden cell is on view but takes no clicks.
    EXPECT_EQ(f.Img1(c).Enabled.get(), c != H) << "cell " << c;
  }
  const std::vector<Cell> after = snapshot(f);
  for (int c = H + 1; c < 120; ++c) {
    EXPECT_FALSE(f.Img1(c).Visible) << "cell " << c;
    EXPECT_FALSE(f.Img1(c).Enabled) << "cell " << c;
    EXPECT_EQ(after[static_cast<std::size_t>(c)], before[static_cast<std::size_t>(c)]) << "cell " << c;
  }
  const int L = b.frameLeft, T = b.frameTop, R = b.frameRight, B = b.frameBottom;
  // Line3 runs in the order left, right, top, bottom.
  const int edges[4][4] = {{L, T, L, B}, {R, T, R, B}, {L, T, R, T}, {L, B, R, B}};
  for (int j = 0; j < 4; ++j) {
    const rt::Line& line = f.Line3(j);
    EXPECT_EQ((std::vector<int>{line.X1, line.Y1, line.X2, line.Y2}),
              (std::vector<int>{edges[j][0], edges[j][1], edges[j][2], edges[j][3]}))
        << "Line3(" << j << ")";
    EXPECT_TRUE(line.Visible) << "Line3(" << j << ")";
  }
  // The level clock starts with every board.
  EXPECT_EQ(f.timeleft, 20);
  EXPECT_EQ(f.Lbltime2.Caption.get(), " 20");
  EXPECT_TRUE(f.Lbltime1.Visible);
  EXPECT_TRUE(f.Lbltime2.Visible);
  EXPECT_TRUE(f.Tmr2.Enabled);
}

TEST(Layout, TheTableIsWhole) {
  for (const Board& b : kBoards) {
    // Only level 19 has cells outside its full rows: 9 * 5 + 4 = 49 = 48 + 1.
    const int shortRow = b.level == 19 ? 4 : 0;
    EXPECT_EQ(static_cast<int>(b.lefts->size()) * b.rows + shortRow, b.hidden + 1) << "level " << b.level;
  }
}

// Every level in turn, as a game plays them; each level is won a few seconds
// in, so the clock has something to reset.
TEST(Layout, EveryLevelsBoardAsItsTableGivesIt) {
  Game g;
  g.f.Cmdstart.click();
  for (const Board& b : kBoards) {
    SCOPED_TRACE("level " + std::to_string(b.level));
    ASSERT_EQ(g.f.level, b.level);
    const std::vector<Cell> before = snapshot(g.f);
    g.toBoard();
    expectBoard(g.f, b, before);
    if (HasFatalFailure()) return;
    // Waits 0 to 3 seconds, so level 3 is won with 17 seconds left and level 4 with all 20.
    g.clock.advance(1000 * (b.level % 4));
    g.win();
    // After level 20 the game is over and there is no next level to continue to.
    if (b.level < 20) g.f.Cmdcont.click();
  }
}

// The composition hides what level 6 laid out beyond cell 15; level 7 neither
// shows nor moves those cells.
TEST(Layout, Level7LeavesLevel6sExtraCellsWhereTheyStood) {
  Game g;
  g.f.level = 6;
  g.f.arvonta();
  g.f.tasot();
  std::vector<const rt::Bitmap*> pictures;
  for (int c = 16; c <= 23; ++c) pictures.push_back(g.f.Img1(c).Picture.get());
  // tasot is called directly here, without a click that ends level 6, so the clock and the cells
  // are switched off by hand first.
  g.f.Tmr2.Enabled = false;
  for (int c = 0; c < 120; ++c) g.f.Img1(c).Enabled = false;
  g.f.level = 7;
  g.f.tasot();

  // Level 6 has six columns: cells 16 and 17 end its third row and 18 to 23 fill the fourth.
  const int lefts[8] = {9360, 10200, 6000, 6840, 7680, 8520, 9360, 10200};
  const int tops[8] = {2760, 2760, 3600, 3600, 3600, 3600, 3600, 3600};
  for (int c = 16; c <= 23; ++c) {
    EXPECT_FALSE(g.f.Img1(c).Visible) << c;
    EXPECT_FALSE(g.f.Img1(c).Enabled) << c;
    EXPECT_EQ(g.f.Img1(c).Left.get(), lefts[c - 16]) << c;
    EXPECT_EQ(g.f.Img1(c).Top.get(), tops[c - 16]) << c;
    EXPECT_EQ(g.f.Img1(c).Picture.get(), pictures[static_cast<std::size_t>(c - 16)]) << c;
  }
  for (int c = 0; c <= 15; ++c) {
    EXPECT_EQ(g.f.Img1(c).Left.get(), kRow4[static_cast<std::size_t>(c % 4)]) << c;
    EXPECT_EQ(g.f.Img1(c).Top.get(), kTops[c / 4]) << c;
  }
}

}  // namespace
