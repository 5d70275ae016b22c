// Arcs, and the round wide pen whose ends are discs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "kanvo/core/raster.h"
#include "kanvo/core/raster_internal.h"

namespace kanvo::core {
namespace {

struct Pixel {
  std::int64_t X, Y;
};

// The sign of p·q + r·s - t·u for factors below 2^40 in magnitude, whose
// products need more than 64 bits: each product is split at 2^32.
int SignOfSum(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s, std::int64_t t,
              std::int64_t u) {
  // Factors below 2^30, as those of an ellipse less than 32 768 pixels
  // across are, fit the whole sum in 64 bits.
  constexpr std::int64_t Small = std::int64_t{1} << 30;
  const auto small = [](std::int64_t v) { return v > -Small && v < Small; };
  if (small(p) && small(q) && small(r) && small(s) && small(t) && small(u)) {
    const std::int64_t sum = p * q + r * s - t * u;
    return sum < 0 ? -1 : (sum > 0 ? 1 : 0);
  }
  struct Wide {
    std::int64_t High;  // the value is High * 2^32 + Low, Low in [0, 2^32)
    std::int64_t Low;
  };
  const auto product = [](std::int64_t a, std::int64_t b) {
    const bool negative = (a < 0) != (b < 0);
    const auto ua = static_cast<std::uint64_t>(a < 0 ? -a : a),
               ub = static_cast<std::uint64_t>(b < 0 ? -b : b);
    const std::uint64_t aLow = ua & 0xFFFFFFFFu, aHigh = ua >> 32;
    // ub < 2^40, so aHigh * ub and aLow * ub's high part fit in 64 bits.
    const std::uint64_t low = aLow * (ub & 0xFFFFFFFFu);
    const std::uint64_t middle = aLow * (ub >> 32) + aHigh * (ub & 0xFFFFFFFFu) + (low >> 32);
    const std::uint64_t high = aHigh * (ub >> 32);
    Wide w{static_cast<std::int64_t>(middle + (high << 32)),
           static_cast<std::int64_t>(low & 0xFFFFFFFFu)};
    if (negative)
      w = {-w.High - (w.Low != 0 ? 1 : 0), w.Low != 0 ? (std::int64_t{1} << 32) - w.Low : 0};
    return w;
  };
  const Wide a = product(p, q), b = product(r, s), c = product(-t, u);
  std::int64_t low = a.Low + b.Low + c.Low;
  const std::int64_t high = a.High + b.High + c.High + (low >> 32);
  low &= 0xFFFFFFFF;
  if (high != 0) return high < 0 ? -1 : 1;
  return low != 0 ? 1 : 0;
}

// One quarter of the ellipse inscribed in a box A + 1 pixels wide and B + 1
// high, in offsets from its centre doubled (so that even boxes, whose centre
// lies between pixels, stay integral), from the point right of the centre
// counterclockwise. The platform steps up a row at a time from there, keeping
// the column while the curve's residual F = B²X² + A²Y² - A²B² there is
// smaller in size than one column in (that is, while B²((X-1)² + 1) + A²Y² <
// A²B², its midpoint test with a quarter more); when it must move in, it
// moves in along the row instead if that point's residual is strictly
// smaller, and from then on steps a column at a time, moving up a row while
// A²((Y+1)² + 1) + B²X² <= A²B². It stops where the next column would cross
// the vertical axis, so the top point is left out of narrow ellipses: a box
// three pixels wide draws its tip where the curve is at 45 degrees, and one
// or two wide only its middle row or two.
std::vector<Pixel> QuarterSteps(std::int64_t a, std::int64_t b) {
  const auto residual = [&](std::int64_t x, std::int64_t y) {
    return SignOfSum(b * b, x * x, a * a, y * y, a * a, b * b);
  };
  // |F1| < |F2|, as s1·F1 < s2·F2 with s the signs.
  const auto smaller = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const int s1 = residual(x1, y1), s2 = residual(x2, y2);
    if (s1 == 0) return s2 != 0;
    if (s2 == 0) return false;
    return SignOfSum(b * b, s1 * x1 * x1 - s2 * x2 * x2, a * a, s1 * y1 * y1 - s2 * y2 * y2,
                     (s1 - s2) * a * a, b * b) < 0;
  };
  std::vector<Pixel> steps;
  std::int64_t x = a, y = b % 2;
  steps.push_back({x, y});
  bool steep = true;
  while (true) {
    if (steep && y + 2 > b) steep = false;
    if (steep) {
      if (SignOfSum(b * b, (x - 1) * (x - 1) + 1, a * a, (y + 2) * (y + 2), a * a, b * b) < 0) {
        y += 2;
      } else if (smaller(x - 2, y, x - 2, y + 2)) {
        x -= 2;
        steep = false;
      } else {
        x -= 2;
        y += 2;
      }
    } else {
      x -= 2;
      if (x >= 0 && y + 2 <= b &&
          SignOfSum(a * a, (y + 1) * (y + 1) + 1, b * b, x * x, a * a, b * b) <= 0)
        y += 2;
    }
    if (x < 0) break;
    steps.push_back({x, y});
  }
  return steps;
}

// The whole ellipse counterclockwise on screen from the point right of the
// centre, as doubled offsets with y up: the quarters in turn, each mirrored
// as its side needs, each with all of its points. Where two quarters meet on
// an axis of the box, the point they share is held twice, once by each, and
// a box of odd height ends on its first point again; a box one pixel across
// and of odd height is one point held by all four quarters. quarters, when
// given, gets each point's quarter.
std::vector<Pixel> EllipseSteps(std::int64_t a, std::int64_t b,
                                std::vector<std::uint8_t>* quarters = nullptr) {
  const std::vector<Pixel> quarter = QuarterSteps(a, b);
  std::vector<Pixel> out;
  const auto add = [&](std::int64_t x, std::int64_t y, std::uint8_t q) {
    out.push_back({x, y});
    if (quarters != nullptr) quarters->push_back(q);
  };
  for (const Pixel& q : quarter) add(q.X, q.Y, 0);
  for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(-it->X, it->Y, 1);
  for (const Pixel& q : quarter) add(-q.X, -q.Y, 2);
  for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(it->X, -it->Y, 3);
  return out;
}

// The quarter a ray's direction lies in: [0, 90], (90, 180], (180, 270)
// and [270, 360) degrees.
int RayQuarter(std::int64_t rx, std::int64_t ry) {
  if (ry > 0) return rx >= 0 ? 0 : 1;
  if (ry == 0) return rx >= 0 ? 0 : 1;
  return rx < 0 ? 2 : 3;
}

// The pixels a wide pen covers are gathered first and drawn once each, as
// the platform fills one region made of them: a raster operation touches
// every pixel once however the parts overlap.
class CoverMask {
 public:
  explicit CoverMask(const RasterRect& area)
      : Area(area),
        Columns(std::max(0, area.Right - area.Left)),
        Hit(static_cast<std::size_t>(Columns) *
                static_cast<std::size_t>(std::max(0, area.Bottom - area.Top)),
            0) {}
  const RasterRect& Bounds() const { return Area; }
  // Pixels [x0, x1] of row y.
  void Add(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    if (y < Area.Top || y >= Area.Bottom) return;
    x0 = std::max<std::int64_t>(x0, Area.Left);
    x1 = std::min<std::int64_t>(x1, Area.Right - 1);
    std::uint8_t* row =
        Hit.data() + static_cast<std::size_t>(y - Area.Top) * static_cast<std::size_t>(Columns);
    for (std::int64_t x = x0; x <= x1; ++x) row[x - Area.Left] = 1;
  }
  template <typename F>
  void ForEach(F&& visit) const {
    for (int y = Area.Top; y < Area.Bottom; ++y) {
      const std::uint8_t* row =
          Hit.data() + static_cast<std::size_t>(y - Area.Top) * static_cast<std::size_t>(Columns);
      for (int x = Area.Left; x < Area.Right; ++x) {
        if (row[x - Area.Left] != 0) visit(x, y);
      }
    }
  }

