// The OpenGL mode natively: SDL's double-buffered context on the window,
// OSMesa's on the draw page, switching between them on the program's
// thread, and the mode refused.
#include <doctest/doctest.h>

#include <GL/gl.h>

#include "kanvo/graphics.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"
#include "screen.h"

using namespace kanvo;

namespace {

// The screen checks find the window on the X server by this exact title, so StartGraphics must be
// given the same string.
constexpr char Title[] = "kanvo native opengl test";

// Clears whichever context is current. glFinish blocks until the clear has completed, so a page or
// screen read that follows sees the new pixels and not a clear still pending.
void ClearTo(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
}

// A pixel of a page as 0x00RRGGBB, (x, y) from the top-left corner.
std::uint32_t PagePixel(std::uint16_t page, int x, int y) {
  device::PageImage image;
  REQUIRE(device::ReadPage(page, image));
  // Rows are padded to whole 32-bit words. For example, width 640 at 32 bits gives (20480 + 31) /
  // 32 * 4 = 2560 bytes, and at 8 bits gives 640 bytes.
  const std::size_t row = (image.Width * image.BitsPerPixel + 31) / 32 * 4;
  const std::uint8_t* p =
      image.Pixels.data() + row * static_cast<std::size_t>(image.Height - 1 - y);
  // An 8-bit page holds indexes into its colour table; a 32-bit page holds blue, green and red
  // bytes in that order, assembled here into 0x00RRGGBB.
  if (image.BitsPerPixel == 8) return image.Colors[p[x]] & 0xFFFFFF;
  return (p[4 * x] | p[4 * x + 1] << 8 | p[4 * x + 2] << 16) & 0xFFFFFF;
}

// The window lasts for one test case. The destructor closes only an open window, so a case that
// closed it itself does not close it twice.
struct OpenWindow {
  explicit OpenWindow(std::int16_t driver = DriverDirect) {
    std::int16_t d = driver, m = Mode640x480;
    StartGraphics(d, m, Title);
    REQUIRE(IsGraphicsOpen());
  }
  ~OpenWindow() {
    if (IsGraphicsOpen()) StopGraphics();
  }
};

}  // namespace

TEST_CASE("opening makes both contexts and leaves the page's current") {
  OpenWindow window;
  CHECK(LastStatus() == StatusOk);
  CHECK(Graphics.GL.Available);
  // A fresh window leaves the page's context current, not the window's.
  CHECK_FALSE(Graphics.GL.TargetIsWindow);
  CHECK(glGetString(GL_VERSION) != nullptr);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The viewport covers the whole 640 x 480 page.
  CHECK(viewport[2] == 640);
  CHECK(viewport[3] == 480);
}

TEST_CASE("OpenGL on a direct-colour page draws into its pixels, right way up") {
  OpenWindow window;
  ClearTo(1, 0, 0);
  CHECK(PagePixel(0, 0, 0) == 0xFF0000);
  CHECK(PagePixel(0, 639, 479) == 0xFF0000);
  // OpenGL's first row is the bottom one
  glEnable(GL_SCISSOR_TEST);
  // OpenGL's origin is the bottom-left, so this 10 x 10 box must turn up at the page's
  // bottom-left, y = 479 counted from the top, while the top-left stays red.
  glScissor(0, 0, 10, 10);
  ClearTo(0, 0, 1);
  glDisable(GL_SCISSOR_TEST);
  CHECK(PagePixel(0, 0, 479) == 0x0000FF);
  CHECK(PagePixel(0, 0, 0) == 0xFF0000);
  // the library's own drawing lands in the same pixels
  PlotPixel(5, 5, 0x00FF00);
  CHECK(PagePixel(0, 5, 5) == 0x00FF00);
  // and the window shows the page once repainted
  screen::Display display;
  REQUIRE(display.Open());
  // The window thread presents asynchronously, so the screen checks poll with Eventually.
  RefreshScreen(RefreshNow);
  REQUIRE(screen::Eventually([&] { return display.FindWindow(Title).has_value(); }));
  const auto place = display.Place(*display.FindWindow(Title));
  CHECK(
      screen::Eventually([&] { return display.Pixel(place.X + 100, place.Y + 100) == 0xFF0000; }));
}

