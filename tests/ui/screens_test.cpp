// Each screen of a game, grabbed and checked where its pictures matter.
#include "window_fixture.h"

namespace {

constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kRed = 0xFF0000;

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// Pixels of `pic` at `topLeft` that the grab shows otherwise, but for those
// under the band of a 4-pixel frame line around the square at `frame`.
int wrongPixels(const QImage& img, QPoint topLeft, const rt::Bitmap& pic, QPoint frame) {
  const QRect outer(frame - QPoint(2, 2), QSize(60, 60));
  const QRect inner(frame + QPoint(2, 2), QSize(52, 52));
  int wrong = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const QPoint w = topLeft + QPoint(x, y);
      if (outer.contains(w) && !inner.contains(w)) continue;
      wrong += at(img, w.x(), w.y()) != pic.pixel(x, y);
    }
  return wrong;
}

struct Board {
  int level;
  int hidden;
  // pixel place of the first cell of each row (x) and of the rows (y)
  std::vector<std::pair<int, int>> rows;  // {x of column 0, cells in the row}
};

// From the layout tables, in pixels: Left / 15, Top 1080 / 15 = 72, pitch 56.
const Board kBoards[] = {
    {1, 8, {{480, 3}, {480, 3}, {480, 3}}},
    {19, 48, {{312, 9}, {312, 9}, {312, 9}, {312, 9}, {312, 9}, {456, 4}}},
    {20, 55, {{176, 14}, {176, 14}, {176, 14}, {176, 14}}},
};

}  // namespace

class BoardGrab : public WindowTest, public ::testing::WithParamInterface<Board> {};

TEST_P(BoardGrab, CellsSitOnTheirPixelsAndTheFrameOnTheHiddenCell) {
  const Board& b = GetParam();
  alt('S');
  form->level = b.level;  // straight to the level under test
  alt('N');
  clock.advance(4000);
  ASSERT_EQ(form->hiddencell, b.hidden);
  const QImage img = grab();
  keep(img, ("level" + std::to_string(b.level)).c_str());

  const QPoint frame = cell(b.hidden)->pos();
  int c = 0;
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    for (int j = 0; j < b.rows[r].second; ++j, ++c) {
      SCOPED_TRACE(c);
      const QPoint p(b.rows[r].first + 56 * j, 72 + 56 * static_cast<int>(r));
      EXPECT_EQ(cell(c)->geometry(), QRect(p, QSize(55, 55)));
      const rt::Bitmap& pic = c == b.hidden ? *form->Pic2(56).Picture.get() : *form->Pic2(form->cellkind(c)).Picture.get();
      EXPECT_EQ(wrongPixels(img, p, pic, frame), 0);
      if (c == b.hidden) {
        // Frame on the 56-pixel square from the cell's corner.
        EXPECT_EQ(at(img, p.x(), p.y() + 28), kGreen);        // left edge
        EXPECT_EQ(at(img, p.x() + 56, p.y() + 28), kGreen);   // right edge, in the gap
        EXPECT_EQ(at(img, p.x() + 28, p.y()), kGreen);        // top edge
        EXPECT_EQ(at(img, p.x() + 28, p.y() + 56), kGreen);   // bottom edge
        EXPECT_EQ(at(img, p.x() + 56, p.y() + 56), kGreen);   // corners closed
        EXPECT_EQ(at(img, p.x() + 27, p.y() + 27), pic.pixel(27, 27));  // the marker shows inside
      }
    }
  }
  // Nothing of the board beyond the hidden cell.
  for (int k = b.hidden + 1; k < 120; ++k) EXPECT_FALSE(shown(cell(k))) << k;
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardGrab, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });
