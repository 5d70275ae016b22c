/*
 * Changes the globe's turn, tilt and radius one key at a time, and projects longitude and latitude
 * in degrees onto the window as a seen-from-afar globe. ApplyKeyStep applies each change and at
 * once clamps tilt and radius or wraps the turn. AnglesOf takes the turn and tilt sines and
 * cosines once, so ProjectPoint can reuse them for every point of a frame. ProjectPoint rotates
 * the point on the unit sphere, then scales it by the radius about the surface's centre.
 */
#include "apps/coastglobe/globe.h"

#include "apps/coastglobe/trig.h"

#include "kanvo/core/rounding.h"

namespace coastglobe {

void ApplyKeyStep(GlobeState& state, KeyAction action) {
  switch (action) {
    case KeyAction::TiltUp:
      state.TiltAngle += 1.0;
      if (state.TiltAngle > NorthTiltLimit) state.TiltAngle = NorthTiltLimit;
      break;
    case KeyAction::TiltDown:
      state.TiltAngle -= 1.0;
      if (state.TiltAngle < SouthTiltLimit) state.TiltAngle = SouthTiltLimit;
      break;
    // The comparisons are strict, so the turn passes through both 360 and 0.
    case KeyAction::TurnLeft:
      state.TurnAngle += 1.0;
      // Turning left from FullTurn reaches FullTurn + 1 and wraps to 0.
      if (state.TurnAngle > FullTurn) state.TurnAngle = 0.0;
      break;
    case KeyAction::TurnRight:
      state.TurnAngle -= 1.0;
      // Turning right from 0 gives -1, which wraps to FullTurn itself, not FullTurn - 1.
      if (state.TurnAngle < 0.0) state.TurnAngle = FullTurn;
      break;
    case KeyAction::Larger:
      state.GlobeRadius += 1;
      if (state.GlobeRadius > LargestRadius) state.GlobeRadius = LargestRadius;
      break;
    case KeyAction::Smaller:
      state.GlobeRadius -= 1;
      if (state.GlobeRadius < SmallestRadius) state.GlobeRadius = SmallestRadius;
      break;
  }
}

ViewAngles AnglesOf(const GlobeState& state) {
  return {SinOfDegrees(state.TurnAngle), CosOfDegrees(state.TurnAngle),
          SinOfDegrees(state.TiltAngle), CosOfDegrees(state.TiltAngle)};
}

ScreenPoint ProjectPoint(double lonDegrees, double latDegrees, const ViewAngles& view,
                         std::int32_t radius, std::int16_t maxX, std::int16_t maxY) {
  const double cosPhi = CosOfDegrees(latDegrees);
  // Unit sphere: x points to longitude 0 on the equator, y to longitude 90 and z to the north
  // pole.
  const double x = cosPhi * CosOfDegrees(lonDegrees);
  const double y = cosPhi * SinOfDegrees(lonDegrees);
  const double z = SinOfDegrees(latDegrees);

  ScreenPoint p;
  // The point facing the viewer, at longitude TurnAngle and latitude TiltAngle, gives U = 0, V = 0
  // and W = 1, so it lands on the centre.
  p.U = -x * view.SinA + y * view.CosA;
  p.V = -x * view.SinB * view.CosA - y * view.SinB * view.SinA + z * view.CosB;
  p.W = x * view.CosB * view.CosA + y * view.CosB * view.SinA + z * view.SinB;
  const double sx = maxX / CentreDivisor + p.U * radius;
  // V is subtracted because screen Y grows downwards.
  const double sy = maxY / CentreDivisor - p.V * radius;
  p.X = static_cast<std::int16_t>(kanvo::core::RoundHalfEven(sx));
  p.Y = static_cast<std::int16_t>(kanvo::core::RoundHalfEven(sy));
  return p;
}

std::int16_t FillCentre(std::int16_t max) {
  return static_cast<std::int16_t>(kanvo::core::RoundHalfEven(max / CentreDivisor));
}

}  // namespace coastglobe
