// Arcs, and the round wide pen whose ends are discs.
#include <algorithm>
#include <cmath>
#include <cstdint>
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
int SignOfSum(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s, std::int64_t t, std::int64_t u) {
  struct Wide {
    std::int64_t High;  // the value is High * 2^32 + Low, Low in [0, 2^32)
    std::int64_t Low;
  };
  const auto product = [](std::int64_t a, std::int64_t b) {
    const bool negative = (a < 0) != (b < 0);
    const auto ua = static_cast<std::uint64_t>(a < 0 ? -a : a), ub = static_cast<std::uint64_t>(b < 0 ? -b : b);
    const std::uint64_t aLow = ua & 0xFFFFFFFFu, aHigh = ua >> 32;
    // ub < 2^40, so aHigh * ub and aLow * ub's high part fit in 64 bits.
    const std::uint64_t low = aLow * (ub & 0xFFFFFFFFu);
    const std::uint64_t middle = aLow * (ub >> 32) + aHigh * (ub & 0xFFFFFFFFu) + (low >> 32);
    const std::uint64_t high = aHigh * (ub >> 32);
    Wide w{static_cast<std::int64_t>(middle + (high << 32)), static_cast<std::int64_t>(low & 0xFFFFFFFFu)};
    if (negative) w = {-w.High - (w.Low != 0 ? 1 : 0), w.Low != 0 ? (std::int64_t{1} << 32) - w.Low : 0};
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
      if (x >= 0 && y + 2 <= b && SignOfSum(a * a, (y + 1) * (y + 1) + 1, b * b, x * x, a * a, b * b) <= 0) y += 2;
    }
    if (x < 0) break;
    steps.push_back({x, y});
  }
  return steps;
}

// The ring of a wide pen's end disc, inscribed in [left, right) x [top,
// bottom). Each
// quadrant steps one pixel at a time along its longer axis, the other
// coordinate rounded from the true curve; coordinates are doubled so that
// boxes of even size, whose centre lies between pixels, stay integral.
std::vector<Pixel> DiscRing(std::int64_t left, std::int64_t top, std::int64_t right,
                                 std::int64_t bottom) {
  const std::int64_t w = right - left - 1, h = bottom - top - 1;  // doubled radii
  std::vector<Pixel> quadrant;  // offsets, doubled, from x = radius up to y = radius
  if (w < 0 || h < 0) return {};
  const long double a = w / 2.0L, b = h / 2.0L;
  // Region where the curve is steeper than 45 degrees: step along y.
  const std::int64_t yParity = h % 2, xParity = w % 2;
  std::vector<Pixel> steep, flat;
  for (std::int64_t y2 = yParity; y2 <= h; y2 += 2) {
    const long double y = y2 / 2.0L;
    const long double x = b == 0 ? a : a * std::sqrt(std::max(0.0L, 1.0L - (y * y) / (b * b)));
    // slope check: |dy/dx| = (b^2 x) / (a^2 y) > 1 means steep
    if (y > 0 && b * b * x <= a * a * y) break;
    std::int64_t x2 = static_cast<std::int64_t>(std::floor((x - xParity / 2.0L) + 0.5L)) * 2 + xParity;
    steep.push_back({x2, y2});
  }
  for (std::int64_t x2 = xParity; x2 <= w; x2 += 2) {
    const long double x = x2 / 2.0L;
    const long double y = a == 0 ? b : b * std::sqrt(std::max(0.0L, 1.0L - (x * x) / (a * a)));
    if (x > 0 && a * a * y <= b * b * x) break;
    std::int64_t yy = static_cast<std::int64_t>(std::floor((y - yParity / 2.0L) + 0.5L)) * 2 + yParity;
    flat.push_back({x2, yy});
  }
  quadrant = steep;
  for (auto it = flat.rbegin(); it != flat.rend(); ++it) {
    if (quadrant.empty() || quadrant.back().X != it->X || quadrant.back().Y != it->Y) quadrant.push_back(*it);
  }
  // Centre doubled: left + right - 1.
  const std::int64_t cx2 = left + right - 1, cy2 = top + bottom - 1;
  std::vector<Pixel> out;
  const auto add = [&](std::int64_t dx2, std::int64_t dy2) {
    const Pixel p{(cx2 + dx2) / 2, (cy2 - dy2) / 2};
    if (out.empty() || out.back().X != p.X || out.back().Y != p.Y) out.push_back(p);
  };
  for (const Pixel& q : quadrant) add(q.X, q.Y);
  for (auto it = quadrant.rbegin(); it != quadrant.rend(); ++it) add(-it->X, it->Y);
  for (const Pixel& q : quadrant) add(-q.X, -q.Y);
  for (auto it = quadrant.rbegin(); it != quadrant.rend(); ++it) add(it->X, -it->Y);
  if (out.size() > 1 && out.front().X == out.back().X && out.front().Y == out.back().Y) out.pop_back();
  return out;
}


