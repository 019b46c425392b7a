/*
 * Decodes an uncompressed 24-bit BMP held in memory into top-row-first 0xFFRRGGBB words. The
 * header fields and the pixel data's length are checked before any pixel is copied. Each failed
 * check ends in bad(), which throws, so the caller gets a whole picture or an exception.
 */
#include "runtime/bitmap.h"

#include <cstdlib>
#include <stdexcept>

namespace rt {
namespace {

std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
unsigned u16(std::span<const unsigned char> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

[[noreturn]] void bad(const char* why) { throw std::runtime_error(std::string("bad picture: ") + why); }

}  // namespace

Bitmap Bitmap::fromBmp(std::span<const unsigned char> file) {
  // 54 bytes cover the 14-byte file header and the 40-byte info header, so the fixed offsets read
  // below stay inside the span.
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') bad("not a BMP file");
  const std::uint32_t offset = u32(file, 10);
  if (u32(file, 14) < 40) bad("unknown header");
  const auto w = static_cast<std::int32_t>(u32(file, 18));
  const auto h = static_cast<std::int32_t>(u32(file, 22));
  if (u16(file, 26) != 1 || u16(file, 28) != 24 || u32(file, 30) != 0) bad("not uncompressed 24-bit");
  if (w <= 0 || w > 4096 || h == 0 || h < -4096 || h > 4096) bad("size out of range");
  const int rows = std::abs(h);
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12.
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
  // Testing offset first keeps the unsigned subtraction from wrapping.
  if (offset > file.size() || file.size() - offset < stride * rows) bad("truncated");

  Bitmap bmp;
  bmp.width_ = w;
  bmp.height_ = rows;
  bmp.pixels_.resize(static_cast<std::size_t>(w) * rows);
  for (int y = 0; y < rows; ++y) {
    const int src_row = h > 0 ? rows - 1 - y : y;  // positive height: bottom row first
    const unsigned char* src = file.data() + offset + stride * src_row;
    std::uint32_t* dst = bmp.pixels_.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      dst[x] = 0xFF000000u | (std::uint32_t{src[3 * x + 2]} << 16) | (std::uint32_t{src[3 * x + 1]} << 8) |
               src[3 * x];
    }
  }
  return bmp;
}


}  // namespace rt
