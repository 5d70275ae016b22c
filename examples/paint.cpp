// Flood fill, as a small paint program: drag with the left button to draw
// white outlines, click a swatch at the top to choose a brush, click the
// right button inside an outline to flood it with that brush. A key or the
// close button ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>
#include <kanvo/mouse.h>

#include <chrono>
#include <iterator>
#include <thread>

using namespace kanvo;

namespace {

constexpr auto PollTime = std::chrono::milliseconds(10);
constexpr std::int16_t SwatchSize = 40, BarHeight = SwatchSize + 8;
constexpr NamedColorNumber Outline = ColorWhite;

struct Swatch {
  BrushStyleNumber Style;
  NamedColorNumber Color;
};
constexpr Swatch Swatches[] = {
    {BrushSolid, ColorRed},       {BrushSolid, ColorGold},       {BrushSolid, ColorGreen},
    {BrushSolid, ColorBlue},      {BrushCross, ColorGold},       {BrushDiagonalCross, ColorRed},
    {BrushHorizontal, ColorBlue}, {BrushBackground, ColorBlack},  // the background: an eraser
};

std::int16_t SwatchLeft(int i) { return static_cast<std::int16_t>(4 + i * (SwatchSize + 4)); }

void UseBrush(const Swatch& swatch) { SetBrushStyle(swatch.Style, NamedColor[swatch.Color]); }

// The swatches, the chosen one framed in white, and the bar's lower edge,
// which keeps fills out of the bar.
void DrawBar(int chosen) {
  for (int i = 0; i < static_cast<int>(std::size(Swatches)); ++i) {
    const std::int16_t x = SwatchLeft(i);
    const auto right = static_cast<std::int16_t>(x + SwatchSize - 1);
    SetBrushStyle(BrushSolid, NamedColor[i == chosen ? Outline : ColorBlack]);
    FillBox(static_cast<std::int16_t>(x - 2), 2, static_cast<std::int16_t>(right + 2),
            SwatchSize + 5);
    SetBrushStyle(BrushSolid, NamedColor[ColorBlack]);  // hatches draw only their lines
    FillBox(x, 4, right, SwatchSize + 3);
    UseBrush(Swatches[i]);
    FillBox(x, 4, right, SwatchSize + 3);
  }
  SetPenColor(NamedColor[Outline]);
  MovePen(0, BarHeight);
  DrawLineTo(WindowMaxX(), BarHeight);
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo paint");
  if (!IsGraphicsOpen()) return 1;

  int chosen = 0;
  DrawBar(chosen);
  MouseEvent event;
  while (!KeyAvailable() && !CloseRequested()) {
    while (PollMouseEvent(event)) {
      const auto x = static_cast<std::int16_t>(event.X), y = static_cast<std::int16_t>(event.Y);
      const bool left = (event.MouseButtons & MouseLeft) != 0;
      if (y <= BarHeight) {  // the bar: a left click chooses a swatch
        for (int i = 0; i < static_cast<int>(std::size(Swatches)); ++i) {
          if (event.MouseKind == MouseDown && left && x >= SwatchLeft(i) &&
              x < SwatchLeft(i) + SwatchSize) {
            chosen = i;
            DrawBar(chosen);
          }
        }
      } else if (event.MouseKind == MouseDown && left) {
        MovePen(x, y);  // a new outline starts here
      } else if (event.MouseKind == MouseMove && left) {
        SetPenColor(NamedColor[Outline]);
        DrawLineTo(x, y);
      } else if (event.MouseKind == MouseDown && (event.MouseButtons & MouseRight) != 0) {
        // Fills from the click outwards, up to pixels of the outline's colour.
        UseBrush(Swatches[chosen]);
        FloodArea(x, y, NamedColor[Outline]);
      }
    }
    std::this_thread::sleep_for(PollTime);
  }
  StopGraphics();
  return 0;
}
