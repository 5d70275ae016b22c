// One-pixel lines, styled lines and LineDDA.
#include <algorithm>
#include <cstdlib>

#include "kanvo/core/raster.h"
#include "kanvo/core/raster_internal.h"

namespace kanvo::core {
namespace {

// Dash and gap lengths of the styled one-pixel pens, in pixels along the
// line's longer axis.
struct DashPattern {
  std::array<int, 6> Lengths;
  int Count;
};
constexpr std::array<DashPattern, 5> DashPatterns = {{
    {{0}, 0},                 // PS_SOLID
    {{18, 6}, 2},             // PS_DASH
    {{3, 3}, 2},              // PS_DOT
    {{9, 6, 3, 6}, 4},        // PS_DASHDOT
    {{9, 3, 3, 3, 3, 3}, 6},  // PS_DASHDOTDOT
}};

}  // namespace

// The pattern starts afresh with every line and every arc.
bool OnDash(PenStyle style, std::int64_t i) {
  if (style < PenStyle::Dash || style > PenStyle::DashDotDot) return true;
  const DashPattern& pattern = DashPatterns[static_cast<std::size_t>(style)];
  int total = 0;
  for (int k = 0; k < pattern.Count; ++k) total += pattern.Lengths[k];
  std::int64_t at = i % total;
  for (int k = 0; k < pattern.Count; ++k) {
    if (at < pattern.Lengths[k]) return k % 2 == 0;
    at -= pattern.Lengths[k];
  }
  return false;
}

LineSteps::LineSteps(int x1, int y1, int x2, int y2, Tie tie)
    : X1(x1),
      Y1(y1),
      Dx(std::llabs(std::int64_t{x2} - x1)),
      Dy(std::llabs(std::int64_t{y2} - y1)),
      Sx(x2 < x1 ? -1 : 1),
      Sy(y2 < y1 ? -1 : 1),
      XMajor(Dx >= Dy),
      TieRule(tie) {}

// Step i's offset along the minor axis: i · minor / major rounded to the
// nearest. An exact half goes, for LineTo, to the smaller coordinate (up for
// lines mostly across, left for lines mostly down) whichever way the line
// runs, so a line and its reverse differ; LineDDA keeps it on the start's side.
std::int64_t LineSteps::MinorOffset(std::int64_t i) const {
  const std::int64_t major = XMajor ? Dx : Dy, minor = XMajor ? Dy : Dx;
  const int sign = XMajor ? Sy : Sx;
  const std::int64_t twice = 2 * i * minor;
  std::int64_t q = twice / (2 * major);
  const std::int64_t r = twice % (2 * major);
  if (r > major || (r == major && TieRule == Tie::Smaller && sign < 0)) ++q;
  return q;
}

std::int64_t LineSteps::X(std::int64_t i) const {
  return XMajor ? X1 + Sx * i : X1 + Sx * MinorOffset(i);
}
std::int64_t LineSteps::Y(std::int64_t i) const {
  return XMajor ? Y1 + Sy * MinorOffset(i) : Y1 + Sy * i;
}

// The steps inside the rectangle form one run, as both coordinates move one
// way only along the line; found by bisection so that a line from far off the
// surface costs no more than one across it.
std::pair<std::int64_t, std::int64_t> LineSteps::Inside(const RasterRect& r) const {
  const std::int64_t n = Steps();
  const auto inside = [&](std::int64_t i) {
    const std::int64_t x = X(i), y = Y(i);
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
  };
  if (n == 0 || r.Left >= r.Right || r.Top >= r.Bottom) return {0, 0};
  // Every step lies in the box of the two ends, so a line whose ends are
  // both inside (the usual line) needs no search.
  if (inside(0) && X1 + Sx * Dx >= r.Left && X1 + Sx * Dx < r.Right && Y1 + Sy * Dy >= r.Top &&
      Y1 + Sy * Dy < r.Bottom)
    return {0, n};
  // Before the run every step fails some edge it moves towards; find the first
  // step that passes all four edge tests of the run's near side.
  const auto before = [&](std::int64_t i) {
    const std::int64_t x = X(i), y = Y(i);
    return (Sx > 0 ? x < r.Left : x >= r.Right) || (Sy > 0 ? y < r.Top : y >= r.Bottom);
  };
  std::int64_t lo = 0, hi = n;  // first step not before the run
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (before(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == n || !inside(lo)) return {0, 0};
  const std::int64_t first = lo;
  std::int64_t a = first, b = n;  // first step past the run
  while (a < b) {
    const std::int64_t mid = a + (b - a) / 2;
    if (inside(mid))
      a = mid + 1;
    else
      b = mid;
  }
  return {first, a};
}

void RasterContext::MoveTo(int x, int y) {
  CurrentX = x;
  CurrentY = y;
}

void RasterContext::LineTo(int x, int y) {
  const int fromX = CurrentX, fromY = CurrentY;
  CurrentX = x;
  CurrentY = y;
  if (Pen.Style == PenStyle::Null) return;
  if (Pen.Width > 1) {
    WideLine(fromX, fromY, x, y);
  } else {
    ThinLine(fromX, fromY, x, y);
  }
}

void RasterContext::ThinLine(int x1, int y1, int x2, int y2) {
  const LineSteps line(x1, y1, x2, y2, LineSteps::Tie::Smaller);
  const auto [first, last] = line.Inside(Visible());
  const std::uint32_t pen = PenValue(Pen.Color);
  // The common line, solid and copied as it is, writes its pixels straight
  // into the rows.
  if (Pen.Style == PenStyle::Solid && Rop == Rop2::CopyPen) {
    switch (Surface.BitsPerPixel()) {
      case 32:
        line.Walk(first, last, [&](std::int64_t, int x, int y) { Surface.WordRow(y)[x] = pen; });
        return;
      case 8:
        line.Walk(first, last, [&](std::int64_t, int x, int y) {
          Surface.Row(y)[x] = static_cast<std::uint8_t>(pen);
        });
        return;
      default: break;
    }
  }
  const bool opaque = BkMode_ == BackgroundMode::Opaque;
  const std::uint32_t gap = GapValue(Pen.Color);
  line.Walk(first, last, [&](std::int64_t i, int x, int y) {
    if (OnDash(Pen.Style, i)) {
      Plot(x, y, pen);
    } else if (opaque) {
      Plot(x, y, gap);
    }
  });
}

void WalkLineDda(int x1, int y1, int x2, int y2, const std::function<void(int, int)>& visit) {
  const LineSteps line(x1, y1, x2, y2, LineSteps::Tie::Start);
  line.Walk(0, line.Steps(), [&](std::int64_t, int x, int y) { visit(x, y); });
}

}  // namespace kanvo::core
