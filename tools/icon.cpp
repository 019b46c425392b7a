// The window icon: a question mark on a disc, in three colourings, and the
// contact sheet of all pictures.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "art.h"

namespace draw {

namespace {

// The 16 colours of the standard VGA palette.
const std::vector<Rgb> kVga{hex(0x000000), hex(0x800000), hex(0x008000), hex(0x808000), hex(0x000080), hex(0x800080),
                            hex(0x008080), hex(0xC0C0C0), hex(0x808080), hex(0xFF0000), hex(0x00FF00), hex(0xFFFF00),
                            hex(0x0000FF), hex(0xFF00FF), hex(0x00FFFF), hex(0xFFFFFF)};
// Indices into kVga, so a change in the order of that palette must be made here too.
constexpr std::uint8_t kVgaBlack = 0, kVgaGreen = 2, kVgaRed = 9, kVgaWhite = 15;

// 14 x 20, placed so that its columns are centred on the disc.
constexpr std::array<std::string_view, 20> kQuestion{
    "....######....",
    "..##########..",
    ".####....####.",
    "####......####",
    "####......####",
    "..........####",
    ".........####.",
    "........####..",
    ".......####...",
    "......####....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    "..............",
    "..............",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
};
// The mark covers columns 9 to 22 and rows 6 to 25, which leaves 9 free on each side and 6 above
// and below.
constexpr int kQuestionX = 9, kQuestionY = 6;

enum class Part { outside, outline, disc, mark };

// Sorts each pixel of the icon into one part, row by row from the top. Both the colours and the
// shared mask are derived from this one map, so they cannot disagree about where the disc ends.
std::array<Part, kIconSize * kIconSize> icon_parts() {
  std::array<Part, kIconSize * kIconSize> parts{};
  // Pixel centres within sqrt(254.5) of the middle: 812 of the 1,024 pixels.
  auto in_disc = [](int x, int y) {
    if (x < 0 || y < 0 || x >= kIconSize || y >= kIconSize) return false;
    // Doubled coordinates keep pixel centres whole, and the limit becomes 4 * 254.5 = 1018. The
    // corner (0, 0) gives 31 * 31 * 2 = 1922 and is out, while (15, 0) gives 1 + 961 = 962 and is
    // in.
    const int dx = 2 * x + 1 - kIconSize, dy = 2 * y + 1 - kIconSize;
    return dx * dx + dy * dy <= 1018;
  };
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      Part p = Part::outside;
      if (in_disc(x, y)) {
        // A disc pixel with a neighbour outside on any of its four sides is outline. Positions off
        // the icon count as outside, so the disc is also closed where it touches the border.
        p = in_disc(x - 1, y) && in_disc(x + 1, y) && in_disc(x, y - 1) && in_disc(x, y + 1) ? Part::disc
                                                                                               : Part::outline;
        const int qx = x - kQuestionX, qy = y - kQuestionY;
        if (qy >= 0 && qy < static_cast<int>(kQuestion.size()) && qx >= 0 &&
            qx < static_cast<int>(kQuestion[0].size()) && kQuestion[static_cast<std::size_t>(qy)][static_cast<std::size_t>(qx)] == '#')
          p = Part::mark;
      }
      parts[static_cast<std::size_t>(y * kIconSize + x)] = p;
    }
  }
  return parts;
}

// Maps parts to palette indices. Pixels outside the disc get index 0, which must be black in the
// palette: where the mask is set, classic icon drawing combines the colour with the screen by XOR,
// and only black leaves it unchanged.
IconImage colouring(const std::array<Part, kIconSize * kIconSize>& parts, int bits, std::vector<Rgb> palette,
                    std::uint8_t disc, std::uint8_t mark, std::uint8_t edge) {
  IconImage im{bits, std::move(palette), {}};
  for (Part p : parts)
    im.index.push_back(p == Part::disc ? disc : p == Part::mark ? mark : p == Part::outline ? edge : 0);
  return im;
}

// 3 x 5 digits for the contact sheet's numbers.
constexpr std::array<std::string_view, 10> kDigits{
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

}  // namespace

// The first image is a white disc with a red mark, the second the same shape in black and white,
// the third a green disc with a white mark. Order matters: ico_largest takes the first of the
// deepest images, here the white and red one.
Icon icon() {
  const auto parts = icon_parts();
  Icon ic;
  ic.images.push_back(colouring(parts, 4, kVga, kVgaWhite, kVgaRed, kVgaBlack));
  ic.images.push_back(colouring(parts, 1, {hex(0x000000), hex(0xFFFFFF)}, 1, 0, 0));
  ic.images.push_back(colouring(parts, 4, kVga, kVgaGreen, kVgaWhite, kVgaBlack));
  for (Part p : parts) ic.transparent.push_back(p == Part::outside);
  return ic;
}

// Reads pictures 0 to 56, so the vector must hold all of them. The width allows for six in a row,
// and a family with more would run past the right edge.
Canvas contact_sheet(const std::vector<Canvas>& pictures) {
  // One row per family; the marker closes the sheet on a row of its own.
  const std::vector<std::pair<int, int>> rows{{0, 5},   {6, 11},  {12, 17}, {18, 21}, {22, 27}, {28, 32},
                                              {33, 38}, {39, 44}, {45, 49}, {50, 55}, {56, 56}};
  constexpr int scale = 2, margin = 10, gap = 8, label = 16;
  constexpr int cell = kPictureSize * scale;
  const int width = 2 * margin + 6 * cell + 5 * gap;
  // Every row takes 110 + 16 + 8 pixels, and the last needs no gap below it. Eleven rows give 20 +
  // 1474 - 8 = 1486.
  const int height = 2 * margin + static_cast<int>(rows.size()) * (cell + label + gap) - gap;
  const Rgb back = hex(0x2A2A2A), ink = hex(0xD8D8D8);
  Canvas sheet(width, height, back);
  int y0 = margin;
  for (auto [first, last] : rows) {
    for (int n = first; n <= last; ++n) {
      const int x0 = margin + (n - first) * (cell + gap);
      const Canvas& p = pictures[static_cast<std::size_t>(n)];
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) sheet.set(x0 + x, y0 + y, p.at(x / scale, y / scale));
      const std::string digits = std::to_string(n);
      // A digit advances 8 pixels but is only 6 wide, so the 2 make up for the space after the
      // last one. For "56" the offset is (110 - 16 + 2) / 2 = 48, with 48 left over on the right.
      int dx = x0 + (cell - static_cast<int>(digits.size()) * 8 + 2) / 2;
      for (char ch : digits) {
        const std::string_view g = kDigits[static_cast<std::size_t>(ch - '0')];
        for (int k = 0; k < 15; ++k) {
          if (g[static_cast<std::size_t>(k)] != '1') continue;
          // Draws each dot of the 3 x 5 glyph as a 2 x 2 block, with s running over its four
          // pixels.
          for (int s = 0; s < 4; ++s) sheet.set(dx + (k % 3) * 2 + s % 2, y0 + cell + 4 + (k / 3) * 2 + s / 2, ink);
        }
        dx += 8;
      }
    }
    y0 += cell + label + gap;
  }
  return sheet;
}

}  // namespace draw
