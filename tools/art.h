#pragma once

#include <vector>

#include "formats.h"
#include "raster.h"

namespace draw {

constexpr int kPictureCount = 57;  // 0..55 the object kinds, 56 the marker
constexpr int kPictureSize = 55;
constexpr int kIconSize = 32;

// Picture `number`, 55 x 55 with its black frame.
Canvas picture(int number);

struct Icon {
  std::vector<IconImage> images;
  std::vector<bool> transparent;  // the mask all images share
};
Icon icon();

// All pictures at twice their size, grouped by family and numbered.
Canvas contact_sheet(const std::vector<Canvas>& pictures);

}  // namespace draw
