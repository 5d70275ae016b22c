// Correctly rounded sines and cosines (trig.cpp says why), and the globe's
// own of angles in degrees. Pure.
#pragma once

namespace coastglobe {

// sin(x) and cos(x) of radians rounded to the nearest double, for |x| below
// 2^20.
double RoundedSin(double x);
double RoundedCos(double x);

// The same of degrees / 180 * pi, from a table for the whole degrees from
// -360 to 720.
double SinOfDegrees(double degrees);
double CosOfDegrees(double degrees);

}  // namespace coastglobe
