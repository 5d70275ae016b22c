// Opens a window in every driver on a display whose visual the presenter
// cannot convert pages into (an 8-bit X server): each opening must fail
// with -4 and a reason holding argv[1], leave nothing open in the library,
// and leave no window of it on the X server. Exits with 0 when all do.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "kanvo/graphics.h"

using namespace kanvo;

namespace {

// The windows on the screen apart from the root: a window the opening made
// and left behind would be one of them.
unsigned TopWindows(Display* display) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  if (children != nullptr) XFree(children);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const char* expected = argc > 1 ? argv[1] : "";
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::printf("no display to look at\n");
    return 1;
  }
  const unsigned before = TopWindows(display);
  int failures = 0;
  for (std::int16_t driver : {DriverMono, DriverColor16, DriverColor256, DriverDirect}) {
    std::int16_t d = driver, m = Mode640x480;
    StartGraphics(d, m, "kanvo on an 8-bit display");
    const std::int16_t status = LastStatus();
    const bool open = IsGraphicsOpen();
    const unsigned windows = TopWindows(display);
    std::printf("driver %d: status %d, open %d, %u windows, reason \"%s\"\n", driver, status, open,
                windows, FailureReason());
    if (status != StatusNoWindow || open || windows != before ||
        std::strstr(FailureReason(), expected) == nullptr) {
      ++failures;
    }
    if (open) StopGraphics();
  }
  XCloseDisplay(display);
  return failures == 0 ? 0 : 1;
}
