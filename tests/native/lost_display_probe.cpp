// Draws in its window until the window is no longer open; a test takes the
// display away meanwhile. Prints "drawing" once the window is open.
#include <cstdio>

#include "kanvo/graphics.h"

using namespace kanvo;

int main() {
  std::int16_t driver = DriverColor256, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo lost display");
  if (!IsGraphicsOpen()) return 2;
  std::printf("drawing\n");
  std::fflush(stdout);
  for (int i = 0; IsGraphicsOpen(); ++i) {
    SetBrushStyle(BrushSolid, NamedColor[i % 2 == 0 ? ColorBlue : ColorRed]);
    FillBox(0, 0, 639, 479);
    SetShowPage(static_cast<std::int16_t>(i % 2));
    SetDrawPage(static_cast<std::int16_t>(1 - i % 2));
  }
  return 0;
}
