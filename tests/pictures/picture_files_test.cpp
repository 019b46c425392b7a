// Checks the committed pictures: their format, frame and background, that
// they all differ, how close the look-alikes come, and the features that set
// close pictures apart.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "picture_reader.h"

namespace pictures_test {
namespace {

Rgb background(int n) {
  switch (n) {
    case 50:
    case 52: return hex(0xABF7F6);
    case 51: return hex(0xEDEBEB);
    case 53:
    case 54: return hex(0xE3E1E1);
    case 55: return hex(0xD4D4D4);
    case 56: return hex(0xC0C0C0);
    default: return hex(0xFFFFFF);
  }
}

const Picture& pic(int n) { return bank()[static_cast<std::size_t>(n)]; }

TEST(PictureFormat, EveryFileIsAnUncompressed24BitBmpOf55By55) {
  for (int n = 0; n < kCount; ++n) {
    SCOPED_TRACE(picture_path(n));
    const Bytes f = read_file(picture_path(n));
    ASSERT_EQ(f.size(), 9294u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(u32(f, 2), 9294u);   // file size
    EXPECT_EQ(u32(f, 10), 54u);    // pixels follow the two headers
    EXPECT_EQ(u32(f, 14), 40u);    // information header
    EXPECT_EQ(u32(f, 18), 55u);    // width
    EXPECT_EQ(u32(f, 22), 55u);    // height, positive: rows run bottom-up
    EXPECT_EQ(u16(f, 26), 1u);     // planes
    EXPECT_EQ(u16(f, 28), 24u);    // bits per pixel: no palette
    EXPECT_EQ(u32(f, 30), 0u);     // no compression
    EXPECT_EQ(u32(f, 34), 9240u);  // 55 rows of 168 bytes
    EXPECT_EQ(u32(f, 46), 0u);     // no colour table
    for (int row = 0; row < kSide; ++row)
      for (std::size_t k = 165; k < 168; ++k) EXPECT_EQ(f[54 + static_cast<std::size_t>(row) * 168 + k], 0) << row;
  }
}

TEST(PictureFrame, BlackFrameThenPlainBackgroundOfTheRow) {
  for (int n = 0; n < kCount; ++n) {
    SCOPED_TRACE(n);
    const Picture& p = pic(n);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int edge = std::min({x, y, kSide - 1 - x, kSide - 1 - y});
        // The ring just inside the frame is plain background, so on the board
        // the frame always reads as one black line.
        if (edge == 0) {
          EXPECT_EQ(p.at(x, y), hex(0x000000)) << x << "," << y;
        } else if (edge == 1) {
          EXPECT_EQ(p.at(x, y), background(n)) << x << "," << y;
        }
      }
    }
  }
}

TEST(PictureBank, AllPicturesDifferPairwise) {
  for (int a = 0; a < kCount; ++a)
    for (int b = a + 1; b < kCount; ++b) EXPECT_GT(differing_pixels(pic(a), pic(b)), 0) << a << " and " << b;
}

TEST(PictureBank, LookAlikePairsDifferInFewerThan100Pixels) {
  const std::pair<int, int> pairs[] = {{33, 34}, {36, 37}, {33, 38}, {0, 2}, {53, 54},
                                       {34, 38}, {34, 37}, {0, 5},   {0, 1}};
  for (auto [a, b] : pairs) {
    const int d = differing_pixels(pic(a), pic(b));
    EXPECT_GT(d, 0) << a << " and " << b;
    EXPECT_LT(d, 100) << a << " and " << b;
  }
}

TEST(PictureBank, MirrorPairsMirrorEachOther) {
  struct Case {
    int a, b;
    bool top_bottom;
  };
  for (const Case c : {Case{28, 32, true}, Case{29, 31, false}, Case{45, 46, false}}) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Rgb m = c.top_bottom ? pic(c.b).at(x, kSide - 1 - y) : pic(c.b).at(kSide - 1 - x, y);
        ASSERT_EQ(pic(c.a).at(x, y), m) << c.a << " and " << c.b << " at " << x << "," << y;
      }
  }
}

