#pragma once

// File formats the drawing tool writes: BMP, ICO and PNG, plus reading an
// ICO back for the installed PNG icon.

#include <cstdint>
#include <vector>

#include "raster.h"

namespace draw {

using Bytes = std::vector<std::uint8_t>;

// Uncompressed 24-bit BMP, bottom-up, rows padded to 4 bytes.
Bytes bmp24(const Canvas& c);

// One image of an icon: a palette and one palette index per pixel, top-down.
struct IconImage {
  int bits = 4;  // 1 or 4
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> index;
};

// An ICO file of square images of side `size`, all with the same AND mask
// (true = transparent).
Bytes ico(int size, const std::vector<IconImage>& images, const std::vector<bool>& transparent);

// PNG of 8-bit RGB (channels 3) or RGBA (channels 4) pixels, top-down.
Bytes png(int width, int height, int channels, const Bytes& pixels);

struct Rgba {
  int width = 0, height = 0;
  Bytes pixels;  // RGBA, top-down
};

// The image of the greatest colour depth in an ICO file (the first such).
// Throws std::runtime_error on input it cannot read.
Rgba ico_largest(const Bytes& file);

}  // namespace draw