 private:
  RasterRect Area;
  int Columns;
  std::vector<std::uint8_t> Hit;
};

// A wide pen's end is a disc: the rows between the pixels of the one-pixel
// ellipse inscribed in the pen's box, [x - w/2, x - w/2 + w) across and down.
// Its rows' first and last columns, relative to the pen's centre pixel.
class Disc {
 public:
  explicit Disc(std::int64_t w)
      : Width(w), Rows(static_cast<std::size_t>(w), {INT64_MAX, INT64_MIN}) {
    const std::int64_t c2 = w - 1 - 2 * (w / 2);  // the centre, doubled, from the centre pixel
    for (const Pixel& p : EllipseSteps(w - 1, w - 1)) {
      const std::int64_t x = (c2 + p.X) / 2, y = (c2 - p.Y) / 2;
      auto& row = Rows[static_cast<std::size_t>(y + w / 2)];
      row.first = std::min(row.first, x);
      row.second = std::max(row.second, x);
    }
  }
  void AddTo(CoverMask& mask, std::int64_t x, std::int64_t y) const {
    // Only the disc's rows that cross the mask: a pen thousands of pixels
    // wide would otherwise cost thousands of rows at every pixel of an arc.
    const std::int64_t top = y - Width / 2;
    const std::int64_t from = std::max<std::int64_t>(0, mask.Bounds().Top - top);
    const std::int64_t to = std::min<std::int64_t>(Width, mask.Bounds().Bottom - top);
    for (std::int64_t k = from; k < to; ++k) {
      const auto& row = Rows[static_cast<std::size_t>(k)];
      if (row.first <= row.second) mask.Add(y - Width / 2 + k, x + row.first, x + row.second);
    }
  }