// The whole ellipse counterclockwise on screen from the point right of the
// centre, as doubled offsets with y up: the quarters in turn, each mirrored
// as its side needs, a point equal to the one before it left out. A box of
// odd height ends on its first point again, and that closing point stays: a
// closed arc that starts exactly there draws every pixel.
std::vector<Pixel> EllipseSteps(std::int64_t a, std::int64_t b) {
  const std::vector<Pixel> quarter = QuarterSteps(a, b);
  std::vector<Pixel> out;
  const auto add = [&](std::int64_t x, std::int64_t y) {
    if (out.empty() || out.back().X != x || out.back().Y != y) out.push_back({x, y});
  };
  for (const Pixel& q : quarter) add(q.X, q.Y);
  for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(-it->X, it->Y);
  for (const Pixel& q : quarter) add(-q.X, -q.Y);
  for (auto it = quarter.rbegin(); it != quarter.rend(); ++it) add(it->X, -it->Y);
  return out;
}

// Compares the directions of p and r by their angles counterclockwise from
// angle 0 in [0, 360): -1, 0 or 1 as p's is smaller, the same or larger.
int CompareAngle(std::int64_t px, std::int64_t py, std::int64_t rx, std::int64_t ry) {
  const auto half = [](std::int64_t x, std::int64_t y) { return y > 0 || (y == 0 && x >= 0) ? 0 : 1; };
  const int hp = half(px, py), hr = half(rx, ry);
  if (hp != hr) return hp < hr ? -1 : 1;
  return SignOfSum(rx, py, 0, 0, ry, px);  // within a half turn, r × p
}

}  // namespace

// Arc draws the pixels of the ellipse whose directions from its centre lie
// from the start ray counterclockwise up to the end ray (a whole turn when
// the two are the same), then leaves out the last of them, as LineTo leaves
// out its end. A pixel exactly on a ray counts as past it when the ray's
// angle is in [0, 180] degrees and short of it otherwise; an end ray at angle
// 0 is met at 360 degrees, where an odd box's closing point falls short of it.
void RasterContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                        int yEnd) {
  std::int64_t l = left, t = top, r = right, b = bottom;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (Pen.Style == PenNull || r == l || b == t) return;
  const std::int64_t cx2 = l + r - 1, cy2 = t + b - 1;  // the centre, doubled
  // Pixel positions, one turn of distinct ones: an odd box's closing point
  // is its first one again, a turn later.
  std::vector<Pixel> steps = EllipseSteps(r - l - 1, b - t - 1);
  for (Pixel& p : steps) p = {(cx2 + p.X) / 2, (cy2 - p.Y) / 2};
  if (steps.size() < 2) return;  // a single point is the arc's own end
  const bool closes = steps.front().X == steps.back().X && steps.front().Y == steps.back().Y;
  const std::size_t turn = closes ? steps.size() - 1 : steps.size();
  struct Ray {
    std::int64_t X, Y;  // doubled, y up
    std::size_t Turn;  // 1 when met only after a whole turn
  };
  Ray start{2 * std::int64_t{xStart} - cx2, cy2 - 2 * std::int64_t{yStart}, 0};
  Ray end{2 * std::int64_t{xEnd} - cx2, cy2 - 2 * std::int64_t{yEnd}, 0};
  if (CompareAngle(end.X, end.Y, start.X, start.Y) <= 0) end.Turn = 1;
  // Whether step k, counted on over turns, lies past the ray.
  const auto past = [&](std::size_t k, const Ray& ray) {
    if (k / turn != ray.Turn) return k / turn > ray.Turn;
    const Pixel& p = steps[k % turn];
    const std::int64_t px = 2 * p.X - cx2, py = cy2 - 2 * p.Y;
    // The centre pixel of a box one pixel high or wide has no direction; it
    // counts as past every ray, as a box three wide and one high shows: its
    // centre is drawn twice by a whole turn.
    if (px == 0 && py == 0) return true;
    const int c = CompareAngle(px, py, ray.X, ray.Y);
    if (c != 0) return c > 0;
    const bool atZero = ray.Y == 0 && ray.X >= 0;
    return atZero ? ray.Turn == 0 : ray.Y >= 0;
  };
  std::size_t first = 0;
  while (first < turn && !past(first, start)) ++first;
  std::size_t stop = first;
  while (stop < first + 2 * turn && !past(stop, end)) ++stop;
  const std::uint32_t pen = PenValue(Pen.Color);
  const RasterRect v = Visible();
  for (std::size_t k = first; k + 1 < stop; ++k) {
    const auto [x, y] = steps[k % turn];
    if (x >= v.Left && x < v.Right && y >= v.Top && y < v.Bottom) Plot(static_cast<int>(x), static_cast<int>(y), pen);
  }
}