// The arrow's ink lies mostly towards the way it points.
TEST(PictureBank, ArrowsPointTheirWay) {
  struct Case {
    int n, dx, dy;
  };
  for (const Case c : {Case{28, 0, 1}, Case{29, 1, 0}, Case{31, -1, 0}, Case{32, 0, -1}}) {
    int ahead = 0, behind = 0;
    for (int y = 1; y < kSide - 1; ++y)
      for (int x = 1; x < kSide - 1; ++x) {
        if (!dark(pic(c.n).at(x, y))) continue;
        const int along = (x - 27) * c.dx + (y - 27) * c.dy;
        if (along > 0) ++ahead;
        if (along < 0) ++behind;
      }
    EXPECT_GT(ahead, behind + 20) << c.n;
  }
}

TEST(PictureFamilies, InkOfEachFamily) {
  auto count = [](int n, auto pred) {
    int k = 0;
    for (const Rgb& c : pic(n).px) k += pred(c) ? 1 : 0;
    return k;
  };
  // Faces: a large yellow disc.
  for (int n = 0; n <= 5; ++n) EXPECT_GT(count(n, [](Rgb c) { return c == hex(0xFFFF00); }), 1000) << n;
  // Spade, club, dice, arrows, notes, numerals and line shapes are black on white.
  for (int n : {19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                45, 46, 47, 48, 49}) {
    EXPECT_EQ(count(n, [](Rgb c) { return c.r != c.g || c.g != c.b; }), 0) << n;
    EXPECT_GT(count(n, [](Rgb c) { return c == hex(0x000000); }), 216 + 40) << n;
  }
  // Heart and diamond are red.
  for (int n : {18, 21}) EXPECT_GT(count(n, [](Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; }), 600) << n;
}

// ---- what tells the look-alikes apart --------------------------------

int red_pixels(int n) {
  int k = 0;
  for (const Rgb& c : pic(n).px) k += c == hex(0xFF0000) ? 1 : 0;
  return k;
}

TEST(FaceFeatures, TongueIsRedAndOnTheViewersRight) {
  EXPECT_EQ(red_pixels(0), 0);
  EXPECT_GT(red_pixels(2), 8);
  for (const Region& r : regions(pic(2), [](Rgb c) { return c == hex(0xFF0000); })) {
    EXPECT_GT(r.cx, 29);
    EXPECT_GT(r.cy, 33);
  }
}

// The whites of the eyes: on a yellow face with black lines, every pixel
// with some blue in it belongs to the background or to a white.
std::vector<Region> eye_whites(int n) {
  return enclosed(pic(n), [](Rgb c) { return c.b > 60; });
}

TEST(FaceFeatures, WinkLeavesOneOpenEye) {
  const std::pair<int, std::size_t> cases[] = {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {5, 1}};
  for (auto [n, eyes] : cases) {
    const auto whites = eye_whites(n);
    EXPECT_EQ(whites.size(), eyes) << n;
    for (const Region& r : whites) EXPECT_LT(r.cy, 26) << n;  // eyes, not teeth
  }
  const auto open = eye_whites(5);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_LT(open[0].cx, 27);  // the viewer's right eye is the one closed
}

// How far the middle of the mouth sits below its ends: up for a smile, flat
// for a straight mouth, down for a sad one.
double mouth_sag(int n) {
  for (const Region& r : enclosed(pic(n), dark)) {
    if (r.y0 < 30 || r.x1 - r.x0 < 8) continue;  // eyes and pupils are higher and narrower
    double mid = 0, ends = 0;
    int nmid = 0, nends = 0;
    for (int i : r.pixels) {
      const int x = i % kSide, y = i / kSide;
      if (x == 27) mid += y, ++nmid;
      if (x == r.x0 || x == r.x1) ends += y, ++nends;
    }
    return mid / nmid - ends / nends;
  }
  ADD_FAILURE() << "no mouth in picture " << n;
  return 0;
}

TEST(FaceFeatures, MouthShapes) {
  EXPECT_GT(mouth_sag(0), 4);
  EXPECT_GT(mouth_sag(5), 4);
  EXPECT_NEAR(mouth_sag(1), 0, 1);
  EXPECT_LT(mouth_sag(4), -4);
}

