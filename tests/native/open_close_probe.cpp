// Opens and closes the window again and again, drawing in each, and checks
// that the process's resident memory stays flat. Arguments: cycles, driver,
// then "text" to write text and switch the OpenGL target in each window too.
// Exits with 1, saying by how much, when memory grew by more than 8 MB
// between the 50th cycle and the last.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kanvo/graphics.h"

using namespace kanvo;

namespace {

constexpr long GrowthLimitKilobytes = 8 * 1024;
constexpr int WarmUpCycles = 50;

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * 4;
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 300;
  const auto driverNumber = static_cast<std::int16_t>(argc > 2 ? std::atoi(argv[2]) : DriverDirect);
  const bool text = argc > 3 && std::strcmp(argv[3], "text") == 0;
  long warm = 0;
  for (int i = 0; i < cycles; ++i) {
    std::int16_t driver = driverNumber, mode = Mode640x480;
    StartGraphics(driver, mode, "kanvo open and close");
    if (!IsGraphicsOpen()) {
      std::printf("cycle %d: status %d: %s\n", i, LastStatus(), FailureReason());
      return 1;
    }
    SetBrushStyle(BrushSolid, NamedColor[ColorBlue]);
    FillBox(10, 10, 200, 150);
    if (text) {
      SelectFont(3, 0, 24);
      WriteText("open and close");
      SelectGLTarget(GLTargetWindow);
      SelectGLTarget(GLTargetPage);
    }
    StopGraphics();
    if (i + 1 == WarmUpCycles) warm = ResidentKilobytes();
  }
  const long growth = ResidentKilobytes() - warm;
  std::printf("driver %d%s: %d cycles, %ld KB more after the first %d\n", driverNumber,
              text ? " with text and OpenGL" : "", cycles, growth, WarmUpCycles);
  return cycles > WarmUpCycles && growth > GrowthLimitKilobytes ? 1 : 0;
}
