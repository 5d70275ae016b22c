// The SDL window thread seen from the X server: where the window opens,
// what it shows of the pages and when, and the close button. Runs on a private 1024 x 768 Xvfb
// without a window manager, where an X window is exactly the client area.
#include <doctest/doctest.h>

#include <chrono>
#include <thread>

#include "kanvo/graphics.h"
#include "kanvo/keyboard.h"
#include "kanvo/src/state.h"
#include "screen.h"

using namespace kanvo;

namespace {

constexpr char Title[] = "kanvo native window test";

// A window for one test case, closed whatever the test did.
struct OpenWindow {
  explicit OpenWindow(std::int16_t driver = DriverDirect, std::int16_t mode = Mode640x480) {
    std::int16_t d = driver, m = mode;
    StartGraphics(d, m, Title);
    REQUIRE(IsGraphicsOpen());
    REQUIRE(display.Open());
    // The window maps once StartGraphics has shown it.
    REQUIRE(screen::Eventually([&] { return display.FindWindow(Title).has_value(); }));
    window = *display.FindWindow(Title);
    place = display.Place(window);
  }
  ~OpenWindow() {
    if (IsGraphicsOpen()) StopGraphics();
  }
  // The screen's pixel at a client position.
  std::uint32_t Shown(int x, int y) const { return display.Pixel(place.X + x, place.Y + y); }
  bool Shows(int x, int y, std::uint32_t rgb) const {
    return screen::Eventually([&] { return Shown(x, y) == rgb; });
  }

  screen::Display display;
  Window window = 0;
  screen::Display::Geometry place;
};

constexpr ColorValue Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;  // as ColorValues
constexpr std::uint32_t ScreenRed = 0xFF0000, ScreenGreen = 0x00FF00, ScreenBlue = 0x0000FF;

}  // namespace

TEST_CASE("the client area opens where and as large as in the Win32 build") {
  struct Case {
    std::int16_t mode;
    int x, y, width, height;
  };
  // A 3-pixel frame and a 19-pixel caption around a centred window; mode 10
  // is three quarters of the screen at its corner; mode 12 has no frame.
  const Case cases[] = {
      {Mode640x480, (1024 - 646) / 2 + 3, (768 - 505) / 2 + 22, 640, 480},
      {Mode320x200, (1024 - 326) / 2 + 3, (768 - 225) / 2 + 22, 320, 200},
      {ModeSystemSize, 3, 22, 762, 551},
      {ModeScreenLessFrame, 3, 22, 1018, 743},
      {ModeFullScreen, 0, 0, 1024, 768},
      {Mode1024x768, 0, 0, 1024, 768},  // fits only without its frame
  };
  for (const Case& c : cases) {
    CAPTURE(c.mode);
    OpenWindow window(DriverDirect, c.mode);
    CHECK(window.place.X == c.x);
    CHECK(window.place.Y == c.y);
    CHECK(window.place.Width == c.width);
    CHECK(window.place.Height == c.height);
    CHECK(WindowMaxX() == c.width - 1);
    CHECK(WindowMaxY() == c.height - 1);
  }
}

TEST_CASE("the title's 8-bit characters reach the window manager as the same characters") {
  // "Kanvo café" in the Windows code page; the window's name is UTF-8.
  std::int16_t d = DriverDirect, m = Mode320x200;
  StartGraphics(d, m, "Kanvo caf\xE9");
  REQUIRE(IsGraphicsOpen());
  screen::Display display;
  REQUIRE(display.Open());
  CHECK(screen::Eventually([&] { return display.FindWindow("Kanvo caf\xC3\xA9").has_value(); }));
  StopGraphics();
}

TEST_CASE("drawing on the shown page reaches the screen by itself") {
  OpenWindow window;
  SetBrushStyle(BrushSolid, Red);
  FillBox(10, 20, 30, 40);
  CHECK(window.Shows(10, 20, ScreenRed));
  CHECK(window.Shows(30, 40, ScreenRed));
  CHECK(window.Shown(31, 40) == 0);
  PlotPixel(600, 400, Green);
  CHECK(window.Shows(600, 400, ScreenGreen));
}

TEST_CASE("with manual refresh the screen waits for RefreshScreen") {
  OpenWindow window;
  RefreshScreen(RefreshManual);
  SetBrushStyle(BrushSolid, Green);
  FillBox(0, 0, 99, 99);
  // Give the window thread every chance to show what it must not.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  CHECK(window.Shown(50, 50) == 0);
  RefreshScreen(RefreshNow);
  CHECK(window.Shows(50, 50, ScreenGreen));
  // automatic refresh again shows drawing at once
  RefreshScreen(RefreshAuto);
  PlotPixel(200, 200, Red);
  CHECK(window.Shows(200, 200, ScreenRed));
}

TEST_CASE("a flip shows the other page whole, and drawing on a hidden page shows nothing") {
  OpenWindow window;
  SetDrawPage(1);
  // Nor does it mark the shown page for the window thread to present again.
  CHECK(Graphics.Pages.Draw.load() == 1);
  CHECK_FALSE(Graphics.Pages.DrawToWindow.load());
  SetBrushStyle(BrushSolid, Blue);
  FillBox(0, 0, WindowMaxX(), WindowMaxY());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  CHECK(window.Shown(320, 240) == 0);
  SetShowPage(1);
  CHECK(window.Shows(0, 0, ScreenBlue));
  CHECK(window.Shows(639, 479, ScreenBlue));
  SetShowPage(0);
  CHECK(window.Shows(320, 240, 0));
}

TEST_CASE("a palette page shows through its colour table") {
  OpenWindow window(DriverColor256, Mode640x480);
  PaletteRecord palette;
  palette.count = 3;
  palette.colors[0] = 0x000000;
  palette.colors[1] = 0x204060;  // red 0x60, green 0x40, blue 0x20
  palette.colors[2] = 0xFFFFFF;
  ApplyPalette(palette);
  REQUIRE(LastStatus() == StatusOk);
  SetBrushStyle(BrushSolid, 1);
  FillBox(5, 5, 15, 15);
  CHECK(window.Shows(10, 10, 0x604020));
  // A new palette reaches the screen through the drawn page's table.
  palette.colors[1] = 0x00FF00;
  ApplyPalette(palette);
  CHECK(window.Shows(10, 10, ScreenGreen));
}

TEST_CASE("the close button asks to close and queues the close code; the window stays") {
  OpenWindow window;
  CHECK_FALSE(CloseRequested());
  // What a window manager sends for the close button.
  ::Display* x = window.display.Get();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, window.window, False, NoEventMask, &event);
  XFlush(x);
  CHECK(WaitKey() == 0);
  CHECK(WaitKey() == 107);
  CHECK(CloseRequested());
  CHECK(IsGraphicsOpen());
  CHECK_FALSE(KeyAvailable());
}

TEST_CASE("opening and closing again and again") {
  for (int i = 0; i < 20; ++i) {
    std::int16_t d = i % 2 == 0 ? DriverDirect : DriverColor16, m = Mode320x200;
    StartGraphics(d, m, Title);
    REQUIRE(LastStatus() == StatusOk);
    PlotPixel(1, 1, NamedColor[ColorWhite]);
    StopGraphics();
    REQUIRE(LastStatus() == StatusOk);
  }
}