// Rows inside the frame that are mostly dark: the lines of the staff.
std::vector<int> staff_lines(int n) {
  std::vector<int> rows;
  for (int y = 2; y < kSide - 2; ++y) {
    int k = 0;
    for (int x = 0; x < kSide; ++x) k += dark(pic(n).at(x, y)) ? 1 : 0;
    if (k > 40) rows.push_back(y);
  }
  return rows;
}

TEST(NoteFeatures, FiveEvenlySpacedLines) {
  for (int n = 33; n <= 38; ++n) {
    const std::vector<int> rows = staff_lines(n);
    ASSERT_EQ(rows.size(), 5u) << n;
    for (std::size_t k = 2; k < rows.size(); ++k) EXPECT_EQ(rows[k] - rows[k - 1], rows[1] - rows[0]) << n;
  }
}

// Light pixels closed in by a note head in the lowest or the top space.
std::vector<Region> hollow_heads(int n) {
  const std::vector<int> line = staff_lines(n);
  std::vector<Region> out;
  for (Region& r : enclosed(pic(n), light)) {
    const bool lowest = r.y0 > line.at(3) && r.y1 < line.at(4), top = r.y0 > line.at(0) && r.y1 < line.at(1);
    if (lowest || top) out.push_back(std::move(r));
  }
  return out;
}

TEST(NoteFeatures, HollowHeadsAreMinims) {
  const std::pair<int, std::size_t> cases[] = {{33, 0}, {34, 1}, {36, 0}, {37, 1}, {38, 0}};
  for (auto [n, holes] : cases) EXPECT_EQ(hollow_heads(n).size(), holes) << n;
}

struct Stem {
  int x = 0, top = 0, bottom = 0;
  bool operator==(const Stem&) const = default;
};

// The longest upright run of dark pixels.
Stem stem(int n) {
  Stem s;
  for (int x = 2; x < kSide - 2; ++x) {
    int run = 0;
    for (int y = 2; y < kSide - 1; ++y) {
      run = dark(pic(n).at(x, y)) ? run + 1 : 0;
      if (run > s.bottom - s.top + 1 || s.bottom == 0) s = {x, y - run + 1, y};
    }
  }
  return s;
}

TEST(NoteFeatures, LowHeadsStemUpHighHeadsStemDown) {
  const auto low = hollow_heads(34), high = hollow_heads(37);
  ASSERT_EQ(low.size(), 1u);
  ASSERT_EQ(high.size(), 1u);
  EXPECT_GT(low[0].cy, staff_lines(34).at(3));  // the lowest space
  EXPECT_LT(high[0].cy, staff_lines(37).at(1));  // the top space
  const Stem up = stem(34), down = stem(37);
  EXPECT_GT(low[0].cy - up.top, 18);
  EXPECT_LT(up.bottom - low[0].cy, 4);
  EXPECT_GT(up.x, low[0].cx);  // rising from the head's right side
  EXPECT_GT(down.bottom - high[0].cy, 18);
  EXPECT_LT(high[0].cy - down.top, 4);
  EXPECT_LT(down.x, high[0].cx);  // falling from its left side
  // The filled heads stand where the hollow ones do.
  EXPECT_EQ(stem(33), stem(34));
  EXPECT_EQ(stem(36), stem(37));
}

TEST(NoteFeatures, QuaverIsTheCrotchetWithAFlag) {
  int added = 0;
  for (std::size_t i = 0; i < pic(33).px.size(); ++i) {
    const Rgb a = pic(33).px[i], b = pic(38).px[i];
    if (a == b) continue;
    EXPECT_LT(b.r, a.r) << "picture 38 only adds ink";
    ++added;
    const int x = static_cast<int>(i) % kSide, y = static_cast<int>(i) / kSide;
    EXPECT_GE(x, stem(33).x);  // right of the stem
    EXPECT_LT(y, staff_lines(33).at(3));  // above the head
  }
  EXPECT_GT(added, 20);
}

