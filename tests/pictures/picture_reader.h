/*
 * Loads files as bytes, decodes the 55 x 55 bitmaps into colour arrays and measures them. Data
 * flows from read_file through decode into bank, which holds the pictures indexed by number;
 * regions and enclosed then search one picture with a colour test supplied by the caller. A file
 * that cannot be opened or is too short for the bytes asked of it ends in an exception, not in
 * made-up pixels.
 */
#pragma once

// Reads the committed picture and icon files for the tests, and finds
// connected regions of pixels in a picture.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace pictures_test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int kSide = 55;
inline constexpr int kCount = 57;

inline Bytes read_file(const std::string& relative) {
  const std::string path = std::string(ZUNDREL_SOURCE_DIR) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Numbers below ten are padded, so 7 gives assets/pictures/07.bmp.
inline std::string picture_path(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "assets/pictures/%02d.bmp", n);
  return name;
}

// Little-endian: the bytes 4E 24 read as 0x244E, which is 9294.
inline unsigned u16(const Bytes& b, std::size_t at) { return static_cast<unsigned>(b.at(at) | (b.at(at + 1) << 8)); }
inline std::uint32_t u32(const Bytes& b, std::size_t at) {
  return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb hex(std::uint32_t v) {
  return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

struct Picture {
  std::array<Rgb, kSide * kSide> px{};
  Rgb at(int x, int y) const { return px[static_cast<std::size_t>(y * kSide + x)]; }
};

// The pixels of a 55 x 55 bottom-up 24-bit BMP, top row first.
inline Picture decode(const Bytes& file) {
  Picture p;
  const std::size_t data = u32(file, 10);
  for (int y = 0; y < kSide; ++y) {
    // A row holds 55 * 3 = 165 bytes, padded to 168 because BMP rows are multiples of four. Rows
    // are stored bottom-up, so y = 0 reads stored row 54.
    const std::size_t row = data + static_cast<std::size_t>(kSide - 1 - y) * 168;
    for (int x = 0; x < kSide; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 3;
      p.px[static_cast<std::size_t>(y * kSide + x)] = {file.at(at + 2), file.at(at + 1), file.at(at)};
    }
  }
  return p;
}

// Loads all pictures on the first call and shares them from then on. If a file fails to load, the
// exception leaves the static uninitialised, and the next call tries again.
inline const std::vector<Picture>& bank() {
  static const std::vector<Picture> pictures = [] {
    std::vector<Picture> v;
    for (int n = 0; n < kCount; ++n) v.push_back(decode(read_file(picture_path(n))));
    return v;
  }();
  return pictures;
}

inline int differing_pixels(const Picture& a, const Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.px.size(); ++i) n += a.px[i] == b.px[i] ? 0 : 1;
  return n;
}

// The sum must stay below 288, so pure red (255) counts as dark while pure yellow (510) does not.
inline bool dark(Rgb c) { return c.r + c.g + c.b < 3 * 96; }

struct Region {
  int size = 0;
  // The bounds start inside out, so the first pixel sets all four.
  int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;  // inclusive bounds
  double cx = 0, cy = 0;                           // centroid
  bool touches_edge = false;                       // reaches the frame or the ring inside it
  std::vector<int> pixels;                         // y * 55 + x
};

// 4-connected regions of the pixels for which `member` holds.
inline std::vector<Region> regions(const Picture& p, const std::function<bool(Rgb)>& member) {
  std::vector<int> seen(kSide * kSide, 0);
  std::vector<Region> out;
  for (int start = 0; start < kSide * kSide; ++start) {
    if (seen[static_cast<std::size_t>(start)] || !member(p.px[static_cast<std::size_t>(start)])) continue;
    Region r;
    std::vector<int> stack{start};
    // Pixels are marked when pushed, not when popped, so none can be on the stack twice and be
    // counted twice in size and centroid.
    seen[static_cast<std::size_t>(start)] = 1;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % kSide, y = i / kSide;
      ++r.size;
      r.pixels.push_back(i);
      r.cx += x;
      r.cy += y;
      r.x0 = std::min(r.x0, x);
      r.y0 = std::min(r.y0, y);
      r.x1 = std::max(r.x1, x);
      r.y1 = std::max(r.y1, y);
      if (x <= 1 || y <= 1 || x >= kSide - 2 || y >= kSide - 2) r.touches_edge = true;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& q : next) {
        // Needed before computing j: x = -1 would otherwise land on the last pixel of the row
        // above.
        if (q[0] < 0 || q[1] < 0 || q[0] >= kSide || q[1] >= kSide) continue;
        const int j = q[1] * kSide + q[0];
        if (seen[static_cast<std::size_t>(j)] || !member(p.px[static_cast<std::size_t>(j)])) continue;
        seen[static_cast<std::size_t>(j)] = 1;
        stack.push_back(j);
      }
    }
    // The sums become means here; size is at least 1, since the start pixel is always counted.
    r.cx /= r.size;
    r.cy /= r.size;
    out.push_back(r);
  }
  return out;
}

// Tests the weakest channel, so a saturated colour such as yellow, with blue at 0, is not light.
inline bool light(Rgb c) { return std::min({c.r, c.g, c.b}) > 160; }

// Regions of `member` pixels that are closed in, away from the frame.
inline std::vector<Region> enclosed(const Picture& p, const std::function<bool(Rgb)>& member) {
  std::vector<Region> out;
  for (Region& r : regions(p, member))
    if (!r.touches_edge) out.push_back(std::move(r));
  return out;
}

}  // namespace pictures_test
