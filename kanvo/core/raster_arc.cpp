// Arcs, and the round wide pen whose ends are discs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kanvo/core/raster.h"
#include "kanvo/core/raster_internal.h"

namespace kanvo::core {
namespace {

struct Pixel {
  std::int64_t X, Y;
};

// The pixels of the ellipse inscribed in [left, right) x [top, bottom),
// counterclockwise on screen from the point right of the centre. Each
// quadrant steps one pixel at a time along its longer axis, the other
// coordinate rounded from the true curve; coordinates are doubled so that
// boxes of even size, whose centre lies between pixels, stay integral.
std::vector<Pixel> EllipsePixels(std::int64_t left, std::int64_t top, std::int64_t right,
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

}  // namespace

void RasterContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                        int yEnd) {
  std::int64_t l = left, t = top, r = right, b = bottom;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (Pen.Style == PenNull) return;
  const std::vector<Pixel> points = EllipsePixels(l, t, r, b);
  if (points.empty()) return;
  const long double cx = (l + r - 1) / 2.0L, cy = (t + b - 1) / 2.0L;
  const auto angleOf = [&](long double x, long double y) {
    long double a = std::atan2(-(y - cy) * (r - l), (x - cx) * (b - t));
    if (a < 0) a += 2 * 3.14159265358979323846L;
    return a;
  };
  const long double start = angleOf(xStart, yStart), end = angleOf(xEnd, yEnd);
  const auto indexOf = [&](long double angle) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (angleOf(static_cast<long double>(points[i].X), static_cast<long double>(points[i].Y)) <= angle) best = i;
    }
    return best;
  };
  const std::size_t n = points.size();
  const std::size_t from = indexOf(start), to = indexOf(end);
  std::size_t count = (to + n - from) % n;
  if (count == 0) count = n - 1;
  const std::uint32_t pen = PenValue(Pen.Color);
  const RasterRect v = Visible();
  for (std::size_t k = 0; k < count; ++k) {
    const Pixel& p = points[(from + k) % n];
    if (p.X >= v.Left && p.X < v.Right && p.Y >= v.Top && p.Y < v.Bottom) {
      Plot(static_cast<int>(p.X), static_cast<int>(p.Y), pen);
    }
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
    const std::vector<Pixel> ring = EllipsePixels(l, t, l + w, t + w);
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
