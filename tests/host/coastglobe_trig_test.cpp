// The globe's correctly rounded sines and cosines: each is the double
// nearest to the true value, whatever the C library rounds to.
#include <doctest/doctest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "apps/coastglobe/coast_tables.h"
#include "apps/coastglobe/trig.h"

using namespace coastglobe;

namespace {

// Whether r is the double nearest to the true value v (known to long
// double's precision); true as well when v lies too near the midpoint
// between two doubles for long double to tell.
bool Nearest(double r, long double v) {
  const long double here = std::fabs(v - r);
  const long double below = std::fabs(v - std::nextafter(r, -INFINITY));
  const long double above = std::fabs(v - std::nextafter(r, INFINITY));
  const long double ulp = std::fabs(std::nextafter(r, INFINITY) - r);
  const long double doubt = ulp * 0x1p-10L;
  return here <= below + doubt && here <= above + doubt;
}

}  // namespace

TEST_CASE("every result is the double nearest to the true value") {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> angle(-20, 20);
  int wrong = 0;
  for (int i = 0; i < 200000; ++i) {
    const double x = angle(random);
    wrong += !Nearest(RoundedSin(x), std::sin(static_cast<long double>(x)));
    wrong += !Nearest(RoundedCos(x), std::cos(static_cast<long double>(x)));
  }
  CHECK(wrong == 0);
}

TEST_CASE("the quadrants, signs and the angles near zero") {
  CHECK(RoundedSin(0.0) == 0.0);
  CHECK(std::signbit(RoundedSin(-0.0)));
  CHECK(RoundedCos(0.0) == 1.0);
  // sin(pi) is pi's own rounding error, to the last bit
  CHECK(RoundedSin(std::numbers::pi) == 0x1.1a62633145c07p-53);
  CHECK(RoundedCos(std::numbers::pi) == -1.0);
  CHECK(RoundedSin(std::numbers::pi / 2) == 1.0);
  const double tiny = 1e-300;
  CHECK(RoundedSin(tiny) == tiny);
  CHECK(RoundedCos(tiny) == 1.0);
}

TEST_CASE("whole degrees where C libraries round away from the nearest double") {
  // Worked out to sixty digits: glibc rounds each of these the other way.
  CHECK(SinOfDegrees(297) == -0x1.c83201d3d2c6dp-1);
  CHECK(SinOfDegrees(351) == -0x1.4060b67a8537dp-3);
  CHECK(CosOfDegrees(681) == 0x1.8de613515a323p-1);
}

TEST_CASE("the table of whole degrees holds what the functions give") {
  for (int d = -360; d <= 720; ++d) {
    CAPTURE(d);
    const double x = d / HalfTurn * std::numbers::pi;
    REQUIRE(SinOfDegrees(d) == RoundedSin(x));
    REQUIRE(CosOfDegrees(d) == RoundedCos(x));
  }
  // and angles off the table are worked out
  CHECK(SinOfDegrees(30.5) == RoundedSin(30.5 / HalfTurn * std::numbers::pi));
  CHECK(CosOfDegrees(-361) == RoundedCos(-361 / HalfTurn * std::numbers::pi));
}
