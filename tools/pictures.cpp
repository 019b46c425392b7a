// The 57 pictures. Coordinates are in pixels of the 55 x 55 picture, the
// centre at (27.5, 27.5). Nothing is painted on the frame or on the ring of
// background just inside it.

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "art.h"

namespace draw {

namespace {

// Half of 55, so it falls on the centre of pixel 27. A shape that is symmetric about kMid
// therefore covers the left and right halves of a picture alike.
constexpr double kMid = 27.5;

constexpr Rgb kBlack = hex(0x000000);
constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kYellow = hex(0xFFFF00);
constexpr Rgb kRed = hex(0xFF0000);
constexpr Rgb kGreen = hex(0x00FF00);
constexpr Rgb kBlue = hex(0x0000FF);
constexpr Rgb kSeam = hex(0x808080);
constexpr Rgb kCloud = hex(0xC0C0C0);
constexpr Rgb kCloudEdge = hex(0x808080);
constexpr Rgb kRain = hex(0x1E5AFF);
constexpr Rgb kRainEdge = hex(0x0A2A9A);
constexpr Rgb kSunEdge = hex(0xE89C00);

// The canvas starts black and its inner pixels are overwritten, which leaves a black frame one
// pixel wide. The clip is half-open, so in a 55-pixel picture fill and fill_hard reach pixels 2 to
// 52, and a shape that is too large is cut off there instead of touching the frame.
Canvas blank(Rgb background) {
  Canvas c(kPictureSize, kPictureSize, kBlack);
  for (int y = 1; y < kPictureSize - 1; ++y)
    for (int x = 1; x < kPictureSize - 1; ++x) c.set(x, y, background);
  c.clip({2, 2, kPictureSize - 2, kPictureSize - 2});
  return c;
}

// ---- faces -------------------------------------------------------------

enum class Mouth { smile, straight, tongue, grin, sad, wink };

// The order of the fills matters, as each covers part of the one before: the black ellipse stays
// visible as a rim 1.1 wide around the white, and the pupil sits 1.1 below the eye's centre.
void eye(Canvas& c, double x) {
  c.fill(ellipse(x, 20.5, 4.0, 5.2), kBlack);
  c.fill(ellipse(x, 20.5, 2.9, 4.1), kWhite);
  c.fill(disc(x, 21.6, 1.9), kBlack);
}

// Angles grow clockwise on screen because y points down, so 38 to 142 degrees is the lower part of
// the circle. The line is lowest at 90 degrees, at y = 26.5 + 12 = 38.5, and its ends rise to
// about y = 33.9.
Shape smile() { return stroke(arc(kMid, 26.5, 12, 38, 142, 24), 2.4); }

// Layers go on from back to front: the black disc remains as a rim of 1.6 round the yellow one,
// and the mouth comes last. The eyes sit 7 to either side of kMid. A wink swaps the right eye for
// a short bent line and shares the mouth of the plain smile.
Canvas face(Mouth m) {
  Canvas c = blank(kWhite);
  c.fill(disc(kMid, kMid, 24), kBlack);
  c.fill(disc(kMid, kMid, 22.4), kYellow);
  eye(c, 20.5);
  if (m == Mouth::wink)
    c.fill(stroke({{31.2, 21.0}, {34.5, 21.8}, {37.8, 21.0}}, 2.2), kBlack);
  else
    eye(c, 34.5);
  switch (m) {
    case Mouth::smile:
    case Mouth::wink:
      c.fill(smile(), kBlack);
      break;
    case Mouth::straight:
      c.fill(stroke({{21, 38.2}, {34, 38.2}}, 2.4), kBlack);
      break;
    case Mouth::tongue:
      // The tongue is painted before the mouth line, so that the line runs across its upper end
      // and the tongue seems to hang out from behind it.
      c.fill(ellipse(34.6, 38.6, 3.5, 4.3, -25), kBlack);
      c.fill(ellipse(34.6, 38.7, 2.5, 3.3, -25), kRed);
      c.fill(smile(), kBlack);
      break;
    case Mouth::grin: {
      // The lips are the lower half of a black disc. What is painted inside is smaller by 1.6, and
      // the teeth end at y = 37.4 while the red begins at 38.6, so the black left between them
      // serves as the outline and the dividing line.
      const Shape lips = intersect(disc(kMid, 30.5, 12.5), rect(0, 30.5, 55, 55));
      c.fill(lips, kBlack);
      const Shape inner = intersect(disc(kMid, 30.5, 10.9), rect(0, 32, 55, 55));
      c.fill(intersect(inner, rect(0, 32, 55, 37.4)), kWhite);
      c.fill(intersect(inner, rect(0, 38.6, 55, 55)), hex(0xB00000));
      for (double x : {20.5, 24.0, 27.5, 31.0, 34.5}) c.fill(rect(x - 0.5, 32, x + 0.5, 37.4), kBlack);
      break;
    }
    case Mouth::sad:
      // Here 218 to 322 degrees is the upper part of a circle centred far below the mouth, so the
      // line peaks at y = 49.5 - 12 = 37.5 and its ends turn down.
      c.fill(stroke(arc(kMid, 49.5, 12, 218, 322, 24), 2.4), kBlack);
      break;
  }
  return c;
}

// ---- patchwork octagons ------------------------------------------------

// The octagon is a 4 x 4 patchwork of 11-pixel squares on 1-pixel seams,
// drawn without antialiasing so that every pixel belongs to one triangle and
// the pictures differ in colour alone. Tints are indexed by the role a
// triangle plays; index 6 is the dark brown-grey of the corner triangles.
using Tints = std::array<Rgb, 6>;

// Returns a role from 0 to 6 for a pixel that octagon has already found to be inside the outline
// and off the seams. The strict comparisons below rely on that: pixels on a splitting diagonal,
// where they would tie, have been painted as seam before this is called.
int octagon_role(int x, int y) {
  // Turn the pixel into the top-left quarter: the pattern has fourfold symmetry.
  while (x > 27 || y > 27) {
    // A quarter turn about (27, 27) takes (x, y) to (y, 54 - x); t keeps the old x, which is
    // overwritten first. Pixel (33, 10) becomes (10, 21) and is done after one turn; no pixel
    // needs more than three.
    const int t = x;
    x = y;
    y = 54 - t;
  }
  // Going on with (10, 21): i = 0, j = 1, u = 6 and v = 5, so v > u fails and the role is 1.
  const int i = (x - 3) / 12, j = (y - 3) / 12;
  const int u = (x - 3) % 12 - 1, v = (y - 3) % 12 - 1;  // 0..10 inside a square
  if (i == 0 && j == 0) return 6;                          // corner (the cut half lies outside)
  if (i == 1 && j == 0) return v < u ? 0 : 1;              // star point / its flank
  // This square is the reflection of the previous one in the main diagonal, so the comparison is
  // reversed.
  if (i == 0 && j == 1) return v > u ? 0 : 1;
  const bool upper_right = v < u, upper_left = u + v < 10;  // centre square, both diagonals
  if (upper_right && upper_left) return 2;                  // top
  if (!upper_right && upper_left) return 3;                 // left
  if (upper_right) return 4;                                // right
  return 5;                                                 // bottom
}

Canvas octagon(const Tints& tint) {
  Canvas c = blank(kWhite);
  // Four squares of 11 and five seams of 1 make 49 pixels, hence 3 to 51. The remainder is 0 on a
  // seam, which gives u or v the value -1.
  for (int y = 3; y <= 51; ++y) {
    for (int x = 3; x <= 51; ++x) {
      // Cuts the corners off at 45 degrees. In the top-left square the sum is 46 - (u + v), so
      // pixels with u + v below 10 stay background. The line u + v = 10 is just kept, and as it is
      // also that square's seam, the cut gets a grey edge.
      if (std::abs(x - 27) + std::abs(y - 27) > 36) continue;
      const int i = (x - 3) / 12, j = (y - 3) / 12;
      const int u = (x - 3) % 12 - 1, v = (y - 3) % 12 - 1;
      const bool centre = (i == 1 || i == 2) && (j == 1 || j == 2);
      // Edge squares are split along the diagonal that points at the centre
      // block, corner squares along the cut.
      const bool corner = (i == 0 || i == 3) && (j == 0 || j == 3);
      // In the top-left and bottom-right quarters an edge square splits along u == v, in the other
      // two along u + v == 10. Corner squares flip the choice: square (0, 0) gives true != true,
      // so its seam is u + v == 10.
      const bool main_diagonal = ((i < 2) == (j < 2)) != corner;
      bool seam = u < 0 || v < 0;
      if (!seam && centre) seam = u == v || u + v == 10;
      if (!seam && !centre) seam = main_diagonal ? u == v : u + v == 10;
      if (seam) {
        c.set(x, y, kSeam);
        continue;
      }
      const int role = octagon_role(x, y);
      // The tint array has six entries, so role 6 must be caught before it is used as an index.
      c.set(x, y, role == 6 ? hex(0x403434) : tint[static_cast<std::size_t>(role)]);
    }
  }
  return c;
}

// ---- road signs --------------------------------------------------------

// A triangle shrunk towards its incentre by `d`.
std::vector<Pt> inset(const std::vector<Pt>& t, double d) {
  auto len = [](Pt a, Pt b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  };
  // Each length belongs to the side opposite a corner: a faces t[0], b faces t[1] and e faces
  // t[2]. The incentre is the average of the corners weighted by these lengths, so the pairing
  // must be kept.
  const double a = len(t[1], t[2]), b = len(t[0], t[2]), e = len(t[0], t[1]);
  const double p = a + b + e;
  const Pt in{(a * t[0].x + b * t[1].x + e * t[2].x) / p, (a * t[0].y + b * t[1].y + e * t[2].y) / p};
  const double s = p / 2;
  const double r = std::sqrt((s - a) * (s - b) * (s - e) / s);
  // All three sides are r away from the incentre, so scaling about it by k moves each of them in
  // by exactly d. Sides of 6, 8 and 10 give r = sqrt(6 * 4 * 2 / 12) = 2, and d = 1 then gives k =
  // 0.5. A d above r would turn the triangle over, and three corners on one line would make r
  // zero.
  const double k = (r - d) / r;
  std::vector<Pt> out;
  for (Pt q : t) out.push_back({in.x + (q.x - in.x) * k, in.y + (q.y - in.y) * k});
  return out;
}

// The triangle offset inwards by `d`, its corners rounded with radius `round` at d = 0.
Shape rounded_triangle(const std::vector<Pt>& t, double d, double round) {
  // Below `round`, the result is a core inset by `round` and widened again by a round-ended stroke
  // of radius round - d. With d = 0.7 and round = 3 the stroke reaches 2.3 out from the core,
  // which puts the sides 0.7 inside t. From d = round on, no radius is left and the corners are
  // sharp.
  if (d >= round) return polygon(inset(t, d));
  std::vector<Pt> core = inset(t, round);
  std::vector<Pt> ring = core;
  // stroke does not close its path, so the first corner is repeated to cover the third side.
  ring.push_back(core[0]);
  return unite(polygon(core), stroke(ring, 2 * (round - d)));
}

// Starting at 22.5 degrees puts flat sides at the top, bottom, left and right. r reaches to the
// corners; the flat sides are nearer, at about 0.924 r, so r = 25.2 gives 23.3.
Shape octagon_shape(double r) { return polygon(regular(kMid, kMid, r, 8, 22.5)); }

// Letters of STOP as shapes in a box of width w and height h, stroke t.
Shape letter_s(double x, double y, double w, double h, double t) {
  // The S follows the centre line of the stroke round two stacked ellipses. Since 4 * ry + t = h,
  // the bottom of the upper ellipse is the top of the lower one, and the two curves meet there.
  const double cx = x + w / 2, rx = (w - t) / 2, ry = (h - t) / 4;
  const double top = y + t / 2 + ry, bottom = y + h - t / 2 - ry;
  std::vector<Pt> pts;
  for (int i = 0; i <= 20; ++i) {
    const double a = -25 - 245.0 * i / 20;  // from upper right, over the top, round to the middle
    pts.push_back({cx + rx * cos_deg(a), top + ry * sin_deg(a)});
  }
  // Starts at 1 because i = 0 would repeat the meeting point that the first loop ended on.
  for (int i = 1; i <= 20; ++i) {
    const double a = -90 + 245.0 * i / 20;  // from the middle, round the right, to lower left
    pts.push_back({cx + rx * cos_deg(a), bottom + ry * sin_deg(a)});
  }
  return stroke(pts, t);
}

Shape letter_t(double x, double y, double w, double h, double t) {
  return unite(rect(x, y, x + w, y + t), rect(x + (w - t) / 2, y, x + (w + t) / 2, y + h));
}

Shape letter_o(double x, double y, double w, double h, double t) {
  const double cx = x + w / 2, cy = y + h / 2;
  std::vector<Pt> pts;
  // The 41 points run from 0 to 360 degrees inclusive; the last falls on the first again, which
  // closes the ring for stroke.
  for (int i = 0; i <= 40; ++i) {
    const double a = 9.0 * i;
    pts.push_back({cx + (w - t) / 2 * cos_deg(a), cy + (h - t) / 2 * sin_deg(a)});
  }
  return stroke(pts, t);
}

Shape letter_p(double x, double y, double w, double h, double t) {
  // Chosen so that the bowl's outer height, 2 * r + t, is 0.56 of the letter: for h = 13 and t =
  // 2.3, r is 2.49. The bowl's path starts and ends on the centre line of the stem, so its ends
  // are hidden in it.
  const double r = (h * 0.56 - t) / 2;
  std::vector<Pt> bowl{{x + t / 2, y + t / 2}};
  for (Pt p : arc(x + w - t / 2 - r, y + t / 2 + r, r, -90, 90, 16)) bowl.push_back(p);
  bowl.push_back({x + t / 2, y + t / 2 + 2 * r});
  return unite(rect(x, y, x + t, y + h), stroke(bowl, t));
}

Shape arrow_right(double x0, double x1, double y, double shaft, double head_len, double head_half) {
  // The shaft runs one pixel into the head, so the two parts overlap instead of merely touching.
  return unite(rect(x0, y - shaft / 2, x1 - head_len + 1, y + shaft / 2),
               polygon({{x1, y}, {x1 - head_len, y - head_half}, {x1 - head_len, y + head_half}}));
}

// Each sign is a stack of nested shapes, largest first, and the difference between two sizes is
// the width of the border left visible. A number outside 12 to 17 gives an empty white picture.
Canvas sign(int n) {
  Canvas c = blank(kWhite);
  switch (n) {
    case 12:  // no entry
      c.fill(disc(kMid, kMid, 24), hex(0xA00000));
      c.fill(disc(kMid, kMid, 23.2), kRed);
      c.fill(rounded_rect(11.5, 23.5, 43.5, 31.5, 1), kYellow);
      break;
    case 13: {  // warning: traffic lights
      const std::vector<Pt> t{{kMid, 2.4}, {2.2, 50.4}, {52.8, 50.4}};
      // The insets 0, 0.7, 2.0 and 6.6 leave bands of 0.7, 1.3 and 4.6 around the yellow middle.
      // The last inset is larger than the radius of 3, so the inner triangle has sharp corners.
      c.fill(rounded_triangle(t, 0, 3), hex(0xA00000));
      c.fill(rounded_triangle(t, 0.7, 3), kYellow);
      c.fill(rounded_triangle(t, 2.0, 3), kRed);
      c.fill(rounded_triangle(t, 6.6, 3), kYellow);
      const std::array<Rgb, 3> lights{kRed, kYellow, kGreen};
      for (int i = 0; i < 3; ++i) {
        const double y = 25.6 + 7.3 * i;
        c.fill(disc(kMid, y, 3.5), kBlack);
        c.fill(disc(kMid, y, 2.5), lights[static_cast<std::size_t>(i)]);
      }
      break;
    }
    case 14: {  // pass on this side
      c.fill(disc(kMid, kMid, 24), kBlue);
      c.fill(subtract(disc(kMid, kMid, 22.6), disc(kMid, kMid, 21.4)), kWhite);
      const double h = 0.70710678118654752;  // the arrow runs along (1, 1)
      const Pt tip{38.5, 38.5};
      const double head = 12, half = 8;
      const Pt base{tip.x - head * h, tip.y - head * h};
      // The bar goes past the base of the head. The two are separate fills, and antialiased edges
      // that only met would let some blue through.
      c.fill(bar({14.5, 14.5}, {base.x + 1, base.y + 1}, 5.4), kWhite);
      c.fill(polygon({tip, {base.x + half * h, base.y - half * h}, {base.x - half * h, base.y + half * h}}), kWhite);
      break;
    }
    case 15: {  // no stopping
      c.fill(disc(kMid, kMid, 24), kYellow);
      c.fill(disc(kMid, kMid, 22.8), kRed);
      c.fill(disc(kMid, kMid, 17.2), kBlue);
      // Slightly larger than the blue disc of 17.2, so the cross runs 0.8 into the red ring and no
      // blue line is left at its ends.
      const Shape inner = disc(kMid, kMid, 18);
      c.fill(intersect(bar({10, 10}, {45, 45}, 4.6), inner), kRed);
      c.fill(intersect(bar({45, 10}, {10, 45}, 4.6), inner), kRed);
      break;
    }
    case 16: {  // stop
      c.fill(octagon_shape(25.2), hex(0xA00000));
      c.fill(octagon_shape(24.5), kRed);
      c.fill(octagon_shape(23.2), kWhite);
      c.fill(octagon_shape(21.6), kRed);
      const double w = 7.7, h = 13, t = 2.3, g = 1.2, y = kMid - h / 2;
      // Centres the word: 4 * 7.7 + 3 * 1.2 = 34.4 wide, so it starts at x = 10.3. Each letter
      // then moves x on by w + g.
      double x = kMid - (4 * w + 3 * g) / 2;
      c.fill(letter_s(x, y, w, h, t), kWhite);
      x += w + g;
      c.fill(letter_t(x, y, w, h, t), kWhite);
      x += w + g;
      c.fill(letter_o(x, y, w, h, t), kWhite);
      x += w + g;
      c.fill(letter_p(x, y, w, h, t), kWhite);
      break;
    }
    case 17: {  // one-way street
      c.fill(rounded_rect(4.5, 14.5, 50.5, 40.5, 3.5), kBlue);
      c.fill(rounded_rect(5.9, 15.9, 49.1, 39.1, 2.3), kWhite);
      c.fill(rounded_rect(7.2, 17.2, 47.8, 37.8, 1.2), kBlue);
      c.fill(arrow_right(11, 44.5, kMid, 5.6, 11, 8), kWhite);
      break;
    }
    default:
      break;
  }
  return c;
}

// ---- card suits --------------------------------------------------------

// The classic parametric heart, its point at the bottom, scaled by s
// around (cx, cy).
std::vector<Pt> heart_outline(double cx, double cy, double s, bool flip) {
  // The formula's y points up, so the upright heart subtracts it and the flipped one, the body of
  // the spade, adds it. At 180 degrees x is 0 and y is -17, the point: with cy = 25.6 and s = 1.36
  // it lands at y = 48.7. The sides reach 16 * s from cx.
  std::vector<Pt> pts;
  for (int i = 0; i < 144; ++i) {
    const double a = 2.5 * i;
    const double sn = sin_deg(a);
    const double x = 16 * sn * sn * sn;
    const double y = 13 * cos_deg(a) - 5 * cos_deg(2 * a) - 2 * cos_deg(3 * a) - cos_deg(4 * a);
    pts.push_back({cx + s * x, flip ? cy + s * y : cy - s * y});
  }
  return pts;
}

// A flared foot under a spade or a club, its top at (cx, top).
Shape foot(double cx, double top, double bottom, double half) {
  // The outline goes down the left curve, straight along the base and up the right curve; polygon
  // closes the top, which is 2.4 wide. Both callers start the foot inside the body above it, so no
  // gap shows.
  std::vector<Pt> pts;
  for (Pt p : cubic({cx - 1.2, top}, {cx - 1.2, bottom - 5}, {cx - half * 0.4, bottom}, {cx - half, bottom}, 12))
    pts.push_back(p);
  for (Pt p : cubic({cx + half, bottom}, {cx + half * 0.4, bottom}, {cx + 1.2, bottom - 5}, {cx + 1.2, top}, 12))
    pts.push_back(p);
  return polygon(pts);
}

Canvas suit(int n) {
  Canvas c = blank(kWhite);
  const Rgb red = hex(0xE00000);
  switch (n) {
    case 18:
      c.fill(polygon(heart_outline(kMid, 25.6, 1.36, false)), red);
      break;
    case 19:
      c.fill(polygon(heart_outline(kMid, 25.5, 1.13, true)), kBlack);
      c.fill(foot(kMid, 30, 50, 8.5), kBlack);
      break;
    case 20:
      c.fill(disc(kMid, 14.6, 9.2), kBlack);
      c.fill(disc(17.6, 31.3, 9.2), kBlack);
      c.fill(disc(37.4, 31.3, 9.2), kBlack);
      // The discs do not touch: the lower two are 19.8 apart with radii of 9.2. This diamond fills
      // the space between the three and ties them together.
      c.fill(polygon({{kMid, 17}, {20, 28}, {kMid, 36}, {35, 28}}), kBlack);
      c.fill(foot(kMid, 28, 50, 8.5), kBlack);
      break;
    case 21: {
      std::vector<Pt> pts;
      const Pt top{kMid, 3.5}, right{46, kMid}, bottom{kMid, 51.5}, left{9, kMid};
      // Sides bow slightly inwards, like a card pip.
      auto side = [&](Pt a, Pt b) {
        // m is the side's midpoint pulled 12% of the way to the centre. The control points two
        // thirds of the way to m turn the cubic into a quadratic curve, which goes halfway to m,
        // so the side bows by 6%. For top to right the midpoint (36.75, 15.5) gives m = (35.64,
        // 16.94).
        const Pt m{(a.x + b.x) / 2 + (kMid - (a.x + b.x) / 2) * 0.12, (a.y + b.y) / 2 + (kMid - (a.y + b.y) / 2) * 0.12};
        for (Pt p : cubic(a, {(a.x + 2 * m.x) / 3, (a.y + 2 * m.y) / 3}, {(b.x + 2 * m.x) / 3, (b.y + 2 * m.y) / 3}, b, 12))
          pts.push_back(p);
        // Drops b, as the next side starts with the same point.
        pts.pop_back();
      };
      side(top, right);
      side(right, bottom);
      side(bottom, left);
      side(left, top);
      c.fill(polygon(pts), red);
      break;
    }
    default:
      break;
  }
  return c;
}

// ---- die faces ---------------------------------------------------------

Canvas die(int pips) {
  Canvas c = blank(kWhite);
  c.fill(rounded_rect(4, 4, 51, 51, 8), kBlack);
  c.fill(rounded_rect(6, 6, 49, 49, 6), kWhite);
  const double lo = 16, hi = 39;
  // Positions add up by count: odd numbers take the centre, two and more one diagonal, four and
  // more the other, and six the middles of the left and right columns. Five is thus 1 + 2 + 2.
  std::vector<Pt> at;
  if (pips % 2 == 1) at.push_back({kMid, kMid});
  if (pips >= 2) {
    at.push_back({lo, lo});
    at.push_back({hi, hi});
  }
  if (pips == 3) at = {{lo, lo}, {kMid, kMid}, {hi, hi}};
  if (pips >= 4) {
    at.push_back({hi, lo});
    at.push_back({lo, hi});
  }
  if (pips == 6) {
    at.push_back({lo, kMid});
    at.push_back({hi, kMid});
  }
  for (Pt p : at) c.fill(disc(p.x, p.y, 4.4), kBlack);
  return c;
}

// ---- arrows ------------------------------------------------------------

Canvas thin_arrow_right() {
  Canvas c = blank(kWhite);
  // The shaft ends at 40, just past the notch at 39.2 in the back of the head, so no gap opens
  // between the two fills.
  c.fill(rect(7, kMid - 0.8, 40, kMid + 0.8), kBlack);
  c.fill(polygon({{48.5, kMid}, {35.5, kMid - 6.5}, {39.2, kMid}, {35.5, kMid + 6.5}}), kBlack);
  return c;
}

Canvas four_arrows() {
  Canvas c = blank(kWhite);
  // The bars stop 3 short of the tips. There a head is 6 * 3 / 9 = 2 wide to either side, more
  // than the bar's 1.5, so the square ends stay hidden.
  const double t = 1.5, tip = 23.5, head = 9, half = 6;
  c.fill(rect(kMid - tip + 3, kMid - t, kMid + tip - 3, kMid + t), kBlack);
  c.fill(rect(kMid - t, kMid - tip + 3, kMid + t, kMid + tip - 3), kBlack);
  for (int s : {-1, 1}) {
    const double e = kMid + s * tip, b = kMid + s * (tip - head);
    c.fill(polygon({{e, kMid}, {b, kMid - half}, {b, kMid + half}}), kBlack);
    c.fill(polygon({{kMid, e}, {kMid - half, b}, {kMid + half, b}}), kBlack);
  }
  return c;
}

// ---- notes on a staff --------------------------------------------------

constexpr double kLowSpace = 38, kTopSpace = 17;  // centres of the lowest and the top space
// Stems are one whole pixel column wide, so they stay crisp.
constexpr double kStemLen = 24;
// A negative tilt raises the right end of the head, as y points down.
constexpr double kHeadRx = 4.6, kHeadRy = 3.3, kHeadTilt = -20;
// The head's half width, where the stem joins.
const double kHeadReach = std::sqrt(kHeadRx * kHeadRx * cos_deg(kHeadTilt) * cos_deg(kHeadTilt) +
                                    kHeadRy * kHeadRy * sin_deg(kHeadTilt) * sin_deg(kHeadTilt));
// Head low with its stem up on the right, head high with its stem down on
// the left: both stems stand in the same column.
constexpr double kStemX = 28;
// With this centre the right edge of the head is at kStemX + 1 and the stem fills column 28.
// kHeadReach is computed at startup, and variables in one file are initialised in the order they
// are defined, so it must stay above these two.
const double kLowX = kStemX + 1 - kHeadReach;
const double kHighX = kStemX + kHeadReach;

Canvas staff() {
  Canvas c = blank(kWhite);
  // Lines fill rows 13, 20, 27, 34 and 41. The lowest space runs from 35 to 41 and the top one
  // from 14 to 20, which is where kLowSpace and kTopSpace get their values; change them together.
  for (int k = 0; k < 5; ++k) c.fill_hard(rect(3, 13 + 7 * k, 52, 14 + 7 * k), kBlack);
  return c;
}

// The hole of an open note is painted white over the black head and is tilted more steeply, so the
// ring is uneven in width.
void head(Canvas& c, double x, double y, bool filled) {
  c.fill(ellipse(x, y, kHeadRx, kHeadRy, kHeadTilt), kBlack);
  if (!filled) c.fill(ellipse(x, y, 3.4, 1.7, -32), kWhite);
}

void note_up(Canvas& c, double x, bool filled) {
  head(c, x, kLowSpace, filled);
  const double right = x + kHeadReach;
  // fill_hard tests pixel centres, so a small rounding error in kHeadReach cannot spread the stem
  // over two columns. The stem ends near the middle of the head, inside its ink.
  c.fill_hard(rect(right - 1, kLowSpace - kStemLen, right, kLowSpace - 0.5), kBlack);
}

void note_down(Canvas& c, double x, bool filled) {
  head(c, x, kTopSpace, filled);
  const double left = x - kHeadReach;
  c.fill_hard(rect(left, kTopSpace + 0.5, left + 1, kTopSpace + kStemLen), kBlack);
}

void flag(Canvas& c, double stem_right) {
  const double x = stem_right, top = kLowSpace - kStemLen;
  // Two curves share the tip at (x + 6.4, top + 16.5), one going out and one coming back. Both
  // begin or end half a pixel inside the stem, which joins the flag to it.
  std::vector<Pt> pts = cubic({x - 0.5, top}, {x + 0.5, top + 4.5}, {x + 9.5, top + 6}, {x + 6.4, top + 16.5}, 16);
  for (Pt p : cubic({x + 6.4, top + 16.5}, {x + 7.4, top + 11}, {x + 3, top + 10}, {x - 0.5, top + 8.5}, 16))
    pts.push_back(p);
  c.fill(polygon(pts), kBlack);
}

Canvas notes(int n) {
  Canvas c = staff();
  switch (n) {
    case 33: note_up(c, kLowX, true); break;
    case 34: note_up(c, kLowX, false); break;
    case 35: {
      // Puts the right edges of the stems at x = 20 and x = 35. The beam then spans columns 19 to
      // 34 and rows 12 to 14, centred on the top of the stems.
      const double a = 20 - kHeadReach, b = 35 - kHeadReach;
      note_up(c, a, true);
      note_up(c, b, true);
      c.fill_hard(rect(a + kHeadReach - 1, kLowSpace - kStemLen - 1.5, b + kHeadReach, kLowSpace - kStemLen + 1.5), kBlack);
      break;
    }
    case 36: note_down(c, kHighX, true); break;
    case 37: note_down(c, kHighX, false); break;
    case 38:
      note_up(c, kLowX, true);
      flag(c, kLowX + kHeadReach);
      break;
    default: break;
  }
  return c;
}

// ---- Roman numerals ----------------------------------------------------

// Upright edges fall on pixel boundaries, so stems and serifs stay crisp.
constexpr double kTop = 8, kBottom = 47, kSerif = 2.5;
constexpr double kUnit = 15;  // width of an I with its serifs

// The concave bracket joining a serif to a stem: the corner cell between
// (x, y) and (x + dx * r, y + dy * r) minus a quarter disc.
Shape bracket(double x, double y, int dx, int dy, double r) {
  // dx and dy are 1 or -1 and point away from the corner where serif and stem meet. The disc is
  // centred on the opposite corner of the cell, so what remains is thickest at the joint and thins
  // out along both edges.
  const double x0 = dx > 0 ? x : x - r, y0 = dy > 0 ? y : y - r;
  return subtract(rect(x0, y0, x0 + r, y0 + r), disc(x + dx * r, y + dy * r, r));
}

void numeral_i(Canvas& c, double x) {  // x: left edge of the serifs
  const double half = 2.5, cx = x + kUnit / 2, r = 3;
  c.fill(rect(cx - half, kTop, cx + half, kBottom), kBlack);
  c.fill(rect(x, kTop, x + kUnit, kTop + kSerif), kBlack);
  c.fill(rect(x, kBottom - kSerif, x + kUnit, kBottom), kBlack);
  // s picks the left or right side of the stem; the brackets open downwards under the top serif
  // and upwards over the bottom one.
  for (int s : {-1, 1}) {
    const double ex = cx + s * half;
    c.fill(bracket(ex, kTop + kSerif, s, 1, r), kBlack);
    c.fill(bracket(ex, kBottom - kSerif, s, -1, r), kBlack);
  }
}

constexpr double kVWidth = 31;

void numeral_v(Canvas& c, double x) {  // x: left edge of the serifs
  const double cx = x + kVWidth / 2;
  const double l0 = x + 2.6, l1 = l0 + 7.2;                       // thick left arm at the top
  const double r1 = x + kVWidth - 2.6, r0 = r1 - 2.5;             // thin right arm
  const double b0 = cx - 2.2, b1 = cx + 1.6;                      // where they meet below
  // The thin arm's foot, from b1 - 2.4 to b1, lies within the thick arm's foot, from b0 to b1, so
  // the arms merge into one point at the bottom.
  c.fill(polygon({{l0, kTop}, {l1, kTop}, {b1, kBottom}, {b0, kBottom}}), kBlack);
  c.fill(polygon({{r0, kTop}, {r1, kTop}, {b1, kBottom}, {b1 - 2.4, kBottom}}), kBlack);
  c.fill(rect(x, kTop, l1 + 3.2, kTop + kSerif), kBlack);
  c.fill(rect(r0 - 3.2, kTop, x + kVWidth, kTop + kSerif), kBlack);
}

Canvas numeral(int n) {
  Canvas c = blank(kWhite);
  const double gap = 2;
  // Rounding down keeps the left edge on a whole pixel, which the upright edges depend on. Three
  // I's are 3 * 15 + 2 * 2 = 49 wide and start at 3, ending at 52, just inside the clip.
  auto start = [&](double width) { return std::floor(kMid - width / 2); };
  switch (n) {
    case 39: numeral_i(c, start(kUnit)); break;
    case 40: {
      const double x = start(2 * kUnit + gap);
      numeral_i(c, x);
      numeral_i(c, x + kUnit + gap);
      break;
    }
    case 41: {
      const double x = start(3 * kUnit + 2 * gap);
      for (int k = 0; k < 3; ++k) numeral_i(c, x + k * (kUnit + gap));
      break;
    }
    case 42: {
      const double x = start(kUnit + gap + kVWidth);
      numeral_i(c, x);
      numeral_v(c, x + kUnit + gap);
      break;
    }
    case 43: numeral_v(c, start(kVWidth)); break;
    case 44: {
      const double x = start(kUnit + gap + kVWidth);
      numeral_v(c, x);
      numeral_i(c, x + kVWidth + gap);
      break;
    }
    default: break;
  }
  return c;
}

// ---- thick line shapes -------------------------------------------------

constexpr double kThick = 7;
Shape rising() { return bar({9.5, 45.5}, {45.5, 9.5}, kThick); }
Shape falling() { return bar({9.5, 9.5}, {45.5, 45.5}, kThick); }

// Number 46 is not drawn here but made in picture by mirroring 45; passing it would give an empty
// white picture.
Canvas line_shape(int n) {
  Canvas c = blank(kWhite);
  switch (n) {
    case 45: c.fill(rising(), kBlack); break;
    case 47: c.fill(subtract(rect(9, 9, 46, 46), rect(9 + kThick, 9 + kThick, 46 - kThick, 46 - kThick)), kBlack); break;
    case 48: c.fill(subtract(disc(kMid, kMid, 19.5), disc(kMid, kMid, 19.5 - kThick)), kBlack); break;
    case 49: c.fill(unite(rising(), falling()), kBlack); break;
    default: break;
  }
  return c;
}

// ---- weather -----------------------------------------------------------

// A cloud of four puffs on a flat base, grown by `grow` for its outline.
Shape cloud(double cx, double cy, double s, double grow) {
  // `grow` is added after scaling, so the outline has the same width at any s. It must go into
  // each radius and each side of the base, or the rim would be uneven.
  Shape sh = disc(cx - 7.5 * s, cy + 1.5 * s, 5.6 * s + grow);
  sh = unite(sh, disc(cx - 1.5 * s, cy - 3 * s, 7.6 * s + grow));
  sh = unite(sh, disc(cx + 6 * s, cy - 1 * s, 6 * s + grow));
  sh = unite(sh, disc(cx + 10.2 * s, cy + 3 * s, 4.2 * s + grow));
  sh = unite(sh, rounded_rect(cx - 11 * s - grow, cy + 1.6 * s - grow, cx + 14.4 * s + grow, cy + 7.2 * s + grow,
                              1.4 * s + grow));
  return sh;
}

void draw_cloud(Canvas& c, double cx, double cy, double s, Rgb fill, Rgb edge) {
  // The grown cloud goes first and the plain one on top, which leaves a rim 1.3 wide.
  c.fill(cloud(cx, cy, s, 1.3), edge);
  c.fill(cloud(cx, cy, s, 0), fill);
}

void sun(Canvas& c, double cx, double cy, double s) {
  const double d = 0.70710678118654752;
  const std::array<Pt, 8> dir{{{1, 0}, {d, d}, {0, 1}, {-d, d}, {-1, 0}, {-d, -d}, {0, -1}, {d, -d}}};
  // The first pass lays down wide rays in the edge colour, the second narrower yellow ones,
  // leaving a rim of 1.1 * s. The round ends start 11.8 * s from the centre, clear of the disc of
  // 11 * s.
  for (int pass = 0; pass < 2; ++pass) {
    const double w = pass == 0 ? 4.4 : 2.2;
    for (Pt u : dir)
      c.fill(stroke({{cx + u.x * 14 * s, cy + u.y * 14 * s}, {cx + u.x * 21 * s, cy + u.y * 21 * s}}, w * s),
             pass == 0 ? kSunEdge : kYellow);
  }
  c.fill(disc(cx, cy, 11 * s), kSunEdge);
  c.fill(disc(cx, cy, 9.8 * s), kYellow);
}

void drop(Canvas& c, double x, double y) {  // (x, y): centre of the round end
  const double r = 2.8;
  // g widens the drop for its outline. The tip moves up by 1.5 * g, so at g = 0.8 the round end
  // grows by 0.8 but the tip by 1.2, which keeps the rim visible at the point.
  auto shape = [&](double g) {
    return unite(disc(x, y, r + g), polygon({{x, y - 8.2 - g * 1.5}, {x - (r + g) * 0.92, y - 1.2}, {x + (r + g) * 0.92, y - 1.2}}));
  };
  c.fill(shape(0.8), kRainEdge);
  c.fill(shape(0), kRain);
}

Canvas weather(int n) {
  switch (n) {
    case 50: {
      Canvas c = blank(hex(0xABF7F6));
      sun(c, kMid, kMid, 1);
      return c;
    }
    case 51: {
      Canvas c = blank(hex(0xEDEBEB));
      draw_cloud(c, 32.5, 18.5, 1.1, kCloud, kCloudEdge);
      return c;
    }
    case 52: {
      Canvas c = blank(hex(0xABF7F6));
      sun(c, 22, 32.5, 0.84);
      // The cloud comes after the sun so that it covers part of it.
      draw_cloud(c, 32.5, 18.5, 1.1, kCloud, kCloudEdge);
      return c;
    }
    case 53:
    case 54: {
      Canvas c = blank(hex(0xE3E1E1));
      draw_cloud(c, 26.5, 20, 1.2, kCloud, kCloudEdge);
      drop(c, 21, 42);
      if (n == 53) drop(c, 33, 45);
      return c;
    }
    case 55: {
      Canvas c = blank(hex(0xD4D4D4));
      draw_cloud(c, 26.5, 18.5, 1.25, kSeam, hex(0x4A4A4A));
      const std::vector<Pt> bolt{{24.5, 25.5}, {32.5, 25.5}, {28.5, 34}, {34, 34}, {20.5, 51}, {24.5, 38.5},
                                 {19.5, 38.5}};
      // The outline repeats bolt[0] to close the path. The yellow polygon then covers the inner
      // half of the stroke, leaving 0.8 outside.
      c.fill(stroke({bolt[0], bolt[1], bolt[2], bolt[3], bolt[4], bolt[5], bolt[6], bolt[0]}, 1.6),
             hex(0x8A6A00));
      c.fill(polygon(bolt), kYellow);
      drop(c, 40, 42);
      return c;
    }
    default:
      return blank(kWhite);
  }
}

Canvas marker() {
  Canvas c = blank(hex(0xC0C0C0));
  c.fill(disc(kMid, kMid, 2.6), hex(0x404040));
  return c;
}

}  // namespace

// The tests check upper bounds alone, so they must stay in ascending order. The range check comes
// first because n is turned into array indexes below.
Canvas picture(int n) {
  if (n < 0 || n >= kPictureCount) throw std::out_of_range("no picture with that number");
  if (n <= 5) {
    constexpr std::array<Mouth, 6> mouths{Mouth::smile, Mouth::straight, Mouth::tongue,
                                          Mouth::grin,  Mouth::sad,      Mouth::wink};
    return face(mouths[static_cast<std::size_t>(n)]);
  }
  if (n <= 11) {
    // Roles: star point, its flank, the centre's outer top and left, its inner right and bottom.
    static const std::array<Tints, 6> tints{{
        {hex(0xC000C0), hex(0xFFC8FF), hex(0x7000B0), hex(0xFF66FF), hex(0xFF00FF), hex(0xB088FF)},
        {hex(0xE00000), hex(0xFFC8C8), hex(0x900000), hex(0xFF7070), hex(0xFF0000), hex(0xC04848)},
        {hex(0x0000E0), hex(0xC8D4FF), hex(0x000090), hex(0x7090FF), hex(0x0068FF), hex(0x4858C0)},
        {hex(0x585858), hex(0xFFFFFF), hex(0x303030), hex(0xA8A8A8), hex(0x808080), hex(0xD4D4D4)},
        {hex(0xC8C800), hex(0xFFFFA8), hex(0x707000), hex(0xE8E860), hex(0xFFFF00), hex(0xA0A040)},
        {hex(0x00B8B8), hex(0xC8FFFF), hex(0x006C6C), hex(0x60E8E8), hex(0x00FFFF), hex(0x409C9C)},
    }};
    return octagon(tints[static_cast<std::size_t>(n - 6)]);
  }
  if (n <= 17) return sign(n);
  if (n <= 21) return suit(n);
  if (n <= 27) return die(n - 21);
  if (n <= 32) {
    if (n == 30) return four_arrows();
    // The other single arrows are made from this one: 31 is its mirror image, 28 is transposed to
    // point down, and 32 is that turned upside down. Frame and background are symmetric, so they
    // come out unchanged.
    const Canvas right = thin_arrow_right();
    if (n == 29) return right;
    if (n == 31) return right.mirrored_x();
    const Canvas down = right.transposed();
    return n == 28 ? down : down.mirrored_y();
  }
  if (n <= 38) return notes(n);
  if (n <= 44) return numeral(n);
  if (n <= 49) return n == 46 ? line_shape(45).mirrored_x() : line_shape(n);
  if (n <= 55) return weather(n);
  return marker();
}

}  // namespace draw
