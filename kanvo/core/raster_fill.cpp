// Brushes, rectangles and flood fills.
#include <algorithm>
#include <vector>

#include "kanvo/core/raster.h"
#include "kanvo/core/raster_internal.h"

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

// Writes one value into pixels [left, right) of row y: whole bytes or words
// where the depth allows, pixel by pixel otherwise.
void FillRun(RasterSurface& surface, int y, int left, int right, std::uint32_t value) {
  if (left >= right) return;
  switch (surface.BitsPerPixel()) {
    case 8: {
      std::uint8_t* row = surface.Row(y);
      std::fill(row + left, row + right, static_cast<std::uint8_t>(value));
      break;
    }
    case 32: {
      std::uint32_t* row = surface.WordRow(y);
      std::fill(row + left, row + right, value);
      break;
    }
    default:
      for (int x = left; x < right; ++x) surface.SetValue(x, y, value);
      break;
  }
}

struct FloodRun {
  int Y, Left, Right;  // both ends included
};

// Finds the region a flood fill covers, as runs of pixels: those reachable
// from the seed through left, right, up and down steps without crossing a
// pixel of the value stop. A pixel is taken when its mark becomes stamp.
// Compiled once per depth, so the pixel reads inline in its inner loops.
template <int Bits>
void FindFloodRegion(const RasterSurface& surface, std::vector<std::uint32_t>& marks,
                     std::uint32_t stamp, const RasterRect& v, int x, int y, std::uint32_t stop,
                     std::vector<FloodRun>& runs) {
  const auto width = static_cast<std::size_t>(surface.Width());
  const auto markRow = [&](int py) { return marks.data() + width * static_cast<std::size_t>(py); };
  // A seed remembers the run it was found from (its row and extent), whose
  // pixels need no second look from the seed's own run.
  struct Seed {
    int X, Y, FromY, FromLeft, FromRight;
  };
  std::vector<Seed> seeds{{x, y, y, 1, 0}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    const int sy = seed.Y;
    const std::uint8_t* const row = surface.Row(sy);
    std::uint32_t* const rowMarks = markRow(sy);
    const auto open = [&](int px) {
      return rowMarks[px] != stamp && ReadPixel<Bits>(row, px) != stop;
    };
    if (!open(seed.X)) continue;
    int l = seed.X, r = seed.X;
    while (l > v.Left && open(l - 1)) --l;
    while (r + 1 < v.Right && open(r + 1)) ++r;
    std::fill(rowMarks + l, rowMarks + r + 1, stamp);
    runs.push_back({sy, l, r});
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < v.Top || ny >= v.Bottom) continue;
      const std::uint8_t* const next = surface.Row(ny);
      const std::uint32_t* const nextMarks = markRow(ny);
      // One seed for each stretch of open pixels next to the run, leaving out
      // the run this one was found from: it is marked already.
      const bool back = ny == seed.FromY;
      bool before = false;
      for (int px = l; px <= r; ++px) {
        if (back && px >= seed.FromLeft && px <= seed.FromRight) {
          px = seed.FromRight;
          before = false;
          continue;
        }
        const bool here = nextMarks[px] != stamp && ReadPixel<Bits>(next, px) != stop;
        if (here && !before) seeds.push_back({px, ny, sy, l, r});
        before = here;
      }
    }
  }
}

}  // namespace

// The brush over the 8 x 8 cell it repeats in, worked out once per fill: the
// colour lookups behind a value cost far more than writing the pixels. Cells
// are counted from the surface's top-left corner; paint is false where the
// brush leaves the pixel alone (hollow, or a hatch gap with a transparent
// background).
RasterContext::BrushCell RasterContext::MakeBrushCell() const {
  BrushCell cell;
  const bool colored = Brush.Kind == BrushSolid || Brush.Kind == BrushHatched;
  const std::uint32_t fore = colored ? PenValue(Brush.Color) : 0;
  const std::uint32_t gap = Brush.Kind == BrushHatched ? GapValue(Brush.Color) : 0;
  const std::array<std::uint32_t, 64> pattern =
      Brush.Kind == BrushPattern ? PatternValues() : std::array<std::uint32_t, 64>{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int i = y * 8 + x;
      switch (Brush.Kind) {
        case BrushSolid:
          cell.Value[i] = fore;
          cell.Paint[i] = true;
          break;
        case BrushHatched: {
          const bool line = OnHatch(Brush.Hatch, x, y);
          cell.Value[i] = line ? fore : gap;
          cell.Paint[i] = line || BkMode_ == BkOpaque;
          break;
        }
        case BrushPattern:
          cell.Value[i] = pattern[i];
          cell.Paint[i] = true;
          break;
        default:
          cell.Value[i] = 0;
          cell.Paint[i] = false;
          break;
      }
    }
    bool solid = true;
    for (int x = 0; x < 8; ++x) {
      solid = solid && cell.Paint[y * 8 + x] && cell.Value[y * 8 + x] == cell.Value[y * 8];
    }
    cell.RowSolid[y] = solid;
  }
  return cell;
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
  const BrushCell cell = MakeBrushCell();
  for (auto y = static_cast<int>(top); y < bottom; ++y) {
    const int row = (y & 7) * 8;
    if (cell.RowSolid[y & 7]) {
      FillRun(Surface, y, static_cast<int>(left), static_cast<int>(right), cell.Value[row]);
      continue;
    }
    for (auto x = static_cast<int>(left); x < right; ++x) {
      if (cell.Paint[row + (x & 7)]) Surface.SetValue(x, y, cell.Value[row + (x & 7)]);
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
  FloodMarks.resize(static_cast<std::size_t>(Surface.Width()) *
                    static_cast<std::size_t>(Surface.Height()));
  if (++FloodStamp == 0) {
    std::fill(FloodMarks.begin(), FloodMarks.end(), 0);
    FloodStamp = 1;
  }
  std::vector<FloodRun> runs;
  switch (Surface.BitsPerPixel()) {
    case 1: FindFloodRegion<1>(Surface, FloodMarks, FloodStamp, v, x, y, stop, runs); break;
    case 4: FindFloodRegion<4>(Surface, FloodMarks, FloodStamp, v, x, y, stop, runs); break;
    case 8: FindFloodRegion<8>(Surface, FloodMarks, FloodStamp, v, x, y, stop, runs); break;
    default: FindFloodRegion<32>(Surface, FloodMarks, FloodStamp, v, x, y, stop, runs); break;
  }
  // Unlike FillRect, the fill goes through the raster operation.
  const BrushCell cell = MakeBrushCell();
  for (const FloodRun& run : runs) {
    const int row = (run.Y & 7) * 8;
    if (Rop == RopCopyPen && cell.RowSolid[run.Y & 7]) {  // the brush as it is
      FillRun(Surface, run.Y, run.Left, run.Right + 1, cell.Value[row]);
      continue;
    }
    for (int px = run.Left; px <= run.Right; ++px) {
      if (cell.Paint[row + (px & 7)]) Plot(px, run.Y, cell.Value[row + (px & 7)]);
    }
  }
  return true;
}

}  // namespace kanvo::core
