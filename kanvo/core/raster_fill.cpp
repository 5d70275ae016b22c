// Brushes, rectangles and flood fills.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kanvo/core/raster.h"
#include "kanvo/core/raster_internal.h"

namespace kanvo::core {
namespace {

// Whether the hatch line passes through pixel (x, y) of the 8 x 8 cell,
// counted from the surface's top-left corner.
bool OnHatch(HatchStyle hatch, int x, int y) {
  switch (hatch) {
    case HatchStyle::Horizontal: return y == 3;
    case HatchStyle::Vertical: return x == 4;
    case HatchStyle::ForwardDiagonal: return x == y;
    case HatchStyle::BackwardDiagonal: return x + y == 7;
    case HatchStyle::Cross: return y == 3 || x == 4;
    case HatchStyle::DiagonalCross: return x == y || x + y == 7;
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

// Searches of one row of pixels for a value, compiled per depth. Rows of
// 8 bits are searched several pixels a step: through the C library's memchr
// for the value, a machine word at a time otherwise.
using Word = std::uintptr_t;
constexpr Word ByteOnes = ~Word{0} / 0xFF;  // 0x01 in every byte
constexpr Word ByteHighs = ByteOnes * 0x80;
constexpr Word ByteLows = ByteOnes * 0x7F;
constexpr int WordBytes = sizeof(Word);

// 0x80 in each byte of v that is zero and nothing elsewhere: no carry crosses
// a byte, so unlike the usual quicker test this one is exact in every byte,
// as a search from the high end needs.
constexpr Word ZeroBytes(Word v) { return ~(((v & ByteLows) + ByteLows) | v) & ByteHighs; }

// The first x in [from, to) whose pixel is the value (Equal) or is not; to
// when there is none.
template <int Bits, bool Equal>
int FindForward(const std::uint8_t* row, int from, int to, std::uint32_t value) {
  int x = from;
  if constexpr (Bits == 8 && Equal) {
    if (from >= to) return to;
    const void* at =
        std::memchr(row + from, static_cast<int>(value), static_cast<std::size_t>(to - from));
    return at == nullptr ? to : static_cast<int>(static_cast<const std::uint8_t*>(at) - row);
  } else if constexpr (Bits == 8) {
    const Word pattern = ByteOnes * value;
    for (; to - x >= WordBytes; x += WordBytes) {
      Word w;
      std::memcpy(&w, row + x, sizeof w);
      const Word hits = ZeroBytes(w ^ pattern) ^ ByteHighs;
      if (hits != 0) return x + std::countr_zero(hits) / 8;
    }
  }
  for (; x < to; ++x) {
    if ((ReadPixel<Bits>(row, x) == value) == Equal) return x;
  }
  return to;
}

// The last x in [to, from] whose pixel is the value; to - 1 when there is none.
template <int Bits>
int FindBackward(const std::uint8_t* row, int from, int to, std::uint32_t value) {
  int x = from;
  if constexpr (Bits == 8) {
    const Word pattern = ByteOnes * value;
    for (; x - to + 1 >= WordBytes; x -= WordBytes) {
      Word w;
      std::memcpy(&w, row + x - (WordBytes - 1), sizeof w);
      const Word hits = ZeroBytes(w ^ pattern);
      if (hits != 0) return x - (WordBytes - 1) + (std::bit_width(hits) - 1) / 8;
    }
  }
  for (; x >= to; --x) {
    if (ReadPixel<Bits>(row, x) == value) return x;
  }
  return to - 1;
}

// Row y's marks, cleared when the current fill first reaches the row.
std::uint64_t* MarkRow(FloodMemory& memory, int y) {
  std::uint64_t* const row = memory.Marks.data() + memory.MarkWords * static_cast<std::size_t>(y);
  std::uint32_t& stamp = memory.RowStamps[static_cast<std::size_t>(y)];
  if (stamp != memory.Stamp) {
    std::fill(row, row + memory.MarkWords, 0);
    stamp = memory.Stamp;
  }
  return row;
}

bool Marked(const std::uint64_t* row, int x) { return ((row[x >> 6] >> (x & 63)) & 1) != 0; }

// Marks pixels [left, right].
void Mark(std::uint64_t* row, int left, int right) {
  const int first = left >> 6, last = right >> 6;
  const std::uint64_t from = ~std::uint64_t{0} << (left & 63);
  const std::uint64_t upTo = ~std::uint64_t{0} >> (63 - (right & 63));
  if (first == last) {
    row[first] |= from & upTo;
    return;
  }
  row[first] |= from;
  std::fill(row + first + 1, row + last, ~std::uint64_t{0});
  row[last] |= upTo;
}

// The first x in [from, to) that is not marked; to when every one is.
int FirstUnmarked(const std::uint64_t* row, int from, int to) {
  if (from >= to) return to;
  int i = from >> 6;
  const int last = (to - 1) >> 6;
  std::uint64_t open = ~row[i] & (~std::uint64_t{0} << (from & 63));
  while (open == 0) {
    if (++i > last) return to;
    open = ~row[i];
  }
  return std::min(to, i * 64 + std::countr_zero(open));
}

// Fills the region a flood fill covers: the pixels reachable from the seed
// through left, right, up and down steps without crossing a pixel of the
// value stop. The region is searched a run at a time, a run being all the
// pixels of a row between two stop pixels (or the edges of v); each run is
// marked and painted as it is found, then the rows above and below it are
// searched for the runs that touch it.
//
// Painting while searching is safe whatever the brush, even one that paints
// stop: a run is marked and painted whole, so a pixel not yet marked still
// holds its value from before the fill, and a pixel next to it in its row
// that holds stop held it before the fill too. Marked runs are skipped by
// their marks, 64 pixels a step.
template <int Bits, class Paint>
void FloodRegion(RasterSurface& surface, FloodMemory& memory, const RasterRect& v, int x, int y,
                 std::uint32_t stop, Paint&& paint) {
  const auto take = [&](int ty, int left, int right) {
    Mark(MarkRow(memory, ty), left, right);
    paint(ty, left, right);
    memory.Pending.push_back({ty, left, right});
  };
  {
    const std::uint8_t* const row = surface.Row(y);
    take(y, FindBackward<Bits>(row, x - 1, v.Left, stop) + 1,
         FindForward<Bits, true>(row, x + 1, v.Right, stop) - 1);
  }
  while (!memory.Pending.empty()) {
    const FloodMemory::Run run = memory.Pending.back();
    memory.Pending.pop_back();
    for (const int ny : {run.Y - 1, run.Y + 1}) {
      if (ny < v.Top || ny >= v.Bottom) continue;
      const std::uint8_t* const row = surface.Row(ny);
      const std::uint64_t* const marks = MarkRow(memory, ny);
      int px = run.Left;
      while (px <= run.Right) {
        px = FindForward<Bits, false>(row, px, run.Right + 1, stop);
        if (px > run.Right) break;
        if (Marked(marks, px)) {
          px = FirstUnmarked(marks, px, v.Right);
          continue;
        }
        // Only a run found at the first pixel can reach further left: any
        // later one starts just after a stop pixel.
        const int left = px == run.Left ? FindBackward<Bits>(row, px - 1, v.Left, stop) + 1 : px;
        const int right = FindForward<Bits, true>(row, px + 1, v.Right, stop) - 1;
        take(ny, left, right);
        px = right + 2;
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
  const bool colored = Brush.Kind == BrushStyle::Solid || Brush.Kind == BrushStyle::Hatched;
  const std::uint32_t fore = colored ? PenValue(Brush.Color) : 0;
  const std::uint32_t gap = Brush.Kind == BrushStyle::Hatched ? GapValue(Brush.Color) : 0;
  const std::array<std::uint32_t, 64> pattern =
      Brush.Kind == BrushStyle::Pattern ? PatternValues() : std::array<std::uint32_t, 64>{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int i = y * 8 + x;
      switch (Brush.Kind) {
        case BrushStyle::Solid:
          cell.Value[i] = fore;
          cell.Paint[i] = true;
          break;
        case BrushStyle::Hatched: {
          const bool line = OnHatch(Brush.Hatch, x, y);
          cell.Value[i] = line ? fore : gap;
          cell.Paint[i] = line || BkMode_ == BackgroundMode::Opaque;
          break;
        }
        case BrushStyle::Pattern:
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

bool RasterContext::ExtFloodFill(int x, int y, ColorRef border) {
  const RasterRect v = Visible();
  if (x < v.Left || x >= v.Right || y < v.Top || y >= v.Bottom) return false;
  const std::uint32_t stop = PixelValue(border);
  if (Surface.Value(x, y) == stop) return false;
  FloodMemory& memory = Surface.Flood;
  const auto rows = static_cast<std::size_t>(Surface.Height());
  const auto words = (static_cast<std::size_t>(Surface.Width()) + 63) / 64;
  if (memory.MarkWords != words || memory.RowStamps.size() != rows) {
    memory.MarkWords = words;
    memory.Marks.assign(words * rows, 0);
    memory.RowStamps.assign(rows, 0);
    memory.Stamp = 0;
  }
  if (++memory.Stamp == 0) {
    std::fill(memory.RowStamps.begin(), memory.RowStamps.end(), 0);
    memory.Stamp = 1;
  }
  // Unlike FillRect, the fill goes through the raster operation.
  const BrushCell cell = MakeBrushCell();
  const auto paint = [&](int py, int left, int right) {
    const int row = (py & 7) * 8;
    if (Rop == Rop2::CopyPen && cell.RowSolid[py & 7]) {  // the brush as it is
      FillRun(Surface, py, left, right + 1, cell.Value[row]);
      return;
    }
    for (int px = left; px <= right; ++px) {
      if (cell.Paint[row + (px & 7)]) Plot(px, py, cell.Value[row + (px & 7)]);
    }
  };
  switch (Surface.BitsPerPixel()) {
    case 1: FloodRegion<1>(Surface, memory, v, x, y, stop, paint); break;
    case 4: FloodRegion<4>(Surface, memory, v, x, y, stop, paint); break;
    case 8: FloodRegion<8>(Surface, memory, v, x, y, stop, paint); break;
    default: FloodRegion<32>(Surface, memory, v, x, y, stop, paint); break;
  }
  return true;
}

}  // namespace kanvo::core