// A wide round pen: a band as wide as the pen along the line, and a disc of
// the pen's width at each end.
void RasterContext::WideLine(int x1, int y1, int x2, int y2) {
  const std::int64_t w = Pen.Width;
  const std::uint32_t pen = PenValue(Pen.Color);
  const RasterRect v = Visible();
  std::vector<std::uint8_t> hit;
  const std::int64_t minX = std::max<std::int64_t>(v.Left, std::min(x1, x2) - w);
  const std::int64_t maxX = std::min<std::int64_t>(v.Right, std::max(x1, x2) + w + 1);
  const std::int64_t minY = std::max<std::int64_t>(v.Top, std::min(y1, y2) - w);
  const std::int64_t maxY = std::min<std::int64_t>(v.Bottom, std::max(y1, y2) + w + 1);
  if (minX >= maxX || minY >= maxY) return;
  const std::int64_t spanW = maxX - minX;
  hit.assign(static_cast<std::size_t>(spanW * (maxY - minY)), 0);
  const auto mark = [&](std::int64_t x, std::int64_t y) {
    if (x >= minX && x < maxX && y >= minY && y < maxY) hit[static_cast<std::size_t>((y - minY) * spanW + (x - minX))] = 1;
  };
  // Discs: rows filled between the ellipse's pixels.
  for (const auto& [cx, cy] : {std::pair<std::int64_t, std::int64_t>{x1, y1}, {x2, y2}}) {
    const std::int64_t l = cx - w / 2, t = cy - w / 2;
    const std::vector<Pixel> ring = DiscRing(l, t, l + w, t + w);
    std::vector<std::pair<std::int64_t, std::int64_t>> rows(static_cast<std::size_t>(w), {INT64_MAX, INT64_MIN});
    for (const Pixel& p : ring) {
      auto& row = rows[static_cast<std::size_t>(p.Y - t)];
      row.first = std::min(row.first, p.X);
      row.second = std::max(row.second, p.X);
    }
    for (std::int64_t k = 0; k < w; ++k) {
      const auto& row = rows[static_cast<std::size_t>(k)];
      for (std::int64_t x = std::max(row.first, minX); x <= std::min(row.second, maxX - 1); ++x) mark(x, t + k);
    }
  }
  // Band: pixel centres within half the width of the segment, between its ends.
  const long double dx = x2 - x1, dy = y2 - y1, length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    for (std::int64_t y = minY; y < maxY; ++y) {
      for (std::int64_t x = minX; x < maxX; ++x) {
        const long double px = x - x1, py = y - y1;
        const long double along = (px * dx + py * dy) / length;
        const long double across = (px * dy - py * dx) / length;
        if (along >= 0 && along <= length && across >= -w / 2.0L && across < w / 2.0L) mark(x, y);
      }
    }
  }
  for (std::int64_t y = minY; y < maxY; ++y) {
    for (std::int64_t x = minX; x < maxX; ++x) {
      if (hit[static_cast<std::size_t>((y - minY) * spanW + (x - minX))] != 0) Plot(static_cast<int>(x), static_cast<int>(y), pen);
    }
  }
}

}  // namespace kanvo::core
