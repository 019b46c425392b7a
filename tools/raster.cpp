/*
 * Turns geometric shapes into pixels. A Shape pairs a test for whether a point is inside with a
 * whole-pixel box; arc, cubic and regular supply point lists for polygon and stroke, and unite,
 * subtract and intersect build new shapes out of others. Canvas then samples the test at pixels
 * that lie in both the box and the clip, so a box that is too small cuts the shape off without
 * notice, while one that is too large costs time alone. Coordinates have y pointing down, and
 * boxes exclude their right and bottom ends.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace draw {

namespace {

constexpr int kGrid = 8;  // samples per pixel side
constexpr double kPi = 3.14159265358979323846;

int lo(double v) { return static_cast<int>(std::floor(v)); }
// An exclusive end: 5.2 gives 6, and so does 5.0, where the box is one pixel larger than needed.
int hi(double v) { return static_cast<int>(std::floor(v)) + 1; }

// Needs at least one point, as the starting extremes do not fit in an int.
Box bounds_of(const std::vector<Pt>& pts, double grow) {
  double x0 = std::numeric_limits<double>::max(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  for (const Pt& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {lo(x0 - grow), lo(y0 - grow), hi(x1 + grow), hi(y1 + grow)};
}

Box join(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
          std::max(a.y1, b.y1)};
}

// Weighted average, with total / 2 added to round to nearest. Black over white at 16 of 64 samples
// gives (255 * 48 + 32) / 64 = 191; a full share gives exactly `over`.
std::uint8_t mix(std::uint8_t under, std::uint8_t over, int share, int total) {
  return static_cast<std::uint8_t>((under * (total - share) + over * share + total / 2) / total);
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb fill)
    : w_(width), h_(height), clip_{0, 0, width, height},
      px_(static_cast<std::size_t>(width * height), fill) {}

// Boxes that do not meet give an end at or before the start, and the loops of the callers then do
// nothing.
Box Canvas::clipped(Box b) const {
  return {std::max(b.x0, clip_.x0), std::max(b.y0, clip_.y0), std::min(b.x1, clip_.x1),
          std::min(b.y1, clip_.y1)};
}

// Takes 64 samples per pixel and blends by the number that hit. Coverage is not remembered between
// calls: two black shapes that each cover half of a white pixel leave 64, not 0, so adjoining
// parts should overlap or be united.
void Canvas::fill(const Shape& s, Rgb c) {
  const Box b = clipped(s.box);
  constexpr int total = kGrid * kGrid;
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      int share = 0;
      for (int j = 0; j < kGrid; ++j) {
        const double sy = y + (j + 0.5) / kGrid;
        for (int i = 0; i < kGrid; ++i) {
          if (s.inside(x + (i + 0.5) / kGrid, sy)) ++share;
        }
      }
      if (share == 0) continue;
      const Rgb u = at(x, y);
      set(x, y, {mix(u.r, c.r, share, total), mix(u.g, c.g, share, total),
                 mix(u.b, c.b, share, total)});
    }
  }
}

// One sample at the pixel's centre decides, so nothing is blended and a bar one unit wide fills a
// single column wherever it starts.
void Canvas::fill_hard(const Shape& s, Rgb c) {
  const Box b = clipped(s.box);
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      if (s.inside(x + 0.5, y + 0.5)) set(x, y, c);
    }
  }
}

// Reads from this canvas and writes to a copy, so no pixel is overwritten before it is read.
Canvas Canvas::mirrored_x() const {
  Canvas m = *this;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) m.set(x, y, at(w_ - 1 - x, y));
  return m;
}

Canvas Canvas::mirrored_y() const {
  Canvas m = *this;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) m.set(x, y, at(x, h_ - 1 - y));
  return m;
}

Canvas Canvas::transposed() const {
  // Width and height change places. This is a new canvas, so its clip is the full area, not the
  // one set on the source.
  Canvas m(h_, w_, Rgb{});
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) m.set(y, x, at(x, y));
  return m;
}

double sin_deg(double deg) {
  while (deg > 180) deg -= 360;
  while (deg < -180) deg += 360;
  // Sums the Taylor series, which needs the angle brought within 180 degrees of zero first. At 180
  // the first term left out is about 3e-17.
  const double x = deg * (kPi / 180);
  double term = x, sum = x;
  for (int k = 1; k < 14; ++k) {
    term *= -x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

double cos_deg(double deg) { return sin_deg(deg + 90); }

Shape disc(double cx, double cy, double r) {
  return {[=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
          {lo(cx - r), lo(cy - r), hi(cx + r), hi(cy + r)}};
}

Shape ellipse(double cx, double cy, double rx, double ry, double tilt_deg) {
  const double c = cos_deg(tilt_deg), s = sin_deg(tilt_deg);
  // The larger radius bounds the ellipse at any tilt.
  const double r = std::max(rx, ry);
  return {[=](double x, double y) {
            const double u = (x - cx) * c + (y - cy) * s;
            const double v = -(x - cx) * s + (y - cy) * c;
            return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
          },
          {lo(cx - r), lo(cy - r), hi(cx + r), hi(cy + r)}};
}

Shape rect(double x0, double y0, double x1, double y1) {
  return {[=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
          {lo(x0), lo(y0), hi(x1), hi(y1)}};
}

Shape rounded_rect(double x0, double y0, double x1, double y1, double radius) {
  return {[=](double x, double y) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
            // dx and dy are how far the point lies beyond the corner circle's centre, or 0 along
            // the straight parts. With x0 = y0 = 4 and radius 8, point (5, 5) gives 49 + 49 > 64
            // and is outside.
            const double dx = x < x0 + radius ? x0 + radius - x : (x > x1 - radius ? x - (x1 - radius) : 0);
            const double dy = y < y0 + radius ? y0 + radius - y : (y > y1 - radius ? y - (y1 - radius) : 0);
            return dx * dx + dy * dy <= radius * radius;
          },
          {lo(x0), lo(y0), hi(x1), hi(y1)}};
}

Shape polygon(std::vector<Pt> pts) {
  // Must be computed before pts is moved into the lambda; stroke does the same.
  const Box b = bounds_of(pts, 0);
  return {[pts = std::move(pts)](double x, double y) {
            // Non-zero winding.
            int wind = 0;
            const std::size_t n = pts.size();
            for (std::size_t i = 0; i < n; ++i) {
              const Pt& a = pts[i];
              const Pt& c = pts[(i + 1) % n];
              const double side = (c.x - a.x) * (y - a.y) - (x - a.x) * (c.y - a.y);
              // Counting one end of an edge but not the other makes a shared corner count once.
              // The last point joins the first, and either direction of travel works.
              if (a.y <= y) {
                if (c.y > y && side > 0) ++wind;
              } else if (c.y <= y && side < 0) {
                --wind;
              }
            }
            return wind != 0;
          },
          b};
}

Shape stroke(std::vector<Pt> pts, double width) {
  const double r2 = width * width / 4;
  const Box b = bounds_of(pts, width / 2);
  return {[pts = std::move(pts), r2](double x, double y) {
            // A single point makes one segment of length zero, which draws a dot. Measuring the
            // distance to the nearest point of a segment gives round ends and joints.
            const std::size_t last = pts.size() > 1 ? pts.size() - 1 : 1;
            for (std::size_t i = 0; i < last; ++i) {
              const Pt& a = pts[i];
              const Pt& c = pts[std::min(i + 1, pts.size() - 1)];
              const double vx = c.x - a.x, vy = c.y - a.y;
              const double len2 = vx * vx + vy * vy;
              const double t = len2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.0, 1.0) : 0;
              const double dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
              if (dx * dx + dy * dy <= r2) return true;
            }
            return false;
          },
          b};
}

// Unlike stroke, the ends are flat. a and b must differ, since the length is a divisor.
Shape bar(Pt a, Pt b, double width) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len = std::sqrt(vx * vx + vy * vy);
  const double nx = -vy / len * width / 2, ny = vx / len * width / 2;
  return polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

Shape unite(Shape a, Shape b) {
  const Box box = join(a.box, b.box);
  return {[a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
            return a(x, y) || b(x, y);
          },
          box};
}

Shape subtract(Shape a, Shape b) {
  const Box box = a.box;
  return {[a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
            return a(x, y) && !b(x, y);
          },
          box};
}

Shape intersect(Shape a, Shape b) {
  // Shapes that do not overlap can give an inverted box, which fill treats as empty.
  const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0),
                std::min(a.box.x1, b.box.x1), std::min(a.box.y1, b.box.y1)};
  return {[a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
            return a(x, y) && b(x, y);
          },
          box};
}

std::vector<Pt> arc(double cx, double cy, double r, double from_deg, double to_deg, int segments) {
  std::vector<Pt> pts;
  // Gives segments + 1 points, both ends included; cubic does the same, so chained curves repeat
  // the point they share.
  for (int i = 0; i <= segments; ++i) {
    const double a = from_deg + (to_deg - from_deg) * i / segments;
    pts.push_back({cx + r * cos_deg(a), cy + r * sin_deg(a)});
  }
  return pts;
}

std::vector<Pt> cubic(Pt p0, Pt p1, Pt p2, Pt p3, int segments) {
  std::vector<Pt> pts;
  for (int i = 0; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    pts.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
  return pts;
}

std::vector<Pt> regular(double cx, double cy, double r, int n, double start_deg) {
  std::vector<Pt> pts;
  // Leaves out the return to the start, because polygon closes itself.
  for (int i = 0; i < n; ++i) {
    const double a = start_deg + 360.0 * i / n;
    pts.push_back({cx + r * cos_deg(a), cy + r * sin_deg(a)});
  }
  return pts;
}

}  // namespace draw
