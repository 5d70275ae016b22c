// Drawing through the public API alone, read back with SavePage: what the
// pixel rules guarantee on every build (ends, extents, fills, views, pages,
// palettes). The exact pixels of each primitive are compared between the
// builds by the differential test in tests/diff.
#include <doctest/doctest.h>

#include "kanvo/graphics.h"
#include "picture.h"

using namespace kanvo;

namespace {
// Pixel values as api::Picture decodes them, 0xRRGGBB, so Red here is 0xFF0000 while the value
// handed to the library for the same red is 0x0000FF below.
constexpr std::uint32_t Black = 0, Red = api::Rgb(255, 0, 0), Green = api::Rgb(0, 255, 0),
                        Blue = api::Rgb(0, 0, 255);
// RGB colour values (red in the low byte) of the same colours.
constexpr ColorValue RedValue = 0x0000FF, GreenValue = 0x00FF00, BlueValue = 0xFF0000;
}  // namespace

// Both ends are inclusive: from x 10 to x 50 the line covers 50 - 10 + 1 = 41 pixels, and a count
// of exactly 41 with an ink box of 10..50 shows nothing was drawn past either end.
TEST_CASE("a one-pixel line covers both of its ends and nothing past them") {
  api::Window window;
  SetPenColor(RedValue);
  MovePen(10, 20);
  DrawLineTo(50, 20);
  const api::Picture page = api::ReadPage(0);
  CHECK(page.At(10, 20) == Red);
  CHECK(page.At(50, 20) == Red);
  CHECK(page.At(9, 20) == Black);
  CHECK(page.At(51, 20) == Black);
  CHECK(page.Count(Red) == 41);
  const auto box = page.InkBox(Black);
  CHECK(box.Left == 10);
  CHECK(box.Right == 50);
  CHECK(box.Top == 20);
  CHECK(box.Bottom == 20);
}

// From (100, 100) to (130, 160) y changes by 60 and x by 30, so the line is 61 pixels long with
// exactly one in each row from 100 to 160. The scanned columns 95..135 take in the whole x range
// 100..130 with a margin.
TEST_CASE("a diagonal line steps one pixel per column") {
  api::Window window;
  SetPenColor(GreenValue);
  MovePen(100, 100);
  DrawLineTo(130, 160);
  const api::Picture page = api::ReadPage(0);
  CHECK(page.Count(Green) == 61);
  for (int y = 100; y <= 160; ++y) {
    int inRow = 0;
    for (int x = 95; x <= 135; ++x) inRow += page.At(x, y) == Green;
    CAPTURE(y);
    CHECK(inRow == 1);
  }
}

TEST_CASE("boxes fill their corners and clearing paints the background colour") {
  api::Window window;
  SetBrushStyle(BrushSolid, BlueValue);
  FillBox(20, 30, 29, 34);
  api::Picture page = api::ReadPage(0);
  // The corners are inclusive, so x 20..29 by y 30..34 is 10 by 5 pixels.
  CHECK(page.Count(Blue) == 10 * 5);
  const auto box = page.InkBox(Black);
  CHECK(box.Left == 20);
  CHECK(box.Top == 30);
  CHECK(box.Right == 29);
  CHECK(box.Bottom == 34);
  // A right edge left of the left one and a bottom above the top are refused rather than drawn as
  // an empty or swapped box.
  FillBox(5, 5, 4, 4);
  CHECK(LastStatus() == StatusBadArgument);

  SetBackColor(GreenValue);
  ClearPage();
  page = api::ReadPage(0);
  // Clearing covers every pixel of the page in the back colour, not only the part that had been
  // drawn on.
  CHECK(page.Count(Green) == page.Width * page.Height);
}

TEST_CASE("a flood fill stops at the border colour") {
  api::Window window;
  SetPenColor(RedValue);
  MovePen(50, 50);
  DrawLineTo(90, 50);
  DrawLineTo(90, 80);
  DrawLineTo(50, 80);
  DrawLineTo(50, 50);
  SetBrushStyle(BrushSolid, GreenValue);
  FloodArea(60, 60, RedValue);
  const api::Picture page = api::ReadPage(0);
  // The red outline runs along x 50 and 90 and y 50 and 80, so the inside is x 51..89 (39 columns)
  // by y 51..79 (29 rows). Green appears only there, and the red border itself stays red.
  CHECK(page.Count(Green) == 39 * 29);
  CHECK(page.At(49, 60) == Black);
  CHECK(page.At(91, 60) == Black);
  CHECK(page.At(70, 50) == Red);
}

