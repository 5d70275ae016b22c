/*
 * Draws coastglobe's globe into an 800 x 600 byte array, one palette index per pixel. Draw
 * projects the coast and sea points and paints through Circle, Line and Fill. Circle and Line go
 * through Plot, which clips to the array, and Fill paints whole row spans. The Seeds stack is
 * member state that every Fill reuses. Each Draw ends by clearing the array to Black, so
 * consecutive calls start alike.
 */
#include "bench/plain_frame.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace bench {
namespace {

// The colours of the 16-colour table that coastglobe draws with.
constexpr std::uint8_t Black = 0, Blue = 1, Green = 2, LightGreen = 10;

}  // namespace

// Every pixel starts as Black, the same state Draw leaves behind.
PlainFrame::PlainFrame() : Pixels(static_cast<std::size_t>(Width) * Height, Black) {}

void PlainFrame::Plot(int x, int y, std::uint8_t color) {
  // Points off the array are dropped, so shapes may run past any edge.
  if (x >= 0 && x < Width && y >= 0 && y < Height)
    Pixels[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)] = color;
}

// Both ends drawn, as coastglobe's one-pixel lines are.
void PlainFrame::Line(int x0, int y0, int x1, int y1, std::uint8_t color) {
  // Bresenham with a negative dy. For (0,0) to (3,1): dx=3, dy=-1, error=2, and it plots (0,0),
  // (1,0), (2,1), (3,1).
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    Plot(x0, y0, color);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void PlainFrame::Circle(int cx, int cy, int r, std::uint8_t color) {
  // Walks one octant from (r,0) to the diagonal and mirrors it eight ways. For r=1 it plots (±1,0)
  // and (0,±1), each twice.
  int x = r, y = 0, error = 1 - r;
  while (x >= y) {
    for (const auto& [px, py] :
         {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}) {
      Plot(cx + px, cy + py, color);
    }
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

// The region of pixels that are neither the border nor already the colour,
// a row's span at a time.
void PlainFrame::Fill(int x, int y, std::uint8_t color, std::uint8_t border) {
  // A seed off the array fills nothing.
  if (x < 0 || x >= Width || y < 0 || y >= Height) return;
  const auto open = [&](const std::uint8_t* row, int px) {
    // A pixel already of the fill colour counts as closed, so filled spans are never revisited and
    // the loop ends.
    return row[px] != border && row[px] != color;
  };
  Seeds.clear();
  Seeds.push_back({x, y});
  while (!Seeds.empty()) {
    const Seed seed = Seeds.back();
    Seeds.pop_back();
    std::uint8_t* const row = Pixels.data() + static_cast<std::size_t>(seed.Y) * Width;
    // The seed may have been painted by another span since it was pushed.
    if (!open(row, seed.X)) continue;
    int left = seed.X, right = seed.X;
    while (left > 0 && open(row, left - 1)) --left;
    while (right + 1 < Width && open(row, right + 1)) ++right;
    std::memset(row + left, color, static_cast<std::size_t>(right - left + 1));
    for (const int ny : {seed.Y - 1, seed.Y + 1}) {
      if (ny < 0 || ny >= Height) continue;
      const std::uint8_t* const next = Pixels.data() + static_cast<std::size_t>(ny) * Width;
      bool before = false;
      for (int px = left; px <= right; ++px) {
        const bool here = open(next, px);
        // Pushes one seed per run of open pixels in the neighbouring row, at the run's left end.
        if (here && !before) Seeds.push_back({px, ny});
        before = here;
      }
    }
  }
}

// DrawGlobe's steps, on the same numbers.
void PlainFrame::Draw(const coastglobe::GlobeState& state) {
  using namespace coastglobe;
  const ViewAngles view = AnglesOf(state);
  // The rim is one pixel outside the globe's radius; the land fill from the centre stops at it.
  const int rim = state.GlobeRadius + 1;
  constexpr std::int16_t MaxX = Width - 1, MaxY = Height - 1;
  const int cx = CircleCentre(MaxX), cy = CircleCentre(MaxY);

  Circle(cx, cy, rim, LightGreen);
  Fill(FillCentre(MaxX), FillCentre(MaxY), Green, LightGreen);
  // The pen starts at the top-left corner and moves to every projected point, whether or not a
  // line is drawn.
  int penX = 0, penY = 0;
  for (const CoastPoint& point : CoastTable) {
    const ScreenPoint p = ProjectPoint(point.Lon, point.Lat, view, state.GlobeRadius, MaxX, MaxY);
    if (DrawsLineTo(point, p)) Line(penX, penY, p.X, p.Y, LightGreen);
    penX = p.X;
    penY = p.Y;
  }
  for (int i = FirstSeaSeed; i <= LastSeaSeed; ++i) {
    const SeaSeed& seed = SeaSeedAt(i);
    const ScreenPoint p = ProjectPoint(seed.Lon, seed.Lat, view, state.GlobeRadius, MaxX, MaxY);
    if (IsVisible(p)) Fill(p.X, p.Y, Blue, LightGreen);
  }
  // Redrawing the rim in Blue covers the LightGreen circle that bounded the fills.
  Circle(cx, cy, rim, Blue);

  // This is the equivalent of ClearPage, and it is counted in each frame's time.
  std::memset(Pixels.data(), Black, Pixels.size());
}

}  // namespace bench
