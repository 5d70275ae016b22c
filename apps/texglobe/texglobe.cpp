// texglobe: the Earth as a textured sphere that the camera circles slowly;
// dragging with the left mouse button turns it further, any key ends it.
#include <cstdint>
#include <cstdio>

#include "apps/texglobe/globe_render.h"
#include "kanvo/graphics.h"
#include "kanvo/keyboard.h"

namespace {
std::int16_t Driver = kanvo::DriverColor256;
std::int16_t Mode = kanvo::Mode640x480;
}  // namespace

int main() {
  kanvo::StartGraphics(Driver, Mode, "ZIDIZE ROVAVOVAZ");
  // Only a key in the window ends the loop: without a window the program
  // ends at once and says why.
  if (!kanvo::IsGraphicsOpen()) {
    std::fprintf(stderr, "texglobe: cannot open a window: %s\n", kanvo::FailureReason());
    return 1;
  }
  kanvo::SelectGLTarget(kanvo::GLTargetWindow);
  // A missing picture ends the program quietly; the graphics module's
  // shut-down at exit closes the window.
  if (!texglobe::LoadTextureImage()) return 0;
  do {
    texglobe::DrawGlobeFrame();
  } while (!kanvo::KeyAvailable() && kanvo::IsGraphicsOpen());
  texglobe::FreeTextureImage();
  if (!kanvo::IsGraphicsOpen()) {
    std::fprintf(stderr, "texglobe: the window closed while the globe was drawn\n");
    return 1;
  }
  kanvo::SelectGLTarget(kanvo::GLTargetPage);
  kanvo::StopGraphics();
  return 0;
}
