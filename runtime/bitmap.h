#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rt {

// A picture held in memory: pixels top row first, one 0xFFRRGGBB word each,
// so a front end can draw it in place without a copy.
class Bitmap {
 public:
  // Decodes an uncompressed 24-bit BMP file; throws std::runtime_error when
  // the bytes are not one.
  static Bitmap fromBmp(std::span<const unsigned char> file);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t pixel(int x, int y) const {  // 0xRRGGBB
    return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
  }

  bool operator==(const Bitmap&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace rt
