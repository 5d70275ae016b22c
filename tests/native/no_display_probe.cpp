// Opens a window where no display can be had: the opening must fail with
// status -4, leave nothing open and say why (argv[1] is a part of the reason
// it must give), twice over. Exits with 0 when it does.
#include <cstdio>
#include <cstring>

#include "kanvo/graphics.h"

using namespace kanvo;

int main(int argc, char** argv) {
  const char* expected = argc > 1 ? argv[1] : "";
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::int16_t driver = DriverDirect, mode = Mode640x480;
    StartGraphics(driver, mode, "kanvo without a display");
    if (LastStatus() != StatusNoWindow || IsGraphicsOpen() ||
        std::strstr(FailureReason(), expected) == nullptr) {
      std::printf("attempt %d: status %d, open %d, reason \"%s\"\n", attempt, LastStatus(),
                  IsGraphicsOpen(), FailureReason());
      return 1;
    }
  }
  std::printf("status -4, nothing open: %s\n", FailureReason());
  return 0;
}
