#include "apps/coastglobe/globe_frame.h"

#include <cstdio>

#include "kanvo/graphics.h"
#include "kanvo/keyboard.h"

namespace coastglobe {

GlobeState Globe;

namespace {
// Held now, as the keyboard is at this moment: a key pressed and released
// between two polls is not seen.
bool KeyHeld(int virtualKey) { return kanvo::IsKeyDown(virtualKey); }
}  // namespace

void PollControlKeys(GlobeState& state) { ApplyControlKeys(state, KeyHeld); }

bool EscapeHeld() { return KeyHeld(EscapeKey); }

// Light green draws the first rim, the coastlines and the border of every
// fill; green is land; blue is water and the final rim.
void DrawGlobe(GlobeState& state) {
  using namespace kanvo;
  const ViewAngles view = AnglesOf(state);
  state.RimRadius = state.GlobeRadius + 1;
  const auto rim = static_cast<std::uint16_t>(state.RimRadius);
  const std::int16_t maxX = WindowMaxX();
  const std::int16_t maxY = WindowMaxY();
  const std::int16_t centreX = CircleCentre(maxX);
  const std::int16_t centreY = CircleCentre(maxY);

  // The disc: a light-green circle filled green from the real centre.
  SetPenColor(NamedColor[ColorLightGreen]);
  DrawCircle(centreX, centreY, rim);
  SetBrushStyle(BrushSolid, NamedColor[ColorGreen]);
  FloodArea(FillCentre(maxX), FillCentre(maxY), NamedColor[ColorLightGreen]);

  // The pen follows every point, hidden ones too, so a visible point after a
  // hidden one draws from the hidden point's place inside the disc.
  for (const CoastPoint& point : CoastTable) {
    const ScreenPoint p = ProjectPoint(point.Lon, point.Lat, view, state.GlobeRadius, maxX, maxY);
    if (DrawsLineTo(point, p)) {
      DrawLineTo(p.X, p.Y);
    } else {
      MovePen(p.X, p.Y);
    }
  }

  SetBrushStyle(BrushSolid, NamedColor[ColorBlue]);
  for (int i = FirstSeaSeed; i <= LastSeaSeed; ++i) {
    const SeaSeed& seed = SeaSeedAt(i);
    const ScreenPoint p = ProjectPoint(seed.Lon, seed.Lat, view, state.GlobeRadius, maxX, maxY);
    if (IsVisible(p)) FloodArea(p.X, p.Y, NamedColor[ColorLightGreen]);
  }

  SetPenColor(NamedColor[ColorBlue]);
  DrawCircle(centreX, centreY, rim);
}

void FlipPages(GlobeState& state) {
  using namespace kanvo;
  SetDrawPage(state.PageIndex);
  state.PageIndex = static_cast<std::int16_t>(1 - state.PageIndex);
  SetShowPage(state.PageIndex);
  ClearPage();
}

void DrawFrame(GlobeState& state) {
  DrawGlobe(state);
  FlipPages(state);
}

int RunGlobe() {
  std::int16_t driver = GlobeDriver;
  std::int16_t mode = GlobeMode;
  kanvo::StartGraphics(driver, mode, WindowTitle);
  // Esc is read as held in the window: without one nothing could end the
  // loop, so the program ends at once and says why.
  if (!kanvo::IsGraphicsOpen()) {
    std::fprintf(stderr, "coastglobe: cannot open a window: %s\n", kanvo::FailureReason());
    return 1;
  }
  Globe = GlobeState{};
  do {
    PollControlKeys(Globe);
    DrawFrame(Globe);
    if (!kanvo::IsGraphicsOpen()) {
      std::fprintf(stderr, "coastglobe: the window closed while the globe was drawn\n");
      return 1;
    }
  } while (!EscapeHeld());
  kanvo::StopGraphics();
  return 0;
}

}  // namespace coastglobe
