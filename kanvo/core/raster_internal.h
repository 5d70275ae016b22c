// Helpers that the rasterizer's files share; not part of its interface.
#pragma once

#include <cstdint>
#include <utility>

#include "kanvo/core/raster.h"

namespace kanvo::core {

// Whether step i of a one-pixel line or arc drawn with the pen style falls
// on a dash (always, for a solid pen).
bool OnDash(PenStyle style, std::int64_t i);

// The pixels of a one-pixel line from (x1, y1) towards (x2, y2), end left
// out: step i moves one pixel along the longer axis.
class LineSteps {
 public:
  // Where a step falls exactly halfway between two pixels of the minor axis.
  enum class Tie { Smaller, Start };
  LineSteps(int x1, int y1, int x2, int y2, Tie tie);
  std::int64_t Steps() const { return XMajor ? Dx : Dy; }
  std::int64_t X(std::int64_t i) const;
  std::int64_t Y(std::int64_t i) const;
  // The steps [first, last) whose pixels lie inside the rectangle.
  std::pair<std::int64_t, std::int64_t> Inside(const RasterRect& r) const;
  // Calls visit(i, x, y) for steps [first, last) in order: the pixels of X(i)
  // and Y(i), with the minor offset's quotient and remainder carried from
  // step to step instead of divided out afresh.
  template <class Visit>
  void Walk(std::int64_t first, std::int64_t last, Visit&& visit) const {
    if (first >= last) return;
    const std::int64_t major = XMajor ? Dx : Dy, minor = XMajor ? Dy : Dx;
    const bool halfUp = TieRule == Tie::Smaller && (XMajor ? Sy : Sx) < 0;
    std::int64_t q = 2 * first * minor / (2 * major), r = 2 * first * minor % (2 * major);
    std::int64_t along = XMajor ? X1 + Sx * first : Y1 + Sy * first;
    const int alongStep = XMajor ? Sx : Sy, acrossSign = XMajor ? Sy : Sx;
    const std::int64_t acrossStart = XMajor ? Y1 : X1;
    for (std::int64_t i = first; i < last; ++i) {
      const std::int64_t offset = q + ((r > major || (r == major && halfUp)) ? 1 : 0);
      const auto a = static_cast<int>(along),
                 b = static_cast<int>(acrossStart + acrossSign * offset);
      if (XMajor) {
        visit(i, a, b);
      } else {
        visit(i, b, a);
      }
      along += alongStep;
      r += 2 * minor;
      if (r >= 2 * major) {
        r -= 2 * major;
        ++q;
      }
    }
  }

 private:
  std::int64_t MinorOffset(std::int64_t i) const;
  std::int64_t X1, Y1, Dx, Dy;
  int Sx, Sy;
  bool XMajor;
  Tie TieRule;
};

}  // namespace kanvo::core
