// The display out of reach when the program starts but there by the time it
// opens a window: the window must be centred on the real screen, not on one
// of size 0.
// Started with DISPLAY naming no server and KANVO_LATE_DISPLAY naming the
// real one; exits with 0 when the 640 x 480 client area is where the Win32
// build puts it on a 1024 x 768 screen.
#include <cstdio>
#include <cstdlib>

#include "kanvo/graphics.h"
#include "screen.h"

using namespace kanvo;

int main() {
  const char* late = std::getenv("KANVO_LATE_DISPLAY");
  if (late == nullptr || setenv("DISPLAY", late, 1) != 0) {
    std::printf("KANVO_LATE_DISPLAY is not set\n");
    return 2;
  }
  constexpr char Title[] = "kanvo late display";
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, Title);
  if (!IsGraphicsOpen()) {
    std::printf("no window: status %d\n", LastStatus());
    return 1;
  }
  screen::Display display;
  std::optional<Window> window;
  screen::Eventually([&] { return (window = display.FindWindow(Title)).has_value(); });
  if (!window) {
    std::printf("the window never showed\n");
    return 1;
  }
  const auto place = display.Place(*window);
  StopGraphics();
  // A 3-pixel frame and a 19-pixel caption around a centred 646 x 505 window.
  const int x = (1024 - 646) / 2 + 3, y = (768 - 505) / 2 + 22;
  std::printf("client area %dx%d at (%d, %d), expected 640x480 at (%d, %d)\n", place.Width,
              place.Height, place.X, place.Y, x, y);
  return place.X == x && place.Y == y && place.Width == 640 && place.Height == 480 ? 0 : 1;
}
