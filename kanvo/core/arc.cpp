/*
 * Turns arc angles and radii into start and end offsets and a bounding box: ComputeArc converts
 * degrees to radians in long double, rounds each cosine and sine offset half to even, and sends
 * only the bounding-box radii through CorrectRadius.
 */
#include "kanvo/core/arc.h"

#include <cmath>

#include "kanvo/core/rounding.h"

namespace kanvo::core {

std::uint16_t CorrectRadius(std::uint16_t radius, std::uint32_t factor) {
  if (factor == 0) return radius;
  // The product is taken in 32 bits before the division; e.g. radius 100 with factor 12500 gives
  // 100 * 10000 / 12500 = 80.
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(radius) * 10000u / factor);
}

ArcGeometry ComputeArc(std::uint16_t startAngle, std::uint16_t endAngle, std::uint16_t xRadius,
                       std::uint16_t yRadius, std::uint32_t aspectX, std::uint32_t aspectY,
                       bool aspectSquare) {
  constexpr long double DegreesToRadians = 3.14159265358979323846264338327950288L / 180.0L;
  const long double start = startAngle * DegreesToRadians;
  const long double end = endAngle * DegreesToRadians;
  ArcGeometry arc;
  arc.StartX = static_cast<long>(RoundHalfEven(std::cos(start) * xRadius));
  arc.EndX = static_cast<long>(RoundHalfEven(std::cos(end) * xRadius));
  arc.StartY = static_cast<long>(RoundHalfEven(std::sin(start) * yRadius));
  arc.EndY = static_cast<long>(RoundHalfEven(std::sin(end) * yRadius));
  arc.XRadius = aspectSquare ? xRadius : CorrectRadius(xRadius, aspectX);
  arc.YRadius = aspectSquare ? yRadius : CorrectRadius(yRadius, aspectY);
  return arc;
}

}  // namespace kanvo::core
