/*
 * Builds BMP, ICO and PNG files as byte vectors and decodes one image of an ICO back to RGBA. The
 * writers append fields one after another, so the order of the calls is the layout of the file.
 * For a PNG, each row is filtered, the rows are compressed by zlib(), and the result goes into
 * checksummed chunks. zlib() looks for repeats and sends them through match() and literal() to a
 * BitWriter, which packs the codes into bytes. The ICO reader fetches header fields through
 * bounds-checked helpers and throws on input it does not support.
 */
#include "formats.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace draw {

namespace {

// Little-endian, as BMP and ICO store their fields. Bits above the low 16 are dropped.
void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Big-endian, as PNG fields and the zlib checksum are stored.
void put32be(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// Appends the 40-byte header shared by BMP files and icon images. A positive height means
// bottom-up rows, so callers must write the last row first. Zero for colours stands for the full
// palette of that depth.
void bitmap_info(Bytes& b, int width, int height, int bits, std::uint32_t image_size,
                 std::uint32_t colours) {
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(width));
  put32(b, static_cast<std::uint32_t>(height));
  put16(b, 1);
  put16(b, static_cast<unsigned>(bits));
  put32(b, 0);  // no compression
  put32(b, image_size);
  put32(b, 3780);  // 96 dpi
  put32(b, 3780);
  put32(b, colours);
  put32(b, 0);
}

// Table-driven CRC-32 as PNG uses it, with the value inverted on entry and on exit. Because of
// that, an earlier result can be passed as crc to continue over more bytes.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Reducing at every step keeps both sums below 65,521, so they cannot overflow. Empty input gives
// 1, and the single byte 1 gives a = 2, b = 2, so 0x00020002.
std::uint32_t adler32(const Bytes& d) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : d) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Packs bits into bytes from the low end up. It keeps a reference to the output, and while bits
// are pending nothing else may append to that vector, or the bytes would come out of order.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}
  void put(std::uint32_t bits, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      acc_ |= ((bits >> i) & 1u) << n_;
      if (++n_ == 8) flush();
    }
  }
  void code(std::uint32_t code, int len) {  // Huffman codes go most significant bit first
    for (int i = len - 1; i >= 0; --i) put(code >> i, 1);
  }
  // Pads the last partial byte with zero bits. On a byte boundary it adds nothing.
  void flush() {
    if (n_ == 0) return;
    out_.push_back(static_cast<std::uint8_t>(acc_));
    acc_ = 0;
    n_ = 0;
  }

 private:
  Bytes& out_;
  std::uint32_t acc_ = 0;
  int n_ = 0;
};

// Writes a symbol in deflate's fixed Huffman code, for length symbols and the end mark as well as
// bytes. Byte 65 becomes 0x71 in 8 bits, and the end mark 256 becomes seven zero bits.
void literal(BitWriter& w, unsigned v) {
  if (v < 144) w.code(0x30 + v, 8);
  else if (v < 256) w.code(0x190 + v - 144, 9);
  else if (v < 280) w.code(v - 256, 7);
  else w.code(0xC0 + v - 280, 8);
}

// Entry i is the shortest length that symbol 257 + i covers. kLenExtra gives the number of bits
// that select the exact length above it, and the distance tables work the same way.
constexpr std::array<unsigned, 29> kLenBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<unsigned, 30> kDistBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                             33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs len from 3 to 258 and dist from 1 to 32768, or the searches leave the tables. Length 20
// takes base 19, so symbol 269 with the value 1 in two extra bits. Distance 10 takes base 9, so
// code 6 with the value 1 in two extra bits.
void match(BitWriter& w, unsigned len, unsigned dist) {
  unsigned i = 28;
  while (kLenBase[i] > len) --i;
  literal(w, 257 + i);
  w.put(len - kLenBase[i], kLenExtra[i]);
  unsigned j = 29;
  while (kDistBase[j] > dist) --j;
  w.code(j, 5);
  w.put(dist - kDistBase[j], kDistExtra[j]);
}

