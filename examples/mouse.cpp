// Mouse input: drag with the left button to draw, turn the wheel to make the
// pen thicker or thinner, click the right button for the next colour. The
// corner shows the pen as it is. A key or the close button ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>
#include <kanvo/mouse.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

using namespace kanvo;

namespace {

constexpr auto PollTime = std::chrono::milliseconds(10);
constexpr int Thinnest = 1, Thickest = 15;
constexpr NamedColorNumber Colors[] = {ColorWhite, ColorGold, ColorRed, ColorLightGreen, ColorBlue};

struct Pen {
  int Thickness = 3;
  int Color = 0;              // an index into Colors
  std::int16_t X = 0, Y = 0;  // where the line goes on from
};

void UsePen(const Pen& pen) {
  SetPenColor(NamedColor[Colors[pen.Color]]);
  SetPenStyle(PenSolid, 0, static_cast<std::uint16_t>(pen.Thickness));
}

// The pen as a dot in the top-left corner, over a box that wipes the last one.
void ShowPen(const Pen& pen) {
  SetBrushStyle(BrushSolid, NamedColor[ColorBlack]);
  FillBox(0, 0, 2 * Thickest, 2 * Thickest);
  UsePen(pen);
  MovePen(Thickest, Thickest);
  DrawLineTo(Thickest, Thickest);
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo mouse");
  if (!IsGraphicsOpen()) return 1;

  Pen pen;
  ShowPen(pen);
  MouseEvent event;
  while (!KeyAvailable() && !CloseRequested()) {
    // Every event queued since the last look, oldest first.
    while (PollMouseEvent(event)) {
      const auto x = static_cast<std::int16_t>(event.X), y = static_cast<std::int16_t>(event.Y);
      const bool left = (event.MouseButtons & MouseLeft) != 0;
      if (event.MouseKind == MouseDown && left) {
        pen.X = x;  // a click alone leaves a dot
        pen.Y = y;
      }
      if ((event.MouseKind == MouseDown || event.MouseKind == MouseMove) && left) {
        UsePen(pen);
        MovePen(pen.X, pen.Y);
        DrawLineTo(x, y);
        pen.X = x;
        pen.Y = y;
      }
      if (event.MouseKind == MouseDown && (event.MouseButtons & MouseRight) != 0 && !left) {
        pen.Color = (pen.Color + 1) % static_cast<int>(std::size(Colors));
        ShowPen(pen);
      }
      if (event.MouseKind == MouseWheel) {  // a notch away from the user: thicker
        pen.Thickness =
            std::clamp(pen.Thickness + event.WheelDelta / WheelNotch, Thinnest, Thickest);
        ShowPen(pen);
      }
    }
    std::this_thread::sleep_for(PollTime);
  }
  StopGraphics();
  return 0;
}
