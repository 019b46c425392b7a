// Checks the structure of the committed window icon.

#include <gtest/gtest.h>

#include <array>

#include "picture_reader.h"

namespace pictures_test {
namespace {

// Reads the .ico container byte by byte, with no image library, and checks its directory, its
// transparency and its drawing. kEntries states the expected directory, and image() decodes from
// those offsets rather than from the ones stored in the file, so the directory test is what ties
// the two together. The later tests work on decoded images and hold the second and third against
// the first, whose mask serves as the common outline.
constexpr int kIcon = 32;

struct Entry {
  unsigned colours, bits, bytes, offset;
};
// The offsets chain without gaps: 6 + 3 * 16 = 54, 54 + 744 = 798, 798 + 304 = 1102, and 1102 +
// 744 = 1846, the file size asserted below. Changing one size means changing every later offset.
constexpr std::array<Entry, 3> kEntries{{{16, 4, 744, 54}, {2, 1, 304, 798}, {16, 4, 744, 1102}}};

const Bytes& icon_file() {
  static const Bytes f = read_file("assets/zundrel.ico");
  return f;
}

struct Image {
  std::vector<Rgb> colour;  // top-down
  std::vector<bool> transparent;
};

// Decodes image k, counted from 0, into rows running top-down. The checked at() makes a short file
// throw instead of reading past its end.
Image image(int k) {
  const Bytes& f = icon_file();
  const Entry e = kEntries[static_cast<std::size_t>(k)];
  // Each image is a 40-byte header, a palette of 4-byte entries, the colour rows, then the mask.
  // For k = 0 the palette starts at 94, the pixels at 158 and, with 16 bytes a row, the mask at
  // 670; its 128 bytes end at 798, where the next image begins.
  const std::size_t palette = e.offset + 40, pixels = palette + 4 * e.colours;
  const std::size_t stride = kIcon * e.bits / 8, mask = pixels + stride * kIcon;
  Image im;
  for (int y = 0; y < kIcon; ++y) {
    const std::size_t row = pixels + stride * static_cast<std::size_t>(kIcon - 1 - y);
    // A mask row is 32 bits, so 4 bytes with no padding.
    const std::size_t mrow = mask + 4 * static_cast<std::size_t>(kIcon - 1 - y);
    for (int x = 0; x < kIcon; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * e.bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives bit 4 and a shift of
      // 0, the low half of byte 0; at 1 bit, x = 0 gives a shift of 7.
      const unsigned v = (f.at(row + bit / 8) >> (8 - e.bits - bit % 8)) & ((1u << e.bits) - 1);
      const std::size_t p = palette + 4 * v;
      // Palette entries are stored blue, green, red.
      im.colour.push_back({f.at(p + 2), f.at(p + 1), f.at(p)});
      im.transparent.push_back((f.at(mrow + static_cast<std::size_t>(x) / 8) >> (7 - x % 8)) & 1);
    }
  }
  return im;
}

TEST(IconFile, DirectoryOfThree32By32Images) {
  const Bytes& f = icon_file();
  // This has to stop the test on failure, because the f[...] reads below are unchecked.
  ASSERT_EQ(f.size(), 1846u);  // 6 + 3 * 16 + (40 + 64 + 512 + 128) + (40 + 8 + 128 + 128) + 744
  EXPECT_EQ(u16(f, 0), 0u);
  EXPECT_EQ(u16(f, 2), 1u);  // an icon, not a cursor
  EXPECT_EQ(u16(f, 4), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const std::size_t d = 6 + 16 * k;
    const Entry e = kEntries[k];
    EXPECT_EQ(f[d], kIcon);
    EXPECT_EQ(f[d + 1], kIcon);
    EXPECT_EQ(f[d + 2], e.colours);
    EXPECT_EQ(f[d + 3], 0);
    EXPECT_EQ(u16(f, d + 4), 1u);
    EXPECT_EQ(u16(f, d + 6), e.bits);
    EXPECT_EQ(u32(f, d + 8), e.bytes);
    EXPECT_EQ(u32(f, d + 12), e.offset);
    // Each image: an information header whose height counts colour and mask rows.
    EXPECT_EQ(u32(f, e.offset), 40u);
    EXPECT_EQ(u32(f, e.offset + 4), 32u);
    EXPECT_EQ(u32(f, e.offset + 8), 64u);
    EXPECT_EQ(u16(f, e.offset + 12), 1u);
    EXPECT_EQ(u16(f, e.offset + 14), e.bits);
    EXPECT_EQ(u32(f, e.offset + 16), 0u);
    const std::uint32_t colour_used = u32(f, e.offset + 32);
    // Zero is the format's way of saying the full palette for the bit depth.
    EXPECT_TRUE(colour_used == 0 || colour_used == e.colours);
  }
}

TEST(IconFile, OneMaskWith212TransparentPixelsOutsideADisc) {
  const Image first = image(0);
  int transparent = 0;
  for (bool t : first.transparent) transparent += t ? 1 : 0;
  EXPECT_EQ(transparent, 212);
  for (int k : {1, 2}) EXPECT_EQ(image(k).transparent, first.transparent) << "image " << k + 1;
  // The opaque part is round: one run per row, symmetric both ways and about the diagonal.
  auto opaque = [&](int x, int y) { return !first.transparent[static_cast<std::size_t>(y * kIcon + x)]; };
  for (int y = 0; y < kIcon; ++y) {
    int runs = 0;
    for (int x = 0; x < kIcon; ++x) {
      // Counts the opaque pixels that begin a run, so a gap in a row gives 2 and an empty row
      // gives 0.
      runs += opaque(x, y) && (x == 0 || !opaque(x - 1, y)) ? 1 : 0;
      EXPECT_EQ(opaque(x, y), opaque(kIcon - 1 - x, y));
      EXPECT_EQ(opaque(x, y), opaque(x, kIcon - 1 - y));
      EXPECT_EQ(opaque(x, y), opaque(y, x));
    }
    EXPECT_EQ(runs, 1) << "row " << y;
  }
}

TEST(IconFile, QuestionMarkOnAnOutlinedDiscInThreeColourings) {
  struct Colouring {
    Rgb disc, mark;
  };
  const std::array<Colouring, 3> colourings{{{hex(0xFFFFFF), hex(0xFF0000)},
                                             {hex(0xFFFFFF), hex(0x000000)},
                                             {hex(0x008000), hex(0xFFFFFF)}}};
  const Image first = image(0);
  auto outside = [&](int x, int y) {
    // The range checks come first, so the rim test can ask about neighbours off the grid without
    // indexing outside the mask.
    return x < 0 || y < 0 || x >= kIcon || y >= kIcon || first.transparent[static_cast<std::size_t>(y * kIcon + x)];
  };
  std::vector<bool> mark_of_first;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    const Image im = image(k);
    const Colouring c = colourings[static_cast<std::size_t>(k)];
    std::vector<bool> mark;
    int marked = 0;
    for (int y = 0; y < kIcon; ++y) {
      for (int x = 0; x < kIcon; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kIcon + x);
        if (outside(x, y)) {
          mark.push_back(false);
          continue;
        }
        const bool rim = outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
        if (rim) {
          EXPECT_EQ(im.colour[i], hex(0x000000)) << x << "," << y;
        } else {
          EXPECT_TRUE(im.colour[i] == c.disc || im.colour[i] == c.mark) << x << "," << y;
        }
        // The rim has to be excluded: in the second colouring the mark is black like the outline,
        // which would otherwise count as part of it and break the comparison with the first image.
        const bool is_mark = !rim && im.colour[i] == c.mark;
        mark.push_back(is_mark);
        marked += is_mark ? 1 : 0;
      }
    }
    EXPECT_GT(marked, 60);
    if (k == 0) {
      mark_of_first = mark;
    } else {
      EXPECT_EQ(mark, mark_of_first) << "the question mark covers the same pixels";
    }
  }
}

}  // namespace
}  // namespace pictures_test
