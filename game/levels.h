#pragma once

#include <array>

// The 20 levels: how many kinds, how many units of each, and the shape of
// the board the cells are laid out on.
namespace levels {

inline constexpr int kCount = 20;
inline constexpr int kCellPitch = 840;   // twips between neighbouring cells
inline constexpr int kBoardTop = 1080;   // Top of the first row
inline constexpr int kFrameSide = 840;   // the frame and the cross span the pitch

struct Level {
  int kinds;     // k
  int units;     // n
  int columns;   // C
  int rows;      // R full rows
  int shortRow;  // cells in a last, shorter row; 0 if none

  constexpr int cells() const { return kinds * units; }
  constexpr int hidden() const { return cells() - 1; }
};

inline constexpr std::array<Level, kCount> kLevels{{
    {3, 3, 3, 3, 0},  {3, 4, 3, 4, 0},  {3, 5, 3, 5, 0},  {3, 6, 3, 6, 0},  {3, 7, 7, 3, 0},
    {3, 8, 6, 4, 0},  {4, 4, 4, 4, 0},  {4, 5, 4, 5, 0},  {4, 6, 6, 4, 0},  {4, 7, 7, 4, 0},
    {4, 8, 8, 4, 0},  {5, 5, 5, 5, 0},  {5, 6, 6, 5, 0},  {5, 7, 7, 5, 0},  {5, 8, 8, 5, 0},
    {6, 6, 6, 6, 0},  {6, 7, 7, 6, 0},  {6, 8, 8, 6, 0},  {7, 7, 9, 5, 4},  {7, 8, 14, 4, 0},
}};

// Level 1..20.
constexpr const Level& level(int number) { return kLevels.at(static_cast<std::size_t>(number - 1)); }

// Left of the first cell of a row of `cells` cells: the row is centred on
// 8520, odd rows 60 twips further left.
constexpr int firstColumnLeft(int cells) { return 8520 - 420 * cells - (cells % 2 != 0 ? 60 : 0); }

constexpr bool tableHolds() {
  for (const Level& l : kLevels) {
    if (l.columns * l.rows + l.shortRow != l.cells()) return false;
  }
  return true;
}
static_assert(tableHolds(), "every board holds k x n cells");
static_assert(firstColumnLeft(3) == 7200 && firstColumnLeft(4) == 6840 && firstColumnLeft(9) == 4680 &&
              firstColumnLeft(14) == 2640);

}  // namespace levels