 private:
  std::int64_t Width;
  std::vector<std::pair<std::int64_t, std::int64_t>> Rows;
};

// Adds the pixels of a convex polygon with integer corners as the platform's
// polygon regions take them: a pixel is in when its top-left corner point is
// inside, counting a left or top edge in and a right or bottom edge out.
void AddPolygon(CoverMask& mask, const RasterRect& area, std::span<const Pixel> corners) {
  std::int64_t top = INT64_MAX, bottom = INT64_MIN;
  for (const Pixel& p : corners) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  top = std::max<std::int64_t>(top, area.Top);
  bottom = std::min<std::int64_t>(bottom, area.Bottom);
  const auto ceilDiv = [](std::int64_t n, std::int64_t d) {  // d > 0
    return n >= 0 ? (n + d - 1) / d : -((-n) / d);
  };
  for (std::int64_t y = top; y < bottom; ++y) {
    std::int64_t left = INT64_MAX, right = INT64_MIN;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      Pixel p = corners[i], q = corners[(i + 1) % corners.size()];
      if (p.Y == q.Y) continue;
      if (p.Y > q.Y) std::swap(p, q);
      if (y < p.Y || y >= q.Y) continue;
      // The first pixel column at or right of the edge's crossing.
      const std::int64_t x = p.X + ceilDiv((q.X - p.X) * (y - p.Y), q.Y - p.Y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left < right) mask.Add(y, left, right - 1);
  }
}

// The band of a wide line between its end discs. It is a parallelogram
// whose corners are the ends moved across the line by whole pixels: the
// pen's width across each axis, w·|dy|/length and w·|dx|/length, is halved
// and rounded (halves up) for the corners on the left of the line, and
// halved after adding one for those on the right, so that a sloping band
// leans a pixel to the right. Level and upright bands are [c - w/2,
// c - w/2 + w) across, as the discs are.
void AddBand(CoverMask& mask, const RasterRect& area, std::int64_t x1, std::int64_t y1,
             std::int64_t x2, std::int64_t y2, std::int64_t w) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  if (dy == 0 && dx != 0) {
    const std::int64_t from = std::max<std::int64_t>(y1 - w / 2, area.Top);
    const std::int64_t to = std::min<std::int64_t>(y1 - w / 2 + w, area.Bottom);
    for (std::int64_t y = from; y < to; ++y) mask.Add(y, std::min(x1, x2), std::max(x1, x2));
  } else if (dx == 0 && dy != 0) {
    const std::int64_t from = std::max<std::int64_t>(std::min(y1, y2), area.Top);
    const std::int64_t to = std::min<std::int64_t>(std::max(y1, y2), area.Bottom - 1);
    for (std::int64_t y = from; y <= to; ++y) mask.Add(y, x1 - w / 2, x1 - w / 2 + w - 1);
  } else if (dx != 0) {
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double acrossX = static_cast<double>(w) * static_cast<double>(std::llabs(dy)) / length;
    const double acrossY = static_cast<double>(w) * static_cast<double>(std::llabs(dx)) / length;
    const auto round = [](double value) {
      return static_cast<std::int64_t>(std::floor(value + 0.5));
    };
    const int slope = (dx > 0) == (dy > 0) ? 1 : -1;
    // The corner offsets on the left (x towards -) and the right of the line.
    const Pixel narrow{-round(acrossX / 2), slope * round(acrossY / 2)};
    const Pixel wide{round((acrossX + 1) / 2), -slope * round((acrossY + 1) / 2)};
    const std::array<Pixel, 4> corners = {{{x1 + narrow.X, y1 + narrow.Y},
                                           {x2 + narrow.X, y2 + narrow.Y},
                                           {x2 + wide.X, y2 + wide.Y},
                                           {x1 + wide.X, y1 + wide.Y}}};
    AddPolygon(mask, area, corners);
  }
}

