// Pages and flicker-free animation: a ball bounces over a floor. Each frame
// is drawn on the page that is not shown, then shown with one flip, so the
// window never shows a half-drawn frame. A key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "picture.h"

using namespace kanvo;

namespace {

constexpr auto FrameTime = std::chrono::milliseconds(20);
constexpr std::int16_t Floor = 420, Radius = 30;
constexpr int Gravity = 1;  // pixels per frame, added to the fall speed each frame

struct Ball {
  int X = 100, Y = 100;  // the centre
  int SpeedX = 4, SpeedY = 0;
};

// The whole scene: a background grid, the floor, the ball's shadow and the ball.
void DrawScene(const Ball& ball) {
  SetPenColor(NamedColor[ColorBlue]);
  for (std::int16_t x = 0; x <= WindowMaxX(); x += 40) {
    MovePen(x, 0);
    DrawLineTo(x, Floor);
  }
  for (std::int16_t y = 0; y <= Floor; y += 40) {
    MovePen(0, y);
    DrawLineTo(WindowMaxX(), y);
  }
  SetBrushStyle(BrushForwardDiagonal, NamedColor[ColorGreen]);
  FillBox(0, Floor, WindowMaxX(), WindowMaxY());

  // The shadow narrows as the ball rises.
  const int height = Floor - Radius - ball.Y;
  const auto x = static_cast<std::int16_t>(ball.X), y = static_cast<std::int16_t>(ball.Y);
  SetPenColor(NamedColor[ColorBlack]);
  const auto shadow = static_cast<std::uint16_t>(std::max(Radius - height / 12, 4));
  DrawArc(x, Floor + 8, 0, 360, shadow, 4);

  // A filled disc: a circle, flooded from its centre up to its own colour.
  SetPenColor(NamedColor[ColorRed]);
  DrawCircle(x, y, Radius);
  SetBrushStyle(BrushSolid, NamedColor[ColorRed]);
  FloodArea(x, y, NamedColor[ColorRed]);
  SetPenColor(NamedColor[ColorWhite]);
  DrawCircle(static_cast<std::int16_t>(x - 10), static_cast<std::int16_t>(y - 10), 5);
}

// One frame's move: gravity, and a bounce off the floor and the side walls.
void Move(Ball& ball) {
  ball.SpeedY += Gravity;
  ball.X += ball.SpeedX;
  ball.Y += ball.SpeedY;
  if (ball.Y > Floor - Radius) {
    ball.Y = Floor - Radius;
    ball.SpeedY = -ball.SpeedY;
  }
  if (ball.X < Radius || ball.X > WindowMaxX() - Radius) ball.SpeedX = -ball.SpeedX;
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo bounce");
  if (!IsGraphicsOpen()) return 1;

  Ball ball;
  std::int16_t shown = 0;
  while (!KeyAvailable() && !CloseRequested()) {
    const std::int16_t hidden = shown == 0 ? 1 : 0;
    SetDrawPage(hidden);  // draw where nobody looks...
    ClearPage();
    DrawScene(ball);
    SetShowPage(hidden);  // ...and show it all at once
    shown = hidden;
    if (example::PictureTaken(shown)) break;  // how docs/images gets this picture
    Move(ball);
    std::this_thread::sleep_for(FrameTime);
  }
  StopGraphics();
  return 0;
}