int blue_drops(int n) {
  int k = 0;
  for (const Region& r : regions(pic(n), [](Rgb c) { return c.b > 180 && c.r < 90 && c.g < 140; }))
    if (r.size >= 10 && r.cy > 30) ++k;
  return k;
}

TEST(WeatherFeatures, RainDrops) {
  EXPECT_EQ(blue_drops(53), 2);
  EXPECT_EQ(blue_drops(54), 1);
  EXPECT_EQ(blue_drops(55), 1);
  EXPECT_EQ(blue_drops(51), 0);
}

// ---- die faces ---------------------------------------------------------

TEST(DieFaces, PipsStandWhereADieHasThem) {
  using Cell = std::pair<int, int>;  // column, row of a 3 x 3 grid
  const std::map<int, std::set<Cell>> faces{
      {22, {{1, 1}}},
      {23, {{0, 0}, {2, 2}}},
      {24, {{0, 0}, {1, 1}, {2, 2}}},
      {25, {{0, 0}, {2, 0}, {0, 2}, {2, 2}}},
      {26, {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}},
      {27, {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}},
  };
  auto third = [](double v) { return v < 21 ? 0 : v < 34 ? 1 : 2; };
  for (const auto& [n, cells] : faces) {
    std::set<Cell> found;
    std::size_t pips = 0;
    for (const Region& r : enclosed(pic(n), dark)) {
      if (r.x1 - r.x0 > 12 || r.y1 - r.y0 > 12) continue;  // the die's outline
      ++pips;
      found.insert({third(r.cx), third(r.cy)});
    }
    EXPECT_EQ(pips, static_cast<std::size_t>(n - 21)) << n;
    EXPECT_EQ(found, cells) << n;
  }
}

// ---- patchwork octagons ------------------------------------------------

// For every pixel, the colour in `from` decides the colour in `to`.
std::map<std::uint32_t, std::set<std::uint32_t>> colour_map(int from, int to) {
  auto key = [](Rgb c) { return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b); };
  std::map<std::uint32_t, std::set<std::uint32_t>> m;
  for (std::size_t i = 0; i < pic(from).px.size(); ++i) m[key(pic(from).px[i])].insert(key(pic(to).px[i]));
  return m;
}

TEST(Octagons, ShareOnePatternTriangleForTriangle) {
  const std::set<std::uint32_t> fixed{0x000000, 0xFFFFFF, 0x808080, 0x403434};  // frame, background, seams, dark
  const auto own = colour_map(6, 6);
  ASSERT_EQ(own.size(), 10u) << "six tints, the dark brown-grey, seams, background and frame";
  for (std::uint32_t c : fixed) EXPECT_EQ(own.count(c), 1u) << std::hex << c;
  for (int n : {7, 8, 10, 11}) {
    std::set<std::uint32_t> images;
    for (const auto& [from, to] : colour_map(6, n)) {
      ASSERT_EQ(to.size(), 1u) << n << ": one colour class of 6 splits";
      images.insert(*to.begin());
      if (fixed.count(from)) {
        EXPECT_EQ(*to.begin(), from) << n;
      }
    }
    EXPECT_EQ(images.size(), 10u) << n << ": two colour classes of 6 merge";
  }
}

TEST(Octagons, GreyOneTurnsTwoTintsIntoBackgroundAndSeam) {
  std::set<std::uint32_t> tint_images;
  for (const auto& [from, to] : colour_map(6, 9)) {
    ASSERT_EQ(to.size(), 1u) << "one colour class of 6 splits in 9";
    if (from == 0x000000 || from == 0xFFFFFF || from == 0x808080 || from == 0x403434) {
      EXPECT_EQ(*to.begin(), from);
    } else {
      tint_images.insert(*to.begin());
    }
  }
  EXPECT_EQ(tint_images.size(), 6u);
  EXPECT_EQ(tint_images.count(0xFFFFFF), 1u);
  EXPECT_EQ(tint_images.count(0x808080), 1u);
  for (std::uint32_t c : tint_images) EXPECT_TRUE((c >> 16) == (c & 0xFF) && (c & 0xFF) == ((c >> 8) & 0xFF)) << std::hex << c;
}

}  // namespace
}  // namespace pictures_test
