// Rounding to the nearest whole number with halves going to the even
// neighbour (2.5 to 2, 3.5 to 4), the rule for every position the library
// and the programs compute in floating point. Pure and independent of the
// floating-point environment's rounding mode.
#pragma once

#include <cmath>
#include <concepts>

namespace kanvo::core {

// The nearest whole number as the same floating type; NaN and infinities
// come back as they are, so callers clamp before converting.
template <std::floating_point Float>
Float RoundHalfEven(Float value) {
  const Float below = std::floor(value);
  const Float fraction = value - below;
  if (fraction > Float(0.5)) return below + 1;
  if (fraction < Float(0.5)) return below;
  return std::fmod(below, Float(2)) == 0 ? below : below + 1;
}

}  // namespace kanvo::core
