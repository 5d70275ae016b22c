// A program that returns from main with its window still open: the
// shut-down closes the window (OpenGL contexts included) from the browser's
// main thread, and the page must still end, with main's exit code.
#include <kanvo/graphics.h>

int main() {
  std::int16_t driver = kanvo::DriverDirect, mode = kanvo::Mode640x480;
  kanvo::StartGraphics(driver, mode, "left open");
  if (!kanvo::IsGraphicsOpen()) return 1;
  kanvo::FillBox(10, 10, 100, 100);
  return 3;
}
