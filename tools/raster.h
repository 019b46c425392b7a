#pragma once

// A tiny deterministic rasteriser: shapes are inside-tests on real
// coordinates (pixel (x, y) covers [x, x+1) x [y, y+1)), painted with
// coverage taken from a fixed grid of samples. Only +, -, *, / and sqrt
// are used, which IEEE 754 makes bit-identical everywhere.

#include <cstdint>
#include <functional>
#include <vector>

namespace draw {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb hex(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

struct Pt {
  double x = 0, y = 0;
};

// Pixel bounds, half-open.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
  std::function<bool(double, double)> inside;
  Box box;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill);

  int width() const { return w_; }
  int height() const { return h_; }
  Rgb at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }
  void set(int x, int y, Rgb c) { px_[static_cast<std::size_t>(y * w_ + x)] = c; }

  // Painting never reaches outside the clip box.
  void clip(Box b) { clip_ = b; }

  // Antialiased: each pixel takes the share of its 8 x 8 samples inside.
  void fill(const Shape& s, Rgb c);
  // Aliased: a pixel is painted when its centre is inside.
  void fill_hard(const Shape& s, Rgb c);

  Canvas mirrored_x() const;  // left-right
  Canvas mirrored_y() const;  // top-bottom
  Canvas transposed() const;  // about the main diagonal

 private:
  Box clipped(Box b) const;
  int w_, h_;
  Box clip_;
  std::vector<Rgb> px_;
};

// Deterministic sine and cosine of an angle in degrees (series, no libm).
double sin_deg(double deg);
double cos_deg(double deg);

Shape disc(double cx, double cy, double r);
Shape ellipse(double cx, double cy, double rx, double ry, double tilt_deg = 0);
Shape rect(double x0, double y0, double x1, double y1);
Shape rounded_rect(double x0, double y0, double x1, double y1, double radius);
Shape polygon(std::vector<Pt> pts);
// Points within width/2 of the polyline: round caps and joins.
Shape stroke(std::vector<Pt> pts, double width);
// A straight bar with square-cut ends.
Shape bar(Pt a, Pt b, double width);

Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);

// Points along a circular arc, angles in degrees, y pointing down.
std::vector<Pt> arc(double cx, double cy, double r, double from_deg, double to_deg,
                    int segments);
std::vector<Pt> cubic(Pt p0, Pt p1, Pt p2, Pt p3, int segments);
// A regular polygon with `n` corners, the first at `start_deg`.
std::vector<Pt> regular(double cx, double cy, double r, int n, double start_deg);

}  // namespace draw