// The part of the visible rectangle that a wide pen can reach drawing
// through pixels in [x0, x1] x [y0, y1].
RasterRect Reach(const RasterRect& v, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                 std::int64_t y1, std::int64_t w) {
  return {static_cast<int>(std::clamp<std::int64_t>(x0 - w, v.Left, v.Right)),
          static_cast<int>(std::clamp<std::int64_t>(y0 - w, v.Top, v.Bottom)),
          static_cast<int>(std::clamp<std::int64_t>(x1 + w + 1, v.Left, v.Right)),
          static_cast<int>(std::clamp<std::int64_t>(y1 + w + 1, v.Top, v.Bottom))};
}

}  // namespace

// Arc walks the ellipse's points as a line walks its pixels: from the first
// point past the start ray up to the first one past the end ray, each point
// drawn as the walk leaves it, so the last is left out as LineTo leaves out
// its end, and a point held twice (where two quarters meet) is drawn once,
// on leaving its second copy. Both rays are looked for from the turn's
// first point on; an end found at or before the start is met a whole turn
// on, so rays so close that no point lies between them draw nearly the
// whole ellipse.
//
// Whether a point is past a ray goes by quarters first: a ray lies in
// [0, 90], (90, 180], (180, 270) or [270, 360) degrees, and a point in the
// quarter that holds it, so a point of a later quarter is past the ray and
// one of an earlier quarter is not. In the same quarter the point is past
// when its direction is counterclockwise of the ray's, or the same and the
// ray's angle is in [0, 180] degrees. Directions are taken from the box's
// middle pixel: for a side of even length, the pixel right of (below) the
// middle. The points' own directions are then taken half a pixel closer to
// the middle along that side, so that the two pixels either side of the
// middle both lie on its axis, and the four pixels of a box two by two, or
// the middle ones of boxes one or two across, have no direction at all but
// their quarter's.
void RasterContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                        int yEnd) {
  std::int64_t l = left, t = top, r = right, b = bottom;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (Pen.Style == PenStyle::Null || r == l || b == t) return;
  const std::int64_t cx2 = l + r - 1, cy2 = t + b - 1;  // the centre, doubled
  std::vector<std::uint8_t> quarters;
  std::vector<Pixel> steps = EllipseSteps(r - l - 1, b - t - 1, &quarters);
  for (Pixel& p : steps) p = {(cx2 + p.X) / 2, (cy2 - p.Y) / 2};
  const std::size_t turn = steps.size();
  const bool evenWidth = (r - l) % 2 == 0, evenHeight = (b - t) % 2 == 0;
  const std::int64_t ox2 = cx2 + (evenWidth ? 1 : 0), oy2 = cy2 + (evenHeight ? 1 : 0);
  // The first point of the turn past a ray given from (ox2, oy2), doubled;
  // turn when none is.
  const auto firstPast = [&](std::int64_t rx, std::int64_t ry) {
    const int rayQuarter = RayQuarter(rx, ry);
    std::size_t k = 0;
    for (; k < turn; ++k) {
      if (quarters[k] != rayQuarter) {
        if (quarters[k] > rayQuarter) break;
        continue;
      }
      const Pixel& p = steps[k];
      std::int64_t px = 2 * p.X - cx2, py = cy2 - 2 * p.Y;
      if (evenWidth) px -= px > 0 ? 1 : -1;
      if (evenHeight) py -= py > 0 ? 1 : -1;
      const int c = SignOfSum(rx, py, 0, 0, ry, px);  // r × p
      if (c > 0 || (c == 0 && ry >= 0)) break;
    }
    return k;
  };
  const std::size_t first =
      firstPast(2 * std::int64_t{xStart} - ox2, oy2 - 2 * std::int64_t{yStart});
  std::size_t stop = firstPast(2 * std::int64_t{xEnd} - ox2, oy2 - 2 * std::int64_t{yEnd});
  if (stop <= first) stop += turn;
  const auto at = [&](std::size_t k) -> const Pixel& { return steps[k % turn]; };
  const auto moves = [&](std::size_t k) {
    const Pixel &p = at(k), &q = at(k + 1);
    return p.X != q.X || p.Y != q.Y;
  };
  const std::uint32_t pen = PenValue(Pen.Color);
  const RasterRect v = Visible();
  // A wide pen joins the run's points, the one a thin pen leaves out
  // included, as wide lines do: a disc at each point and bands between
  // them, each pixel drawn once. A run of a single point draws nothing; one
  // point held twice draws its disc.
  if (Pen.Width > 1) {
    const std::int64_t w = Pen.Width;
    const RasterRect box = Reach(v, l, t, r - 1, b - 1, w);
    if (box.Left >= box.Right || box.Top >= box.Bottom || stop <= first + 1) return;
    CoverMask mask(box);
    const Disc disc(w);
    const auto near = [&](const Pixel& p) {
      return p.X >= box.Left - w && p.X < box.Right + w && p.Y >= box.Top - w &&
             p.Y < box.Bottom + w;
    };
    const std::size_t last = stop - 1;
    for (std::size_t k = first; k <= last; ++k) {
      const Pixel& p = at(k);
      if (!near(p)) continue;
      disc.AddTo(mask, p.X, p.Y);
      if (k > first) {
        const Pixel& q = at(k - 1);
        AddBand(mask, box, q.X, q.Y, p.X, p.Y, w);
      }
      if (k < last) {
        const Pixel& q = at(k + 1);
        if (!near(q)) AddBand(mask, box, p.X, p.Y, q.X, q.Y, w);
      }
    }
    mask.ForEach([&](int x, int y) { Plot(x, y, pen); });
    return;
  }
  // A styled pen's dashes run along the pixels drawn, from the run's first.
  const bool opaque = BkMode_ == BackgroundMode::Opaque;
  const std::uint32_t gap = GapValue(Pen.Color);
  std::int64_t drawn = 0;
  for (std::size_t k = first; k + 1 < stop; ++k) {
    if (!moves(k)) continue;
    const auto [x, y] = at(k);
    const bool dash = OnDash(Pen.Style, drawn++);
    if (x < v.Left || x >= v.Right || y < v.Top || y >= v.Bottom) continue;
    if (dash) {
      Plot(static_cast<int>(x), static_cast<int>(y), pen);
    } else if (opaque) {
      Plot(static_cast<int>(x), static_cast<int>(y), gap);
    }
  }
}

// A wide pen draws a line as a disc at each end and a band between them.
void RasterContext::WideLine(int x1, int y1, int x2, int y2) {
  const std::int64_t w = Pen.Width;
  const RasterRect box =
      Reach(Visible(), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), w);
  if (box.Left >= box.Right || box.Top >= box.Bottom) return;
  CoverMask mask(box);
  const Disc disc(w);
  disc.AddTo(mask, x1, y1);
  disc.AddTo(mask, x2, y2);
  AddBand(mask, box, x1, y1, x2, y2, w);
  const std::uint32_t pen = PenValue(Pen.Color);
  mask.ForEach([&](int x, int y) { Plot(x, y, pen); });
}

}  // namespace kanvo::core
