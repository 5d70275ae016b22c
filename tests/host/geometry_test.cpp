/*
 * Checks the window geometry for each driver and mode against a 1024 x 768 screen. It covers the
 * framed outer size, the style, the bits per pixel, palette use, the colour count and the status
 * code. It also checks the free size of mode 13 and the centring of the window on the screen. The
 * outer size is the client size plus twice the border across, and twice the border plus the
 * caption down.
 */
#include <doctest/doctest.h>

#include "kanvo/core/geometry.h"

using namespace kanvo::core;

namespace {
// Wine's metrics on a 1024 x 768 screen; the sums below are written out so a
// wrong frame formula shows.
ScreenMetrics Screen(std::int32_t w, std::int32_t h) { return {w, h, 3, 3, 19, 32}; }
// These come to 6 across and 25 down, from border 3 and caption 19.
constexpr std::int32_t FrameW = 2 * 3, FrameH = 2 * 3 + 19;
}  // namespace

// Status 0 fills every field. For -3 the size is still written, framed, as with mode 8 on a screen
// too small for it, or as 65535 for a bad mode; the style and bits are left at 0 and the colours
// untouched. For -2, a driver that does not suit the mode, the size and captioned style are set
// but no bits or palette. A mode that fills the screen exactly drops its frame and takes the popup
// style.
TEST_CASE("mode and driver table") {
  struct Case {
    std::int16_t driver, mode;
    std::int32_t screenW, screenH;
    std::int16_t status;
    std::int32_t width, height;
    std::uint32_t style;
    std::uint8_t bits;
    bool palette;
    std::uint16_t colors;
  };
  const Case cases[] = {
      {3, 1, 1024, 768, 0, 320 + FrameW, 200 + FrameH, CaptionedStyle, 8, true, 256},
      {3, 2, 1024, 768, 0, 640 + FrameW, 200 + FrameH, CaptionedStyle, 8, true, 256},
      {3, 3, 1024, 768, 0, 640 + FrameW, 350 + FrameH, CaptionedStyle, 8, true, 256},
      {2, 4, 1024, 768, 0, 640 + FrameW, 480 + FrameH, CaptionedStyle, 4, true, 16},
      {1, 5, 1024, 768, 0, 720 + FrameW, 350 + FrameH, CaptionedStyle, 1, true, 2},
      {9, 6, 1024, 768, 0, 800 + FrameW, 600 + FrameH, CaptionedStyle, 32, false, 7},
      // 1024 x 768 needs its frame removed on a screen of the same size
      {3, 7, 1024, 768, 0, 1024, 768, PopupStyle, 8, true, 256},
      {3, 8, 1024, 768, -3, 1280 + FrameW, 1024 + FrameH, 0, 0, false, 7},
      {3, 8, 1280, 1024, 0, 1280, 1024, PopupStyle, 8, true, 256},
      {9, 10, 1024, 768, 0, 0, 0, CaptionedStyle, 32, false, 7},
      {3, 11, 1024, 768, 0, 1024, 768, CaptionedStyle, 8, true, 256},
      {3, 12, 1024, 768, 0, 1024, 768, PopupStyle, 8, true, 256},
      {3, 13, 1024, 768, 0, 300 + FrameW, 100 + FrameH, CaptionedStyle, 8, true, 256},
      {3, 0, 1024, 768, -3, 65535 + FrameW, 65535 + FrameH, 0, 0, false, 7},
      {3, 9, 1024, 768, -3, 65535 + FrameW, 65535 + FrameH, 0, 0, false, 7},
      {3, 99, 1024, 768, -3, 65535 + FrameW, 65535 + FrameH, 0, 0, false, 7},
      // the mode is judged before the driver
      {5, 99, 1024, 768, -3, 65535 + FrameW, 65535 + FrameH, 0, 0, false, 7},
      {5, 4, 1024, 768, -2, 640 + FrameW, 480 + FrameH, CaptionedStyle, 0, false, 7},
      {0, 4, 1024, 768, -2, 640 + FrameW, 480 + FrameH, CaptionedStyle, 0, false, 7},
  };
  for (const Case& c : cases) {
    CAPTURE(c.driver);
    CAPTURE(c.mode);
    CAPTURE(c.screenW);
    WindowGeometry g;
    // 7 is none of the counts a mode sets. A case expecting 7 shows that the call left ColorCount
    // alone.
    g.ColorCount = 7;  // shows which openings leave it alone
    CHECK(ComputeWindowGeometry(c.driver, c.mode, 300, 100, Screen(c.screenW, c.screenH), g) ==
          c.status);
    CHECK(g.WindowWidth == c.width);
    CHECK(g.WindowHeight == c.height);
    CHECK(g.WindowStyle == c.style);
    CHECK(g.BitsPerPixel == c.bits);
    CHECK(g.PaletteMode == c.palette);
    CHECK(g.ColorCount == c.colors);
  }
}

// The refused cases include values at the limits of int32, so a sum of width and height would
// overflow. Each one returns -3 and leaves the style 0. A size of 1 x 1 is accepted and framed.
TEST_CASE("mode 13 refuses sizes that are not positive or do not fit, whatever their sum") {
  struct Case {
    std::int32_t width, height;
  };
  const Case refused[] = {{0, 0},          {-5, -5},        {-640, -480},
                          {0, 100},        {100, 0},        {2147483647, 2147483647},
                          {2147483647, 1}, {1, 2147483647}, {-2147483647 - 1, 100}};
  for (const Case& c : refused) {
    CAPTURE(c.width);
    CAPTURE(c.height);
    WindowGeometry g;
    CHECK(ComputeWindowGeometry(9, 13, c.width, c.height, Screen(1024, 768), g) == -3);
    CHECK(g.WindowStyle == 0);
  }
  WindowGeometry g;
  CHECK(ComputeWindowGeometry(9, 13, 1, 1, Screen(1024, 768), g) == 0);
  CHECK(g.WindowWidth == 1 + FrameW);
  CHECK(g.WindowHeight == 1 + FrameH);
}

TEST_CASE("window placement centres and rounds toward zero") {
  // (1024 - 646) / 2 = 189 and (768 - 505) / 2 = 131.5, which is cut to 131.
  const auto p = PlaceWindow(1024, 768, 640 + FrameW, 480 + FrameH);
  CHECK(p.X == (1024 - 646) / 2);
  CHECK(p.X == 189);
  CHECK(p.Y == (768 - 505) / 2);
  CHECK(p.Y == 131);
  // a window wider than the screen gets a negative offset, rounded toward zero
  CHECK(PlaceWindow(100, 100, 103, 103).X == -1);
  // A zero width and height give 0x80000000 in X and Height instead of a centred offset.
  const auto d = PlaceWindow(1024, 768, 0, 0);
  CHECK(static_cast<std::uint32_t>(d.X) == 0x80000000u);
  CHECK(static_cast<std::uint32_t>(d.Height) == 0x80000000u);
}