// zlib stream: one deflate block with the fixed codes and greedy LZ77 matching.
Bytes zlib(const Bytes& d) {
  // Deflate cannot express distances or lengths beyond the first two. kChain only limits the
  // search: a higher value may compress better but takes longer.
  constexpr std::size_t kWindow = 32768, kMaxLen = 258, kChain = 96;
  constexpr unsigned kHashBits = 15;
  Bytes out{0x78, 0x01};
  BitWriter w(out);
  w.put(1, 1);  // final block
  w.put(1, 2);  // fixed Huffman codes
  // head holds the newest position for each hash and prev links every position to the one before
  // it with the same hash. -1 ends a chain.
  std::vector<long> head(1u << kHashBits, -1), prev(d.size(), -1);
  // Reads three bytes, so i + 2 must be inside the data. Different triples can share a hash, which
  // is why the search compares the bytes themselves.
  auto hash = [&](std::size_t i) {
    return ((d[i] << 10) ^ (d[i + 1] << 5) ^ d[i + 2]) & ((1u << kHashBits) - 1);
  };
  auto insert = [&](std::size_t i) {
    if (i + 2 >= d.size()) return;
    const unsigned h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<long>(i);
  };
  std::size_t i = 0;
  while (i < d.size()) {
    std::size_t best = 0, best_dist = 0;
    if (i + 2 < d.size()) {
      long cand = head[hash(i)];
      for (std::size_t n = 0; cand >= 0 && n < kChain; ++n, cand = prev[static_cast<std::size_t>(cand)]) {
        const std::size_t c = static_cast<std::size_t>(cand);
        // Chains run from new to old, so once one candidate is too far back all later ones are
        // too.
        if (i - c > kWindow) break;
        std::size_t len = 0;
        while (len < kMaxLen && i + len < d.size() && d[c + len] == d[i + len]) ++len;
        // Strictly longer only, so among equal lengths the nearest candidate stays, which needs no
        // more distance bits than a farther one.
        if (len > best) {
          best = len;
          best_dist = i - c;
          if (len == kMaxLen) break;
        }
      }
    }
    // Deflate has no symbol for a match shorter than 3. A match may overlap its own source: eight
    // equal bytes become one literal and a match of length 7 at distance 1.
    if (best >= 3) {
      match(w, static_cast<unsigned>(best), static_cast<unsigned>(best_dist));
      // Positions inside the match are entered too, so that later repeats can start in the middle
      // of it.
      for (std::size_t k = 0; k < best; ++k) insert(i + k);
      i += best;
    } else {
      literal(w, d[i]);
      insert(i);
      ++i;
    }
  }
  // The end mark must come before the flush, and the flush before the checksum, which starts on a
  // whole byte and covers the uncompressed data.
  literal(w, 256);
  w.flush();
  put32be(out, adler32(d));
  return out;
}

// The length counts the data alone, while the CRC covers the type and the data. An empty IEND
// chunk therefore takes 12 bytes.
void chunk(Bytes& png, const char* type, const Bytes& data) {
  put32be(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32be(png, crc32(png.data() + start, png.size() - start));
}

// Picks the neighbour nearest to a + b - c, where a is left, b above and c above left. Ties go in
// that order, which a decoder must repeat exactly. For 10, 20 and 15 the estimate is 15, so c is
// chosen.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

unsigned get16(const Bytes& b, std::size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("icon file is cut short");
  return static_cast<unsigned>(b[at] | (b[at + 1] << 8));
}

std::uint32_t get32(const Bytes& b, std::size_t at) {
  return get16(b, at) | (static_cast<std::uint32_t>(get16(b, at + 2)) << 16);
}

}  // namespace

Bytes bmp24(const Canvas& c) {
  // Rounds a row up to a multiple of 4 bytes. A 55-pixel row has 165 bytes and becomes 168, with
  // three zero bytes at its end.
  const int stride = (c.width() * 3 + 3) / 4 * 4;
  const auto image = static_cast<std::uint32_t>(stride * c.height());
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  put32(b, 14 + 40 + image);
  put32(b, 0);
  put32(b, 14 + 40);
  bitmap_info(b, c.width(), c.height(), 24, image, 0);
  for (int y = c.height() - 1; y >= 0; --y) {
    for (int x = 0; x < c.width(); ++x) {
      const Rgb p = c.at(x, y);
      b.push_back(p.b);
      b.push_back(p.g);
      b.push_back(p.r);
    }
    for (int k = c.width() * 3; k < stride; ++k) b.push_back(0);
  }
  return b;
}

