// Pen, view, raster modes, lines and pixels, read back from the page and the
// window.
#include <array>
#include <vector>

#include "support.h"

using namespace kanvo;
using namespace test::colors;

namespace {

// The columns from x0 to x1 of page row y that are not black.
std::vector<int> LitColumns(int x0, int x1, int y) {
  // Both ends are included and the columns come in ascending order, so the result compares
  // directly with a list of expected x values.
  std::vector<int> lit;
  for (int x = x0; x <= x1; ++x) {
    if (test::PagePixel(x, y) != Black) lit.push_back(x);
  }
  return lit;
}

}  // namespace

TEST_CASE("opening draws with a white one-pixel pen on a black page") {
  struct Case {
    std::int16_t driver;
    COLORREF white;  // white as the page stores it
  };
  // The standard palette's nearest to white is 252/252/252.
  for (const Case& c : {Case{9, White}, Case{2, RGB(252, 252, 252)}, Case{3, RGB(252, 252, 252)}}) {
    CAPTURE(c.driver);
    test::OpenWindow window(c.driver, 4);
    CHECK(Graphics.Pen.Style == 0);
    CHECK(Graphics.Pen.Thickness == 1);
    CHECK(Graphics.Pen.X == 0);
    CHECK(Graphics.Pen.Y == 0);
    MovePen(10, 10);
    DrawLineTo(20, 10);
    CHECK(LastStatus() == StatusOk);
    // The one-pixel pen lights both ends of the line: 10 to 20 is 11 columns, with none lit at 5
    // to 9 or 21 to 25.
    CHECK(LitColumns(5, 25, 10) == std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    CHECK(test::PagePixel(15, 10) == c.white);
    CHECK(test::PagePixel(15, 11) == Black);
    CHECK(test::WindowPixel(15, 10) == c.white);
    CHECK(test::WindowPixel(15, 9) == Black);
  }
}

TEST_CASE("views: origin, current position and clipping") {
  test::OpenWindow window;

  SUBCASE("without clipping the view only moves the origin") {
    // The width and height, 200 − 100 = 100, stay as given. The pen goes back to view (0, 0), and
    // both contexts' positions move to the device corner (100, 100).
    SetView(100, 100, 200, 200, false);
    CHECK(LastStatus() == StatusOk);
    CHECK(Graphics.Pen.View.X2 - Graphics.Pen.View.X1 == 100);
    CHECK(Graphics.Pen.View.Y2 - Graphics.Pen.View.Y1 == 100);
    CHECK(Graphics.Pen.X == 0);
    CHECK(Graphics.Pen.Y == 0);
    CHECK(Gdi.ClipRegion == nullptr);
    POINT p{};
    GetCurrentPositionEx(Gdi.PageDC, &p);
    CHECK((p.x == 100 && p.y == 100));
    GetCurrentPositionEx(Gdi.WindowDC, &p);
    CHECK((p.x == 100 && p.y == 100));
    // Without clipping, drawing outside the view still lands: view (−1, −1) is device (99, 99),
    // and view (150, 0) is device (250, 100).
    PlotPixel(-1, -1, Red);
    PlotPixel(150, 0, Red);
    CHECK(test::PagePixel(99, 99) == Red);
    CHECK(test::PagePixel(250, 100) == Red);
  }

  SUBCASE("a one-pixel clipped view lets exactly that pixel through") {
    // A view from 10 to 10 is one pixel, since both bounds are inclusive. Both lines cross view
    // (0, 0), which is device (10, 10); view (1, 1) is device (11, 11) and is clipped.
    SetView(10, 10, 10, 10, true);
    CHECK(LastStatus() == StatusOk);
    CHECK(Gdi.ClipRegion != nullptr);
    SetPenColor(Red);
    MovePen(-5, 0);
    DrawLineTo(5, 0);
    MovePen(0, -5);
    DrawLineTo(0, 5);
    PlotPixel(1, 1, Red);
    for (int y = 3; y <= 17; ++y) {
      for (int x = 3; x <= 17; ++x) {
        CAPTURE(x);
        CAPTURE(y);
        const COLORREF expected = (x == 10 && y == 10) ? Red : Black;
        CHECK(test::PagePixel(x, y) == expected);
        CHECK(test::WindowPixel(x, y) == expected);
      }
    }
  }

  SUBCASE("clipping keeps the view's last column and row and goes with the next view") {
    SetView(20, 20, 30, 30, true);
    MovePen(-10, 5);
    // From view x −10 to 30 the line runs over device x 10 to 50 on row 25, but only 20 to 30 are
    // lit: the clip keeps column 30.
    DrawLineTo(30, 5);
    CHECK(LitColumns(0, 60, 25) == std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    // An unclipped view drops the region, so the line from 0 to 50 lights all 51 columns.
    SetView(0, 0, 639, 479, false);
    CHECK(Gdi.ClipRegion == nullptr);
    MovePen(0, 40);
    DrawLineTo(50, 40);
    CHECK(LitColumns(0, 60, 40).size() == 51);
  }

  SUBCASE("an inverted view is refused and changes nothing") {
    SetView(50, 60, 300, 200, true);
    MovePen(3, 4);
    HRGN region = Gdi.ClipRegion;
    // Each of these has x1 > x2 or y1 > y2; the last has −1 > −2 with equal ys.
    for (const auto& bad :
         {std::array<std::int16_t, 4>{5, 0, 4, 100}, std::array<std::int16_t, 4>{0, 5, 100, 4},
          std::array<std::int16_t, 4>{-1, 0, -2, 0}}) {
      SetView(bad[0], bad[1], bad[2], bad[3], false);
      CHECK(LastStatus() == StatusBadArgument);
    }
    // The view, its clip flag, the pen position and the clip region all stay as before the
    // refusals, and view (0, 0) still maps to device (50, 60).
    CHECK(Graphics.Pen.View.X1 == 50);
    CHECK(Graphics.Pen.View.Y2 == 200);
    CHECK(Graphics.Pen.View.Clip);
    CHECK(DeviceX(0) == 50);
    CHECK(Graphics.Pen.X == 3);
    CHECK(Graphics.Pen.Y == 4);
    CHECK(Gdi.ClipRegion == region);
    PlotPixel(0, 0, Red);
    CHECK(test::PagePixel(50, 60) == Red);
  }
}

TEST_CASE("device coordinates wrap in 16 bits") {
  test::OpenWindow window;
  SetPenColor(Red);

  // x 32767 in a view at x 1 reaches the platform as -32768: a line from
  // there to device x 10 lights the row's start. Unwrapped (32768) it would
  // light everything right of x 10 instead.
  SetView(1, 0, 639, 479, false);
  MovePen(32767, 10);
  DrawLineTo(9, 10);
  const std::vector<int> lit = LitColumns(0, 40, 10);
  CHECK(lit == std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

  // Below -32768 the sum comes round onto the page.
  SetView(-32768, 0, 32767, 479, false);
  // The device x is −32768 + (−32738) = −65506, which wraps by 65536 to 30.
  PlotPixel(-32768 + 30, 20, Green);
  CHECK(test::PagePixel(30, 20) == Green);
}

TEST_CASE("raster modes") {
  test::OpenWindow window;

  SUBCASE("0 to 31 set the operation and the background mode of both contexts") {
    // The operation is chosen by the mode modulo 16, and modes 16 and up also make the background
    // opaque: 17 gives R2_XORPEN with OPAQUE.
    constexpr int Operations[16] = {R2_COPYPEN,     R2_XORPEN,     R2_MERGEPEN,    R2_MASKPEN,
                                    R2_NOTCOPYPEN,  R2_NOT,        R2_NOTXORPEN,   R2_NOTMERGEPEN,
                                    R2_NOTMASKPEN,  R2_MASKNOTPEN, R2_MERGENOTPEN, R2_MASKPENNOT,
                                    R2_MERGEPENNOT, R2_BLACK,      R2_WHITE,       R2_NOP};
    for (std::int16_t mode = 0; mode < 32; ++mode) {
      CAPTURE(mode);
      SetRasterMode(mode);
      CHECK(LastStatus() == StatusOk);
      for (HDC dc : {Gdi.WindowDC, Gdi.PageDC}) {
        CHECK(GetROP2(dc) == Operations[mode % 16]);
        CHECK(GetBkMode(dc) == (mode >= 16 ? OPAQUE : TRANSPARENT));
      }
    }
  }

  SUBCASE("values outside 0 to 31 are refused and keep the mode") {
    // Mode 17 sets XOR with an opaque background, and each refused value must leave exactly that.
    SetRasterMode(17);
    for (std::int16_t mode : {32, -1, -16, 48, -32768, 32767}) {
      CAPTURE(mode);
      SetRasterMode(mode);
      CHECK(LastStatus() == StatusBadArgument);
      CHECK(GetROP2(Gdi.PageDC) == R2_XORPEN);
      CHECK(GetBkMode(Gdi.PageDC) == OPAQUE);
    }
  }

  SUBCASE("a line drawn twice in xor leaves the page as it was") {
    PlotPixel(12, 30, Red);
    PlotPixel(13, 30, Green);
    SetRasterMode(1);
    // Blue XORed in twice cancels: the red and green pixels get their own colours back, and the
    // rest of the row returns to black.
    SetPenColor(RGB(0, 0, 255));
    // The end pixel is set, not combined, so the lines stop short of x 40.
    for (int pass = 0; pass < 2; ++pass) {
      MovePen(10, 30);
      DrawLineTo(40, 30);
    }
    CHECK(test::PagePixel(12, 30) == Red);
    CHECK(test::PagePixel(13, 30) == Green);
    CHECK(LitColumns(0, 39, 30) == std::vector<int>{12, 13});
    CHECK(test::WindowPixel(12, 30) == Red);
    CHECK(test::WindowPixel(20, 30) == Black);
  }
}

TEST_CASE("pen styles") {
  test::OpenWindow window;
  SetPenColor(Red);

  SUBCASE("style 5 plots the pattern, bit 0 at the start, every 16 pixels") {
    struct Case {
      std::uint16_t pattern;
      std::vector<int> lit;
    };
    std::vector<int> all;
    for (int x = 10; x < 50; ++x) all.push_back(x);
    // Bit i lights column 10 + i, repeating every 16 columns. Pattern 1 gives 10, 26 and 42; bits
    // 0 and 15 of 0x8001 add 25 and 41. 0xFFFF lights 10 to 49, so the end column 50 stays dark.
    const Case cases[] = {
        {1, {10, 26, 42}},
        {0, {}},
        {0xFFFF, all},
        {0x8001, {10, 25, 26, 41, 42}},
    };
    int y = 40;
    for (const Case& c : cases) {
      CAPTURE(c.pattern);
      SetPenStyle(5, c.pattern, 1);
      MovePen(10, static_cast<std::int16_t>(y));
      DrawLineTo(50, static_cast<std::int16_t>(y));
      CHECK(LastStatus() == StatusOk);
      CHECK(LitColumns(0, 70, y) == c.lit);
      // The pen position moves to the line's end even though no pattern bit lit that pixel.
      CHECK(Graphics.Pen.X == 50);
      y += 5;
    }
  }

  SUBCASE("each pattern line starts at bit 0") {
    SetPenStyle(5, 1, 1);
    MovePen(10, 60);
    DrawLineTo(15, 60);
    // The second line restarts the pattern at 15, lighting 15 and 31; the first line, 10 to 15,
    // lit only 10.
    DrawLineTo(40, 60);
    CHECK(LitColumns(0, 60, 60) == std::vector<int>{10, 15, 31});
  }

  SUBCASE("a pattern line in the window too, with the pen colour") {
    // 0x5555 sets the even bits, so 10, 12, … 18 are lit and the odd columns stay dark; 20 falls
    // on bit 10, also set, but as the end pixel it stays dark, just as 50 did under 0xFFFF.
    SetPenStyle(5, 0x5555, 0);
    MovePen(10, 70);
    DrawLineTo(20, 70);
    CHECK(test::WindowPixel(10, 70) == Red);
    CHECK(test::WindowPixel(11, 70) == Black);
    CHECK(test::WindowPixel(18, 70) == Red);
    CHECK(test::WindowPixel(20, 70) == Black);
  }

  SUBCASE("style 6 leaves only the end pixel") {
    // Every bit of the pattern is set, yet only the end column 30 is lit.
    SetPenStyle(6, 0xFFFF, 1);
    MovePen(10, 80);
    DrawLineTo(30, 80);
    CHECK(LitColumns(0, 40, 80) == std::vector<int>{30});
  }

  SUBCASE("thickness 1 adds the end pixel; thickness 0 does not") {
    MovePen(5, 90);
    // With thickness 1, a zero-length line still lights its end pixel, 5.
    DrawLineTo(5, 90);
    CHECK(LitColumns(0, 40, 90) == std::vector<int>{5});
    SetPenStyle(0, 0, 0);
    MovePen(10, 92);
    // With thickness 0 the zero-length line lights nothing, and the line from 10 to 20 lights 10
    // to 19 only.
    DrawLineTo(10, 92);
    CHECK(LitColumns(0, 40, 92).empty());
    DrawLineTo(20, 92);
    CHECK(LitColumns(0, 40, 92) == std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  }

  SUBCASE("each style makes its platform pen, selected in both contexts") {
    constexpr UINT Styles[5] = {PS_SOLID, PS_DOT, PS_DASHDOT, PS_DASH, PS_DASHDOTDOT};
    // Styles 0 to 4 each get their own platform pen, while styles 5 and 6 use the stock null pen;
    // when the new pen is not the stock one, the replaced pen must have been deleted.
    for (std::uint16_t style = 0; style < 7; ++style) {
      CAPTURE(style);
      HPEN previous = Gdi.CurrentPen;
      SetPenStyle(style, 0x1234, 3);
      CHECK(LastStatus() == StatusOk);
      CHECK(GetCurrentObject(Gdi.WindowDC, OBJ_PEN) == Gdi.CurrentPen);
      CHECK(GetCurrentObject(Gdi.PageDC, OBJ_PEN) == Gdi.CurrentPen);
      LOGPEN pen{};
      REQUIRE(GetObjectA(Gdi.CurrentPen, sizeof pen, &pen) == sizeof pen);
      if (style < 5) {
        CHECK(GetObjectType(previous) == 0);  // the replaced pen was deleted
        CHECK(pen.lopnStyle == Styles[style]);
        CHECK(pen.lopnWidth.x == 3);
        CHECK(pen.lopnColor == Red);
      } else {
        // A null pen is the platform's stock one, which deleting leaves alone.
        CHECK(Gdi.CurrentPen == GetStockObject(NULL_PEN));
        CHECK(pen.lopnStyle == PS_NULL);
      }
    }
    SetPenStyle(0, 0, 1);
    // After the null pen has been used, the stock pen is still a valid pen, and a solid pen draws
    // again: 0 to 10 lights 11 columns.
    CHECK(GetObjectType(GetStockObject(NULL_PEN)) == OBJ_PEN);
    MovePen(0, 200);
    DrawLineTo(10, 200);
    CHECK(LitColumns(0, 20, 200).size() == 11);
  }

  SUBCASE("style 7 is refused and keeps the pen") {
    // Style 2 is set first, so the refusal can be seen to keep a non-default style, pattern,
    // thickness and pen handle.
    SetPenStyle(2, 0x1234, 3);
    HPEN pen = Gdi.CurrentPen;
    SetPenStyle(7, 0, 1);
    CHECK(LastStatus() == StatusBadArgument);
    CHECK(Graphics.Pen.Style == 2);
    CHECK(Graphics.Pen.Pattern == 0x1234);
    CHECK(Graphics.Pen.Thickness == 3);
    CHECK(Gdi.CurrentPen == pen);
    CHECK(GetCurrentObject(Gdi.PageDC, OBJ_PEN) == pen);
  }

  SUBCASE("the pen colour is the text colour and keeps the style") {
    SetPenStyle(3, 0, 2);
    // The new colour becomes both contexts' text colour, and the rebuilt pen keeps the dash style
    // and the width of 2.
    SetPenColor(Green);
    CHECK(LastStatus() == StatusOk);
    CHECK(GetTextColor(Gdi.WindowDC) == Green);
    CHECK(GetTextColor(Gdi.PageDC) == Green);
    LOGPEN pen{};
    GetObjectA(Gdi.CurrentPen, sizeof pen, &pen);
    CHECK(pen.lopnStyle == PS_DASH);
    CHECK(pen.lopnWidth.x == 2);
    CHECK(pen.lopnColor == Green);
  }

  SUBCASE("the background colour goes to both contexts") {
    SetBackColor(RGB(1, 2, 3));
    CHECK(LastStatus() == StatusOk);
    CHECK(Graphics.Pen.BackColor == RGB(1, 2, 3));
    CHECK(GetBkColor(Gdi.WindowDC) == RGB(1, 2, 3));
    CHECK(GetBkColor(Gdi.PageDC) == RGB(1, 2, 3));
  }
}

TEST_CASE("drawing reaches the window at once only with automatic refresh") {
  test::OpenWindow window;
  HWND w = window.Window();
  // With automatic refresh, which is in effect after opening, the pixel reaches the window without
  // a repaint.
  PlotPixel(5, 5, Red);
  CHECK(test::WindowPixel(5, 5) == Red);

  RefreshScreen(RefreshManual);
  MovePen(10, 100);
  DrawLineTo(30, 100);
  PlotPixel(6, 5, Green);
  test::Repaint(w);
  CHECK(test::PagePixel(20, 100) == White);
  CHECK(test::PagePixel(6, 5) == Green);
  // Under manual refresh the page takes the drawing, but the window stays black even after a
  // repaint.
  CHECK(test::WindowPixel(20, 100) == Black);
  CHECK(test::WindowPixel(6, 5) == Black);

  // RefreshNow followed by a repaint brings the page to the window, including the line's end
  // column 30.
  RefreshScreen(RefreshNow);
  test::Repaint(w);
  CHECK(test::WindowPixel(20, 100) == White);
  CHECK(test::WindowPixel(30, 100) == White);
  CHECK(test::WindowPixel(6, 5) == Green);

  // The position is shared by both contexts even while the window is left out.
  POINT p{};
  GetCurrentPositionEx(Gdi.WindowDC, &p);
  CHECK((p.x == 30 && p.y == 100));
}

TEST_CASE("pen operations on a closed window") {
  {
    test::OpenWindow window;
    MovePen(7, 8);
  }
  // Unary plus turns each captureless lambda into a plain function pointer, so the braced list has
  // a single element type.
  for (auto operation :
       {+[] { MovePen(1, 1); }, +[] { DrawLineTo(1, 1); }, +[] { PlotPixel(1, 1, 1); },
        +[] { SetView(0, 0, 1, 1, false); }, +[] { SetRasterMode(0); }, +[] { SetBackColor(1); },
        +[] { SetPenStyle(0, 0, 1); }}) {
    // The status is reset before each call, so each StatusNotOpen check comes from that call
    // alone.
    SetStatus(StatusOk);
    operation();
    CHECK(LastStatus() == StatusNotOpen);
  }
  // The refused calls leave the pen position from before the closing, (7, 8).
  CHECK(Graphics.Pen.X == 7);
  CHECK(Graphics.Pen.Y == 8);

  // The pen colour is stored even so, for the next opening's pen.
  SetPenColor(0x123456);
  CHECK(LastStatus() == StatusNotOpen);
  CHECK(Graphics.Pen.Color == 0x123456);

  SetStatus(StatusBadArgument);
  // The aspect factors are stored while closed, and the call leaves the status as it was.
  SetAspectFactors(5000, 10000);
  CHECK(LastStatus() == StatusBadArgument);
  CHECK(Graphics.Pen.AspectX == 5000);
  CHECK(Graphics.Pen.AspectY == 10000);
  SetAspectFactors(10000, 10000);
  CHECK(Graphics.Pen.AspectX == 10000);
}
