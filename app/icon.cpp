#include "app/icon.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>

namespace {

std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
unsigned u16(std::span<const unsigned char> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// One image of the file: a BMP header, a palette, the colour rows and the
// AND mask rows, both bottom up. Palettes of 1, 4 and 8 bits only.
QImage decode(std::span<const unsigned char> img) {
  if (img.size() < 40 || u32(img, 0) < 40) return {};
  const int w = static_cast<int>(u32(img, 4));
  const int h = static_cast<int>(u32(img, 8)) / 2;  // colour and mask
  const unsigned bpp = u16(img, 14);
  if (w <= 0 || w > 256 || h <= 0 || h > 256 || (bpp != 1 && bpp != 4 && bpp != 8)) return {};
  const std::size_t colours = u32(img, 32) ? u32(img, 32) : (1u << bpp);
  const std::size_t palette = u32(img, 0);
  const std::size_t xorStride = ((w * bpp + 31) / 32) * 4;
  const std::size_t andStride = ((w + 31) / 32) * 4;
  const std::size_t xorAt = palette + colours * 4;
  const std::size_t andAt = xorAt + xorStride * h;
  if (colours > 256 || img.size() < andAt + andStride * h) return {};

  QImage out(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * bpp;
      const unsigned byte = img[xorAt + row * xorStride + bit / 8];
      const unsigned index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
      const bool clear = (img[andAt + row * andStride + x / 8] >> (7 - x % 8)) & 1;
      if (clear || index >= colours) {
        out.setPixel(x, y, 0);
        continue;
      }
      const std::size_t c = palette + index * 4;  // B, G, R, reserved
      out.setPixel(x, y, qRgb(img[c + 2], img[c + 1], img[c]));
    }
  }
  return out;
}

struct Entry {
  QImage image;
  unsigned bits;  // per pixel
};

std::vector<Entry> entries(std::span<const unsigned char> ico) {
  std::vector<Entry> out;
  if (ico.size() < 6 || u16(ico, 0) != 0 || u16(ico, 2) != 1) return out;
  const unsigned count = u16(ico, 4);
  for (unsigned k = 0; k < count && 6 + 16 * (k + 1) <= ico.size(); ++k) {
    const std::size_t entry = 6 + 16 * k;
    const std::size_t size = u32(ico, entry + 8);
    const std::size_t at = u32(ico, entry + 12);
    if (at > ico.size() || ico.size() - at < size) continue;
    const auto image = ico.subspan(at, size);
    QImage img = decode(image);
    if (!img.isNull()) out.push_back({std::move(img), u16(image, 14)});
  }
  return out;
}

}  // namespace

std::vector<QImage> icoImages(std::span<const unsigned char> ico) {
  std::vector<QImage> images;
  for (Entry& e : entries(ico)) images.push_back(std::move(e.image));
  return images;
}

QIcon iconFromIco(std::span<const unsigned char> ico) {
  // Of several images of one size Qt would show one of its own choosing. The
  // window shows the image the installed icon is made of, so the desktop
  // shows one picture for the program everywhere.
  const std::vector<Entry> all = entries(ico);
  const Entry* pick = nullptr;
  for (const Entry& e : all)
    if (!pick || e.bits > pick->bits) pick = &e;
  return pick ? QIcon(QPixmap::fromImage(pick->image)) : QIcon();
}
