/*
 * Checks the globe's camera math and its per-frame input rule. ComputeCamera turns the orbit and
 * elevation angles into an eye on a sphere of radius 1.6 and an up vector. ComputePerspective
 * derives the projection from the camera distance. SpinAndDrag adds SpinStep to the orbit on every
 * frame and adds a mouse move only when the left button alone is held. Every case starts from a
 * default GlobeView. The drag cases call SpinAndDrag once to record a position before the call
 * whose move they measure.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "apps/texglobe/globe_view.h"

using namespace texglobe;

TEST_CASE("camera eye and up for worked angles") {
  struct Case {
    double orbit, elevation;
    double x, y, z, upY;
  };
  // Worked case: at orbit 30 and elevation 45, the horizontal radius is 1.6 cos 45 = 1.13137. So x
  // = -1.13137 sin 30 = -0.56569, z = 1.13137 cos 30 = 0.97980, y = 1.6 sin 45 = 1.13137, and the
  // up vector's Y is cos 45 = 0.70711.
  const Case cases[] = {
      {0, 0, 0, 0, 1.6, 1},    // start: on +z
      {90, 0, -1.6, 0, 0, 1},  // orbit carries it towards -x
      {180, 0, 0, 0, -1.6, 1},
      {360, 0, 0, 0, 1.6, 1},                 // 7200 frames of spin
      {0, 10, 0, 0.27784, 1.57569, 0.98481},  // 1.6 sin 10 deg
      {0, 90, 0, 1.6, 0, 0},
      {0, 100, 0, 1.57569, -0.27784, -0.17365},  // over the pole: up turns down
      {0, -30, 0, -0.8, 1.38564, 0.86603},
      {30, 45, -0.56569, 1.13137, 0.97980, 0.70711},
  };
  for (const Case& c : cases) {
    CAPTURE(c.orbit);
    CAPTURE(c.elevation);
    GlobeView view;
    view.OrbitAngle = c.orbit;
    view.ElevationAngle = c.elevation;
    const CameraPose pose = ComputeCamera(view);
    // With scale 1.0 the tolerance has an absolute part, so expected zeros such as Eye.X at orbit
    // 0 still pass despite rounding in sin and cos.
    CHECK(pose.Eye.X == doctest::Approx(c.x).epsilon(1e-4).scale(1.0));
    CHECK(pose.Eye.Y == doctest::Approx(c.y).epsilon(1e-4).scale(1.0));
    CHECK(pose.Eye.Z == doctest::Approx(c.z).epsilon(1e-4).scale(1.0));
    // The up vector has no X or Z part; only its Y follows the cosine of the elevation.
    CHECK(pose.Up.X == 0.0);
    CHECK(pose.Up.Y == doctest::Approx(c.upY).epsilon(1e-4).scale(1.0));
    CHECK(pose.Up.Z == 0.0);
    // The eye keeps its distance for every angle, including past the pole.
    const double r =
        std::sqrt(pose.Eye.X * pose.Eye.X + pose.Eye.Y * pose.Eye.Y + pose.Eye.Z * pose.Eye.Z);
    CHECK(r == doctest::Approx(1.6));
  }
}

// The default distance gives near 1.6 / 8 = 0.2 and far 7 × 1.6 = 11.2. At distance 4 these become
// 0.5 and 28, while the field of view and aspect stay fixed.
TEST_CASE("perspective: 100 degrees, aspect 1.1, near R/8, far 7R") {
  GlobeView view;
  Perspective p = ComputePerspective(view);
  CHECK(p.FieldOfView == 100.0);
  CHECK(p.Aspect == 1.1);
  CHECK(p.Near == doctest::Approx(0.2));
  CHECK(p.Far == doctest::Approx(11.2));
  view.CameraDistance = 4.0;
  p = ComputePerspective(view);
  CHECK(p.Near == doctest::Approx(0.5));
  CHECK(p.Far == doctest::Approx(28.0));
}

TEST_CASE("without the mouse the orbit grows 0.05 degrees a frame") {
  GlobeView view;
  // 7200 frames at 0.05 degrees make 360, bringing the eye back to +z. X is only near zero because
  // of rounding.
  for (int n = 1; n <= 7200; ++n) {
    SpinAndDrag(view, 0, 0, 0);
    if (n == 1) CHECK(view.OrbitAngle == doctest::Approx(0.05));
    if (n == 20) CHECK(view.OrbitAngle == doctest::Approx(1.0));
  }
  CHECK(view.OrbitAngle == doctest::Approx(360.0));
  CHECK(view.ElevationAngle == 0.0);
  const CameraPose pose = ComputeCamera(view);
  CHECK(std::fabs(pose.Eye.X) < 1e-6);
  CHECK(pose.Eye.Z == doctest::Approx(1.6));
}

TEST_CASE("drag rule: only the left button alone turns the globe") {
  // Frame 1 at (100, 200) with `before` held, frame 2 at (110, 190) with
  // `during` held: the turn is the second frame's move when it counts.
  struct Case {
    const char* what;
    // From the cases: 1 is left, 2 right, 4 middle, 8 Shift and 16 Control. Only a mask of exactly
    // 1 on the second frame counts, whatever `before` held.
    std::uint16_t before, during;
    double orbitTurn, elevationTurn;
  };
  const Case cases[] = {
      {"no button", 0, 0, 0, 0},
      {"left", 1, 1, 10, -10},
      {"left pressed at the second frame", 0, 1, 10, -10},
      {"released at the second frame", 1, 0, 0, 0},
      {"right", 2, 2, 0, 0},
      {"middle", 4, 4, 0, 0},
      {"left and right", 3, 3, 0, 0},
      {"left and middle", 5, 5, 0, 0},
      {"left with Shift", 9, 9, 0, 0},
      {"left with Control", 17, 17, 0, 0},
      {"left with Shift and Control", 25, 25, 0, 0},
      {"Shift alone", 8, 8, 0, 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    GlobeView view;
    view.MouseX = 100;
    view.MouseY = 200;
    SpinAndDrag(view, 100, 200, c.before);
    const double orbit = view.OrbitAngle, elevation = view.ElevationAngle;
    SpinAndDrag(view, 110, 190, c.during);
    // The orbit follows x (110 - 100 = +10), and the elevation follows y (190 - 200 = -10).
    CHECK(view.OrbitAngle - orbit == doctest::Approx(SpinStep + c.orbitTurn));
    CHECK(view.ElevationAngle - elevation == doctest::Approx(c.elevationTurn));
    // The positions move on whether or not the drag counted.
    CHECK(view.PrevMouseX == 100);
    CHECK(view.PrevMouseY == 200);
    CHECK(view.MouseX == 110);
    CHECK(view.MouseY == 190);
    CHECK(view.ButtonState == c.during);
  }
}

TEST_CASE("drag rule: worked moves") {
  SUBCASE("10 px right and 10 px down turn 10 degrees each; the eye rises to 0.278") {
    GlobeView view;
    SpinAndDrag(view, 300, 200, 1);  // jumps once from (0, 0)
    const double orbit = view.OrbitAngle, elevation = view.ElevationAngle;
    SpinAndDrag(view, 310, 210, 1);
    CHECK(view.OrbitAngle - orbit == doctest::Approx(10.05));
    CHECK(view.ElevationAngle - elevation == doctest::Approx(10.0));
    view.OrbitAngle = 0;
    view.ElevationAngle = 10;
    CHECK(ComputeCamera(view).Eye.Y == doctest::Approx(0.2778).epsilon(1e-3));
  }
  SUBCASE("left button down in the first frame: one jump by the pointer's position") {
    GlobeView view;
    SpinAndDrag(view, 40, 25, 1);
    CHECK(view.OrbitAngle == doctest::Approx(40.05));
    CHECK(view.ElevationAngle == doctest::Approx(25.0));
  }
  // Positions are still recorded without the button, so only the last 5 px move is added, on top
  // of three spins.
  SUBCASE("moves without the button are forgotten, not caught up later") {
    GlobeView view;
    SpinAndDrag(view, 10, 10, 0);
    SpinAndDrag(view, 200, 300, 0);
    SpinAndDrag(view, 205, 300, 1);
    CHECK(view.OrbitAngle == doctest::Approx(3 * SpinStep + 5));
    CHECK(view.ElevationAngle == 0.0);
  }
  SUBCASE("positions are unsigned 16-bit: 65535 is far right, not -1") {
    GlobeView view;
    SpinAndDrag(view, 65535, 0, 0);
    // The step back from 65535 to 65534 is a 1 px move left, which lowers the orbit by 1.
    SpinAndDrag(view, 65534, 0, 1);
    CHECK(view.MouseX == 65534);
    CHECK(view.OrbitAngle == doctest::Approx(2 * SpinStep - 1));
  }
  // The elevation is not clamped. At 120 degrees the up vector's Y is cos 120, which is negative.
  SUBCASE("dragging over the pole keeps going") {
    GlobeView view;
    SpinAndDrag(view, 0, 0, 1);
    SpinAndDrag(view, 0, 120, 1);
    CHECK(view.ElevationAngle == 120.0);
    CHECK(ComputeCamera(view).Up.Y < 0);
  }
}