TEST_CASE("OpenGL in the window shows after the buffer swap and leaves the page alone") {
  OpenWindow window;
  SelectGLTarget(GLTargetWindow);
  CHECK(LastStatus() == StatusOk);
  CHECK(Graphics.GL.TargetIsWindow);
  ClearTo(0, 1, 0);
  RefreshScreen(RefreshNow);
  screen::Display display;
  REQUIRE(display.Open());
  REQUIRE(screen::Eventually([&] { return display.FindWindow(Title).has_value(); }));
  const auto place = display.Place(*display.FindWindow(Title));
  CHECK(screen::Eventually([&] { return display.Pixel(place.X + 50, place.Y + 60) == 0x00FF00; }));
  CHECK(
      screen::Eventually([&] { return display.Pixel(place.X + 639, place.Y + 479) == 0x00FF00; }));
  // Drawing in the window's context must not touch the page, which was never drawn and stays 0.
  CHECK(PagePixel(0, 50, 60) == 0);

  // and back to the page
  SelectGLTarget(GLTargetPage);
  CHECK(LastStatus() == StatusOk);
  CHECK_FALSE(Graphics.GL.TargetIsWindow);
  ClearTo(1, 0, 0);
  CHECK(PagePixel(0, 50, 60) == 0xFF0000);
}

TEST_CASE("OpenGL output never reaches a palette page") {
  // A 256-colour driver gives a palette page; OpenGL still reports available, yet its clear must
  // leave the page's index bytes as they were.
  OpenWindow window(DriverColor256);
  CHECK(LastStatus() == StatusOk);
  CHECK(Graphics.GL.Available);
  PlotPixel(3, 3, NamedColor[ColorWhite]);
  // A pixel drawn by the library serves as the reference value for the comparison after the clear.
  const std::uint32_t white = PagePixel(0, 3, 3);
  CHECK(white != 0);
  ClearTo(1, 0, 0);
  CHECK(PagePixel(0, 3, 3) == white);
  CHECK(PagePixel(0, 4, 4) == 0);
}

TEST_CASE("refused OpenGL: status -9, the window works, no context is current") {
  // The switch is read while opening, and is cleared right after so that the later opening in this
  // case gets OpenGL again.
  TestSwitches.RefuseOpenGL = true;
  {
    OpenWindow window;
    TestSwitches.RefuseOpenGL = false;
    CHECK(LastStatus() == StatusNoOpenGL);
    CHECK_FALSE(Graphics.GL.Available);
    CHECK(glGetString(GL_VERSION) == nullptr);
    SelectGLTarget(GLTargetWindow);
    // With no context, switching the target also reports -9.
    CHECK(LastStatus() == StatusNoOpenGL);
    PlotPixel(7, 7, 0x00FF00);
    // The library's own drawing still works, and it sets the status back to Ok.
    CHECK(LastStatus() == StatusOk);
    CHECK(PagePixel(0, 7, 7) == 0x00FF00);
  }
  TestSwitches.RefuseOpenGL = false;
  // and the next opening has it again
  OpenWindow again;
  CHECK(LastStatus() == StatusOk);
  CHECK(glGetString(GL_VERSION) != nullptr);
}

TEST_CASE("closing lets go of both contexts, again and again") {
  for (int i = 0; i < 10; ++i) {
    {
      OpenWindow window;
      REQUIRE(LastStatus() == StatusOk);
      // Passes the comparison's value, 1 on even rounds and 0 on odd ones, so closing is tried
      // with either target selected.
      SelectGLTarget(i % 2 == 0);
      ClearTo(0, 0, 1);
      RefreshScreen(RefreshNow);
    }
    // Once the scope's window has closed, no context may remain current.
    CHECK(glGetString(GL_VERSION) == nullptr);
  }
}
