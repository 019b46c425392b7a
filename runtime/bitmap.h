#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rt {

// A picture held in memory: pixels top row first, three bytes (R, G, B) each.
class Bitmap {
 public:
  // Decodes an uncompressed 24-bit BMP file; throws std::runtime_error when
  // the bytes are not one.
  static Bitmap fromBmp(std::span<const unsigned char> file);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgb() const { return rgb_; }
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBB

  bool operator==(const Bitmap&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace rt
