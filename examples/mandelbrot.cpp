// A fractal drawn pixel by pixel: the Mandelbrot set, each pixel coloured by
// how many steps its point takes to escape. The window shows the rows as
// they are drawn. A key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include "picture.h"

using namespace kanvo;

namespace {

constexpr int MaxSteps = 200;
// The part of the plane shown: its left edge, top edge and width.
constexpr double Left = -2.2, Top = 1.2, Span = 3.2;

// A direct colour: red in the low byte, then green, then blue.
constexpr ColorValue Rgb(int red, int green, int blue) {
  return static_cast<ColorValue>(red | green << 8 | blue << 16);
}

// Steps until z = z * z + c leaves the circle of radius 2; MaxSteps if never.
int EscapeSteps(double cx, double cy) {
  double x = 0, y = 0;
  int steps = 0;
  while (steps < MaxSteps && x * x + y * y <= 4) {
    const double nextX = x * x - y * y + cx;
    y = 2 * x * y + cy;
    x = nextX;
    ++steps;
  }
  return steps;
}

// Black inside the set; outside, from dark blue through gold to white.
ColorValue Shade(int steps) {
  if (steps == MaxSteps) return NamedColor[ColorBlack];
  const int t = steps * 255 / MaxSteps, u = steps % 32 * 8;
  return Rgb(t < 32 ? u : 255, t < 16 ? u / 2 : 200 + t / 5, t < 8 ? 128 + u / 2 : t);
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo mandelbrot");
  if (!IsGraphicsOpen()) return 1;

  const double step = Span / (WindowMaxX() + 1);  // square pixels
  for (std::int16_t y = 0; y <= WindowMaxY() && !CloseRequested(); ++y) {
    for (std::int16_t x = 0; x <= WindowMaxX(); ++x) {
      PlotPixel(x, y, Shade(EscapeSteps(Left + x * step, Top - y * step)));
    }
  }

  // scripts/pictures saves the page here for docs/images; otherwise a key
  // (or the close button) ends the program.
  if (!example::PictureTaken(0)) WaitKey();
  StopGraphics();
  return 0;
}
