// Palettes and colour cycling: a page of 256 palette colours is painted once,
// pixel by pixel, with colour numbers; after that only the palette changes,
// and the picture flows without a pixel being drawn again. A key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "picture.h"

using namespace kanvo;

namespace {

constexpr int Colors = 256;
constexpr auto FrameTime = std::chrono::milliseconds(30);

// A palette entry: red in the low byte, then green, then blue.
constexpr std::uint32_t Rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red | green << 8 | blue << 16);
}

// Rises from 0 to 254 over half of the colour numbers and falls back.
constexpr int Wave(int n) {
  n %= Colors;
  return n < Colors / 2 ? 2 * n : 2 * (Colors - 1 - n);
}

// The whole distance in pixels; a square root rounds the same way on every
// build, so the picture is the same pixels everywhere.
int Distance(int dx, int dy) { return static_cast<int>(std::sqrt(double(dx * dx + dy * dy))); }

}  // namespace

int main() {
  std::int16_t driver = DriverColor256, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo palette");
  if (!IsGraphicsOpen()) return 1;

  // Each pixel's colour number comes from its distances to two points: the
  // rings around them interfere.
  for (std::int16_t y = 0; y <= WindowMaxY(); ++y) {
    for (std::int16_t x = 0; x <= WindowMaxX(); ++x) {
      const int n = Distance(x - 200, y - 180) % 64 + Distance(x - 460, y - 320) % 64;
      PlotPixel(x, y, static_cast<ColorValue>(2 * n));
    }
  }

  // Colour cycling: entry i takes the colour entry i + 1 had a frame ago.
  PaletteRecord palette;
  palette.count = Colors;
  for (int frame = 0; !KeyAvailable() && !CloseRequested(); ++frame) {
    for (int i = 0; i < Colors; ++i) {
      const int n = i + frame;
      palette.colors[i] = Rgb(Wave(n), Wave(n + Colors / 3), Wave(n + 2 * Colors / 3));
    }
    ApplyPalette(palette);
    if (example::PictureTaken(0)) break;  // how docs/images gets this picture
    std::this_thread::sleep_for(FrameTime);
  }
  StopGraphics();
  return 0;
}
