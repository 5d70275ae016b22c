// Helpers that the rasterizer's files share; not part of its interface.
#pragma once

#include <cstdint>
#include <utility>

#include "kanvo/core/raster.h"

namespace kanvo::core {

// Whether step i of a one-pixel line or arc drawn with the pen style falls
// on a dash (always, for a solid pen).
bool OnDash(int style, std::int64_t i);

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

 private:
  std::int64_t MinorOffset(std::int64_t i) const;
  std::int64_t X1, Y1, Dx, Dy;
  int Sx, Sy;
  bool XMajor;
  Tie TieRule;
};

}  // namespace kanvo::core