// Each index vector and transparent must hold size * size entries, top-down. The images are built
// before the directory, because its entries need their sizes and offsets.
Bytes ico(int size, const std::vector<IconImage>& images, const std::vector<bool>& transparent) {
  const int mask_stride = (size + 31) / 32 * 4;
  std::vector<Bytes> bodies;
  for (const IconImage& im : images) {
    // Both strides round up to whole 32-bit units. At side 32 and 4 bits a colour row takes 16
    // bytes and a mask row 4, so the data is 640 bytes.
    const int stride = (size * im.bits + 31) / 32 * 4;
    const auto data = static_cast<std::uint32_t>((stride + mask_stride) * size);
    Bytes b;
    // The height counts the colour rows and the mask rows.
    bitmap_info(b, size, 2 * size, im.bits, data, 0);
    for (const Rgb& p : im.palette) {
      b.push_back(p.b);
      b.push_back(p.g);
      b.push_back(p.r);
      b.push_back(0);
    }
    for (int y = size - 1; y >= 0; --y) {
      Bytes row(static_cast<std::size_t>(stride), 0);
      for (int x = 0; x < size; ++x) {
        const unsigned v = im.index[static_cast<std::size_t>(y * size + x)];
        const int bit = x * im.bits;
        // The leftmost pixel goes into the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0. An index too large for the depth would spill into its neighbour.
        row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(v << (8 - im.bits - bit % 8));
      }
      b.insert(b.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
      Bytes row(static_cast<std::size_t>(mask_stride), 0);
      for (int x = 0; x < size; ++x)
        if (transparent[static_cast<std::size_t>(y * size + x)])
          row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      b.insert(b.end(), row.begin(), row.end());
    }
    bodies.push_back(std::move(b));
  }
  Bytes f;
  put16(f, 0);
  put16(f, 1);
  put16(f, static_cast<unsigned>(images.size()));
  // The images start after the 6-byte header and 16 bytes per entry, so at 54 when there are
  // three.
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    f.push_back(static_cast<std::uint8_t>(size));
    f.push_back(static_cast<std::uint8_t>(size));
    // The field is a single byte, and 0 stands for 256 colours or more.
    f.push_back(static_cast<std::uint8_t>(images[i].palette.size() < 256 ? images[i].palette.size() : 0));
    f.push_back(0);
    put16(f, 1);
    put16(f, static_cast<unsigned>(images[i].bits));
    put32(f, static_cast<std::uint32_t>(bodies[i].size()));
    put32(f, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const Bytes& b : bodies) f.insert(f.end(), b.begin(), b.end());
  return f;
}

// pixels must hold width * height * channels bytes. Each row is stored with its filter number in
// front, which is how a decoder knows what to undo.
Bytes png(int width, int height, int channels, const Bytes& pixels) {
  const auto stride = static_cast<std::size_t>(width * channels);
  const auto bpp = static_cast<std::size_t>(channels);
  Bytes raw;
  // The first row has nothing above it, and the filters then count the row above as zeros.
  Bytes none(stride, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* cur = pixels.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* up = y > 0 ? cur - stride : none.data();
    // Each row takes the filter with the smallest sum of magnitudes.
    Bytes best;
    long best_cost = -1;
    for (int f = 0; f < 5; ++f) {
      Bytes row{static_cast<std::uint8_t>(f)};
      long cost = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        // Left, above and above left, each a whole pixel away so that a channel is predicted from
        // the same channel. The first pixel has zeros on its left.
        const int a = i >= bpp ? cur[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
        const int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
        // The difference wraps modulo 256 and a decoder adds it back in the same way. For the cost
        // it counts as signed, so 255 costs 1.
        const auto v = static_cast<std::uint8_t>(cur[i] - pred);
        row.push_back(v);
        cost += v < 128 ? v : 256 - v;
      }
      if (best_cost < 0 || cost < best_cost) {
        best_cost = cost;
        best = std::move(row);
      }
    }
    raw.insert(raw.end(), best.begin(), best.end());
  }
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  put32be(ihdr, static_cast<std::uint32_t>(width));
  put32be(ihdr, static_cast<std::uint32_t>(height));
  ihdr.push_back(8);
  ihdr.push_back(channels == 4 ? 6 : 2);
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", zlib(raw));
  chunk(out, "IEND", {});
  return out;
}

Rgba ico_largest(const Bytes& f) {
  if (get16(f, 0) != 0 || get16(f, 2) != 1) throw std::runtime_error("not an icon file");
  const unsigned count = get16(f, 4);
  if (count == 0) throw std::runtime_error("icon file holds no image");
  std::size_t pick = 0;
  unsigned pick_bits = 0;
  for (unsigned i = 0; i < count; ++i) {
    const unsigned bits = get16(f, 6 + 16 * i + 6);
    // Only a greater depth replaces the choice, so the first of equals stays. This depth is the
    // directory's, while decoding goes by the one in the image's own header.
    if (bits > pick_bits) {
      pick_bits = bits;
      pick = i;
    }
  }
  const std::size_t at = get32(f, 6 + 16 * pick + 12);
  const auto w = static_cast<int>(get32(f, at + 4));
  // The stored height counts colour rows and mask rows together, so the picture has half of it.
  const auto h = static_cast<int>(get32(f, at + 8)) / 2;
  const unsigned bits = get16(f, at + 14);
  if (get32(f, at) != 40 || w <= 0 || h <= 0 || w > 256 || h > 256 || get32(f, at + 16) != 0)
    throw std::runtime_error("icon image is not an uncompressed bitmap");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    throw std::runtime_error("icon image has an unsupported colour depth");
  std::size_t colours = bits <= 8 ? get32(f, at + 32) : 0;
  // A stored count of 0 means the full palette, 16 entries at 4 bits.
  if (bits <= 8 && colours == 0) colours = std::size_t{1} << bits;
  const std::size_t palette = at + 40, xor_at = palette + 4 * colours;
  const auto stride = static_cast<std::size_t>((w * static_cast<int>(bits) + 31) / 32 * 4);
  const auto mask_stride = static_cast<std::size_t>((w + 31) / 32 * 4);
  const std::size_t and_at = xor_at + stride * static_cast<std::size_t>(h);
  // Palette, colour rows and mask lie in that order, so one check at the end of the mask covers
  // them all.
  if (and_at + mask_stride * static_cast<std::size_t>(h) > f.size())
    throw std::runtime_error("icon file is cut short");
  Rgba out{w, h, Bytes(static_cast<std::size_t>(w * h * 4), 0)};
  for (int y = 0; y < h; ++y) {
    // Rows are stored bottom-up, so output row y comes from stored row h - 1 - y.
    const std::size_t row = xor_at + stride * static_cast<std::size_t>(h - 1 - y);
    const std::size_t mrow = and_at + mask_stride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &out.pixels[static_cast<std::size_t>((y * w + x) * 4)];
      const auto ux = static_cast<std::size_t>(x);
      std::uint8_t a = (f[mrow + ux / 8] & (0x80 >> (ux % 8))) ? 0 : 255;
      std::size_t src;
      if (bits <= 8) {
        const std::size_t bit = ux * bits;
        // At 4 bits, x = 3 starts at bit 12, which is the low half of byte 1 of the row.
        const unsigned v = (f[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (v >= colours) throw std::runtime_error("icon pixel outside its palette");
        src = palette + 4 * v;
      } else {
        src = row + ux * bits / 8;
        // A 32-bit pixel brings its own alpha, which replaces the value from the mask.
        if (bits == 32) a = f[src + 3];
      }
      p[0] = f[src + 2];
      p[1] = f[src + 1];
      p[2] = f[src];
      p[3] = a;
    }
  }
  return out;
}

}  // namespace draw
