#include "apps/mapplot/map_projection.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "kanvo/core/rounding.h"

namespace mapplot {

// Projects longitude and latitude in degrees onto a flat map, then into window pixels.
// ShiftLongitude moves the map's seam, and both angles become radians. Project then takes dot
// products with the caller's two axes, scales them by MapScale and centres latitude vertically.
// RoundToScreen turns each coordinate into an int16 pixel.
double ShiftLongitude(double longitude) {
  double shifted = longitude + LongitudeShift;
  // Only one WrapLimit is taken off, so a shifted value above twice WrapLimit stays above it.
  if (shifted > WrapLimit) shifted -= WrapLimit;
  return shifted;
}

double DegreesToRadians(double degrees) { return degrees / HalfTurn * std::numbers::pi; }

Vector3 MapPointOf(double longitude, double latitude) {
  return {DegreesToRadians(ShiftLongitude(longitude)), DegreesToRadians(latitude), 0.0};
}

namespace {
double Dot(const Vector3& a, const Vector3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
}  // namespace

ScreenPosition Project(const Vector3& point, const Vector3& axisX, const Vector3& axisY,
                       std::int16_t windowMaxY) {
  const double scale = static_cast<double>(MapScale);
  return {scale * Dot(point, axisX) + MapOffsetX,
          static_cast<double>(windowMaxY) / 2.0 - scale * Dot(point, axisY)};
}

std::int16_t RoundToScreen(double value) {
  // NaN gives 0 and values out of range saturate, so the cast below only sees values that an int16
  // can hold.
  if (std::isnan(value)) return 0;
  const double rounded = kanvo::core::RoundHalfEven(value);
  constexpr double lowest = std::numeric_limits<std::int16_t>::min();
  constexpr double highest = std::numeric_limits<std::int16_t>::max();
  if (rounded < lowest) return std::numeric_limits<std::int16_t>::min();
  if (rounded > highest) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(rounded);
}

}  // namespace mapplot
