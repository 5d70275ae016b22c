// Brushes, rectangles and flood fills.
#include <algorithm>
#include <vector>

#include "kanvo/core/raster.h"

namespace kanvo::core {
namespace {

// Whether the hatch line passes through pixel (x, y) of the 8 x 8 cell,
// counted from the surface's top-left corner.
bool OnHatch(int hatch, int x, int y) {
  switch (hatch) {
    case HatchHorizontal: return y == 3;
    case HatchVertical: return x == 4;
    case HatchForwardDiagonal: return x == y;
    case HatchBackwardDiagonal: return x + y == 7;
    case HatchCross: return y == 3 || x == 4;
    case HatchDiagonalCross: return x == y || x + y == 7;
    default: return false;
  }
}

}  // namespace

// The brush's value at a pixel; paint is false where the brush leaves the
// pixel alone (hollow, or a hatch gap with a transparent background).
std::uint32_t RasterContext::BrushValueAt(int x, int y, bool& paint) const {
  paint = true;
  switch (Brush.Kind) {
    case BrushSolid: return PenValue(Brush.Color);
    case BrushHatched:
      if (OnHatch(Brush.Hatch, x & 7, y & 7)) return PenValue(Brush.Color);
      paint = BkMode_ == BkOpaque;
      return GapValue(Brush.Color);
    case BrushPattern: return Brush.Pattern[(y & 7) * 8 + (x & 7)];
    default: paint = false; return 0;
  }
}

// A rectangle given right to left (or bottom to top) is turned round so
// that its given left column (top row) is the one left out.
void RasterContext::FillRect(const RasterRect& rect) {
  std::int64_t left = rect.Left, right = rect.Right, top = rect.Top, bottom = rect.Bottom;
  if (left > right) {
    std::swap(left, right);
    ++left;
    ++right;
  }
  if (top > bottom) {
    std::swap(top, bottom);
    ++top;
    ++bottom;
  }
  const RasterRect v = Visible();
  left = std::max<std::int64_t>(left, v.Left);
  right = std::min<std::int64_t>(right, v.Right);
  top = std::max<std::int64_t>(top, v.Top);
  bottom = std::min<std::int64_t>(bottom, v.Bottom);
  for (auto y = static_cast<int>(top); y < bottom; ++y) {
    for (auto x = static_cast<int>(left); x < right; ++x) {
      bool paint = false;
      const std::uint32_t value = BrushValueAt(x, y, paint);
      if (paint) Surface.SetValue(x, y, value);
    }
  }
}

bool RasterContext::ExtFloodFill(int x, int y, std::uint32_t border) {
  const RasterRect v = Visible();
  if (x < v.Left || x >= v.Right || y < v.Top || y >= v.Bottom) return false;
  const std::uint32_t stop = PixelValue(border);
  if (Surface.Value(x, y) == stop) return false;
  // Mark the region first, then paint it: the brush may hold the border's
  // colour, and painting while searching would change what is searched.
  const int w = v.Right - v.Left, h = v.Bottom - v.Top;
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  const auto at = [&](int px, int py) -> std::uint8_t& {
    return marked[static_cast<std::size_t>(py - v.Top) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(px - v.Left)];
  };
  const auto open = [&](int px, int py) { return at(px, py) == 0 && Surface.Value(px, py) != stop; };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > v.Left && open(l - 1, sy)) --l;
    while (r + 1 < v.Right && open(r + 1, sy)) ++r;
    for (int px = l; px <= r; ++px) at(px, sy) = 1;
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < v.Top || ny >= v.Bottom) continue;
      for (int px = l; px <= r; ++px) {
        if (open(px, ny) && (px == l || !open(px - 1, ny))) seeds.emplace_back(px, ny);
      }
    }
  }
  // Unlike FillRect, the fill goes through the raster operation.
  for (int py = v.Top; py < v.Bottom; ++py) {
    for (int px = v.Left; px < v.Right; ++px) {
      if (at(px, py) == 0) continue;
      bool paint = false;
      const std::uint32_t value = BrushValueAt(px, py, paint);
      if (paint) Plot(px, py, value);
    }
  }
  return true;
}

}  // namespace kanvo::core