TEST_CASE("the view moves the origin and, with clipping, cuts drawing off") {
  api::Window window;
  // With clipping on, the fill from -10 to 500 in view coordinates is cut to the view, so the ink
  // box is exactly the view rectangle, 100..149 by 100..129.
  SetView(100, 100, 149, 129, true);
  SetBrushStyle(BrushSolid, RedValue);
  FillBox(-10, -10, 500, 500);
  api::Picture page = api::ReadPage(0);
  auto box = page.InkBox(Black);
  CHECK(box.Left == 100);
  CHECK(box.Top == 100);
  CHECK(box.Right == 149);
  CHECK(box.Bottom == 129);

  ClearPage();
  // With clipping off, coordinates are still offset by the view's origin: (200, 10) lands at (300,
  // 110), outside the view, and is drawn there anyway.
  SetView(100, 100, 149, 129, false);
  PlotPixel(0, 0, GreenValue);
  PlotPixel(200, 10, GreenValue);
  page = api::ReadPage(0);
  CHECK(page.At(100, 100) == Green);
  CHECK(page.At(300, 110) == Green);
}

// Exclusive-or with white flips every bit of a pixel, and two rounds flip each touched pixel an
// even number of times, so p ^ w ^ w gives p back, even where the line and the circle overlap.
TEST_CASE("exclusive-or drawn twice restores the page") {
  api::Window window;
  SetBrushStyle(BrushSolid, BlueValue);
  FillBox(0, 0, 60, 60);
  const api::Picture before = api::ReadPage(0);
  SetRasterMode(RasterXor);
  SetPenColor(0xFFFFFF);
  for (int round = 0; round < 2; ++round) {
    MovePen(10, 5);
    DrawLineTo(70, 40);
    DrawCircle(30, 30, 20);
  }
  CHECK(api::ReadPage(0).Pixels == before.Pixels);
}

TEST_CASE("pages are drawn apart and flipped") {
  api::Window window;
  SetDrawPage(1);
  SetBrushStyle(BrushSolid, RedValue);
  FillBox(0, 0, 9, 9);
  SetDrawPage(2);
  SetBrushStyle(BrushSolid, GreenValue);
  FillBox(0, 0, 9, 9);
  SetShowPage(1);
  CHECK(LastStatus() == StatusOk);
  // Drawing on pages 1 and 2 and showing page 1 leaves page 0 all black, so SavePage reads the
  // page asked for, not the one shown. The 10 by 10 boxes give 100 pixels, and page 3 was never
  // drawn on.
  CHECK(api::ReadPage(0).Count(Black) == api::ReadPage(0).Width * api::ReadPage(0).Height);
  CHECK(api::ReadPage(1).Count(Red) == 100);
  CHECK(api::ReadPage(2).Count(Green) == 100);
  CHECK(api::ReadPage(3).Count(Red) == 0);
}

TEST_CASE("palette modes: named colours, index colours and applied palettes") {
  struct Case {
    std::int16_t driver;
    std::uint16_t colors;
  };
  // Each palette driver with the number of entries its standard palette must have.
  for (const Case c : {Case{DriverMono, 2}, Case{DriverColor16, 16}, Case{DriverColor256, 256}}) {
    CAPTURE(c.driver);
    api::Window window(c.driver, Mode320x200);
    PaletteRecord standard;
    ReadStandardPalette(standard);
    CHECK(standard.count == c.colors);

    // The exact white depends on the palette, so it is only checked to differ from black.
    PlotPixel(1, 1, NamedColor[ColorWhite]);
    PlotPixel(2, 1, NamedColor[ColorBlack]);
    api::Picture page = api::ReadPage(0);
    const std::uint32_t white = page.At(1, 1);
    CHECK(page.At(2, 1) == Black);
    CHECK(white != Black);

    // An index past the palette wraps around it.
    PlotPixel(3, 1, c.colors + 1);
    PlotPixel(4, 1, 1);
    page = api::ReadPage(0);
    CHECK(page.At(3, 1) == page.At(4, 1));

    PaletteRecord mine;
    mine.count = 2;
    mine.colors[0] = 0x000000;
    mine.colors[1] = 0x0000FF;  // red
    ApplyPalette(mine);
    CHECK(LastStatus() == StatusOk);
    PlotPixel(5, 1, 1);
    PlotPixel(6, 1, 3);  // 3 modulo the two applied entries
    page = api::ReadPage(0);
    CHECK(page.At(5, 1) == Red);
    CHECK(page.At(6, 1) == Red);
    CHECK(NamedColor[ColorRed] == 1);
    CHECK(NamedColor[ColorBlack] == 0);

    // A palette of zero entries or of one more than the driver holds is refused.
    mine.count = 0;
    ApplyPalette(mine);
    CHECK(LastStatus() == StatusBadArgument);
    mine.count = static_cast<std::uint16_t>(c.colors + 1);
    ApplyPalette(mine);
    CHECK(LastStatus() == StatusBadArgument);
  }
  // The default window is in direct colour, which has no palette to apply.
  api::Window direct;
  PaletteRecord any;
  any.count = 2;
  ApplyPalette(any);
  CHECK(LastStatus() == StatusNotPaletteMode);
}
