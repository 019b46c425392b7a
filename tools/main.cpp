// zundrel-draw: draws the game's pictures and icon.
//
//   zundrel-draw [--out DIR]            writes DIR/assets/pictures/00.bmp .. 56.bmp,
//                                       DIR/assets/zundrel.ico and DIR/docs/pictures.png
//   zundrel-draw --ico-to-png ICO PNG   writes the deepest image of ICO as a PNG

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "formats.h"

namespace fs = std::filesystem;

namespace {

// Replaces an existing file and creates missing directories first. A bare file name has no parent,
// and create_directories is then skipped. A failed open also ends in the throw, since the stream
// stays in its failed state through the write.
void write(const fs::path& path, const draw::Bytes& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

draw::Bytes read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps every canvas after writing its BMP, because the contact sheet is put together from all of
// them at the end.
void draw_all(const fs::path& root) {
  std::vector<draw::Canvas> pictures;
  for (int n = 0; n < draw::kPictureCount; ++n) {
    pictures.push_back(draw::picture(n));
    char name[16];
    // Two digits with a leading zero, so picture 7 becomes 07.bmp and the names sort in number
    // order.
    std::snprintf(name, sizeof name, "%02d.bmp", n);
    write(root / "assets" / "pictures" / name, draw::bmp24(pictures.back()));
  }
  const draw::Icon ic = draw::icon();
  write(root / "assets" / "zundrel.ico", draw::ico(draw::kIconSize, ic.images, ic.transparent));
  const draw::Canvas sheet = draw::contact_sheet(pictures);
  // Flattens the sheet to RGB bytes, row by row from the top, the layout png() expects for three
  // channels.
  draw::Bytes rgb;
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) {
      const draw::Rgb p = sheet.at(x, y);
      rgb.insert(rgb.end(), {p.r, p.g, p.b});
    }
  }
  write(root / "docs" / "pictures.png", draw::png(sheet.width(), sheet.height(), 3, rgb));
}

// Returns 2, so that a script can tell a wrong command line from a failed run, which returns 1.
int usage() {
  std::fputs("usage: zundrel-draw [--out DIR]\n       zundrel-draw --ico-to-png ICO PNG\n", stderr);
  return 2;
}

}  // namespace

// Without arguments the files go below the current directory. Errors from reading, decoding or
// writing arrive as exceptions and become one line on stderr, and files written before the failure
// stay.
int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
      draw_all(".");
    } else if (args.size() == 2 && args[0] == "--out") {
      draw_all(args[1]);
    } else if (args.size() == 3 && args[0] == "--ico-to-png") {
      const draw::Rgba image = draw::ico_largest(read(args[1]));
      write(args[2], draw::png(image.width, image.height, 4, image.pixels));
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zundrel-draw: %s\n", e.what());
    return 1;
  }
  return 0;
}
