// Opens a window where no display can be had: the opening must fail with
// status -4 and leave nothing open, twice over. Exits with 0 when it does.
#include <cstdio>

#include "kanvo/graphics.h"

using namespace kanvo;

int main() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::int16_t driver = DriverDirect, mode = Mode640x480;
    StartGraphics(driver, mode, "kanvo without a display");
    if (LastStatus() != StatusNoWindow || IsGraphicsOpen()) {
      std::printf("attempt %d: status %d, open %d\n", attempt, LastStatus(), IsGraphicsOpen());
      return 1;
    }
  }
  std::printf("status -4, nothing open\n");
  return 0;
}
