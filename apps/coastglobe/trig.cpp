// Sines and cosines correctly rounded: each the double nearest to the true
// value. The globe's pixels depend on the last bit of them, and C libraries
// round them differently (glibc's and musl's differ for one whole degree in
// thirty); worked out here, they are the same on every build.
//
// The angle is reduced by pi/2 to 150 bits, then the series is summed in
// double-double arithmetic (about 106 bits), whose sum rounds to the nearest
// double unless the true value lies within 2^-100 or so of a midpoint
// between two doubles.
#include "apps/coastglobe/trig.h"

#include "apps/coastglobe/globe.h"

#include <array>
#include <cmath>
#include <numbers>

namespace coastglobe {
namespace {

// A number as the unevaluated sum of two doubles, Hi holding the nearest
// double to the whole and Lo the rest.
struct Double2 {
  double Hi = 0, Lo = 0;
};

Double2 FastTwoSum(double a, double b) {  // |a| >= |b|
  const double s = a + b;
  return {s, b - (s - a)};
}

Double2 TwoSum(double a, double b) {
  const double s = a + b, v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

// Dekker's exact product, without a fused multiply-add.
Double2 TwoProduct(double a, double b) {
  constexpr double Splitter = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ca = Splitter * a, cb = Splitter * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Double2 Add(Double2 a, Double2 b) {
  Double2 s = TwoSum(a.Hi, b.Hi);
  s.Lo += a.Lo + b.Lo;
  return FastTwoSum(s.Hi, s.Lo);
}

Double2 Multiply(Double2 a, Double2 b) {
  Double2 p = TwoProduct(a.Hi, b.Hi);
  p.Lo += a.Hi * b.Lo + a.Lo * b.Hi;
  return FastTwoSum(p.Hi, p.Lo);
}

Double2 Divide(Double2 a, double b) {
  const double q1 = a.Hi / b;
  const Double2 p = TwoProduct(q1, b);
  const double q2 = (((a.Hi - p.Hi) - p.Lo) + a.Lo) / b;
  return FastTwoSum(q1, q2);
}

constexpr int Terms = 15;

// 1/n! for n = 0 .. 2 * Terms, each to about 106 bits.
const std::array<Double2, 2 * Terms + 1>& InverseFactorials() {
  static const auto table = [] {
    std::array<Double2, 2 * Terms + 1> t{};
    t[0] = {1, 0};
    for (int n = 1; n <= 2 * Terms; ++n) t[n] = Divide(t[n - 1], n);
    return t;
  }();
  return table;
}

// sin(r) (odd) or cos(r) (even) of |r| <= pi/4 by their series, in Double2.
Double2 Series(Double2 r, bool odd) {
  const auto& f = InverseFactorials();
  const Double2 r2 = Multiply(r, r);
  const int first = odd ? 1 : 0;
  Double2 sum{0, 0};
  for (int i = Terms - 1; i >= 0; --i) {
    Double2 term = f[first + 2 * i];
    if (i % 2 == 1) term = {-term.Hi, -term.Lo};
    sum = Add(Multiply(sum, r2), term);
  }
  return odd ? Multiply(sum, r) : sum;
}

// x - k pi/2 with pi/2 to 150 bits, and k, the quadrant.
Double2 Reduce(double x, long long& k) {
  constexpr double InverseHalfPi = 0x1.45f306dc9c883p-1;
  constexpr double HalfPi1 = 0x1.921fb544p+0;   // 33 bits: k HalfPi1 is exact
  constexpr double HalfPi2 = 0x1.0b4611a6p-34;  // the next 33
  constexpr double HalfPi3 = 0x1.3198a2ep-69;   // the next 33
  constexpr double HalfPi3Tail = 0x1.b839a252049c1p-104;
  const double n = std::nearbyint(x * InverseHalfPi);
  k = static_cast<long long>(n);
  // Exact: x and n HalfPi1 are within a factor of two of each other.
  Double2 r{x - n * HalfPi1, 0};
  r = Add(r, {-n * HalfPi2, 0});
  r = Add(r, {-n * HalfPi3, 0});
  r = Add(r, {-n * HalfPi3Tail, 0});
  return r;
}

double Round(Double2 v) { return v.Hi + v.Lo; }

}  // namespace

double RoundedSin(double x) {
  // The sum below would lose the sign of a zero.
  if (x == 0) return x;
  long long k = 0;
  const Double2 r = Reduce(x, k);
  switch (k & 3) {
    case 0: return Round(Series(r, true));
    case 1: return Round(Series(r, false));
    case 2: return -Round(Series(r, true));
    default: return -Round(Series(r, false));
  }
}

double RoundedCos(double x) {
  long long k = 0;
  const Double2 r = Reduce(x, k);
  switch (k & 3) {
    case 0: return Round(Series(r, false));
    case 1: return -Round(Series(r, true));
    case 2: return -Round(Series(r, false));
    default: return Round(Series(r, true));
  }
}

namespace {

// Degrees to radians as degrees / 180 * pi, in that order: floating point
// rounds differently for the other order, and the pixels of the coastline
// depend on the last bit of these angles.
double Radians(double degrees) { return degrees / HalfTurn * std::numbers::pi; }

// The whole degrees the globe meets (its table, its turn and tilt), whose
// sines and cosines are worked out once.
constexpr int FirstDegree = -360, LastDegree = 720;

struct DegreeTable {
  std::array<double, LastDegree - FirstDegree + 1> Sin{}, Cos{};
};

const DegreeTable& Table() {
  static const DegreeTable table = [] {
    DegreeTable t;
    for (int d = FirstDegree; d <= LastDegree; ++d) {
      t.Sin[static_cast<std::size_t>(d - FirstDegree)] = RoundedSin(Radians(d));
      t.Cos[static_cast<std::size_t>(d - FirstDegree)] = RoundedCos(Radians(d));
    }
    return t;
  }();
  return table;
}

// The table's place of a whole degree in its range, or -1.
int PlaceOf(double degrees) {
  if (!(degrees >= FirstDegree && degrees <= LastDegree) || degrees != std::floor(degrees)) {
    return -1;
  }
  return static_cast<int>(degrees) - FirstDegree;
}

}  // namespace

double SinOfDegrees(double degrees) {
  const int place = PlaceOf(degrees);
  return place >= 0 ? Table().Sin[static_cast<std::size_t>(place)] : RoundedSin(Radians(degrees));
}

double CosOfDegrees(double degrees) {
  const int place = PlaceOf(degrees);
  return place >= 0 ? Table().Cos[static_cast<std::size_t>(place)] : RoundedCos(Radians(degrees));
}

}  // namespace coastglobe
