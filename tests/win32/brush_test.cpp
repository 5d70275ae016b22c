// Brushes, arcs, filled boxes, flood fills and clearing, read back from the
// page and the window.
#include <array>
#include <vector>

#include "support.h"

using namespace kanvo;
using namespace test::colors;

namespace {

// The defaulted equality compares x and y, which lets Contains and the whole-vector comparison in
// the flood fill test match pixels exactly.
struct Pixel {
  int x, y;
  bool operator==(const Pixel&) const = default;
};

// The page pixels in the rectangle (corners included) that are not black.
std::vector<Pixel> LitPixels(int x0, int y0, int x1, int y1) {
  // The scan goes row by row and left to right, so two scans of the same unchanged rectangle give
  // equal vectors in the same order. Both bounds are inclusive, so (0,0,10,10) checks 11 by 11
  // pixels.
  std::vector<Pixel> lit;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (test::PagePixel(x, y) != Black) lit.push_back({x, y});
    }
  }
  return lit;
}

// A linear search, which is enough for the few hundred pixels an arc or circle lights.
bool Contains(const std::vector<Pixel>& pixels, Pixel p) {
  for (const Pixel& q : pixels) {
    if (q == p) return true;
  }
  return false;
}

// The bounds of a set of pixels.
struct Bounds {
  // The fields start inverted so that the first pixel sets all four. An empty set keeps left above
  // right, so a test that needs a real extent checks for an empty set first or expects exact
  // values.
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
};
// For the pixels (90,100) and (110,100) the result is left 90, right 110, top 100 and bottom 100.
Bounds BoundsOf(const std::vector<Pixel>& pixels) {
  Bounds b;
  for (const Pixel& p : pixels) {
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

// Reads the LOGBRUSH of the brush selected into dc, so tests can compare its style, hatch and
// colour with what SetBrushStyle asked for.
LOGBRUSH SelectedBrush(HDC dc) { return test::SelectedObject<LOGBRUSH>(dc, OBJ_BRUSH); }

// The pixels of the pattern bitmap, row by row.
std::array<COLORREF, 64> PatternPixels() {
  // Each pixel is read with GetPixel on PatternDC, so the pattern bitmap has to be selected into
  // it for the reads and SavedBitmap put back afterwards.
  std::array<COLORREF, 64> pixels{};
  // Graphics.Lock is held from the first SelectObject to the restore, so other users of the lock
  // never see PatternDC holding the pattern bitmap.
  std::lock_guard lock(Graphics.Lock);
  SelectObject(Gdi.PatternDC, Gdi.PatternBitmap);
  for (int y = 0; y < 8; ++y) {
    // The index is y * 8 + x, so the pixel at column 3 of row 2 lands at index 19.
    for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = GetPixel(Gdi.PatternDC, x, y);
  }
  SelectObject(Gdi.PatternDC, Gdi.SavedBitmap);
  return pixels;
}

// Draws the outline of the rectangle with the current pen.
void Outline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // The pen ends back at (x1, y1). All four corners are drawn, which gives the flood fill tests a
  // closed border with no gaps.
  MovePen(x1, y1);
  DrawLineTo(x2, y1);
  DrawLineTo(x2, y2);
  DrawLineTo(x1, y2);
  DrawLineTo(x1, y1);
}

}  // namespace

// This checks that the library's default brush, style 1 with NamedColor[250], comes out as White
// in the pattern bitmap, on the page and in the window.
TEST_CASE("the default brush is solid white") {
  test::OpenWindow window;
  CHECK(Graphics.Brush.Style == 1);
  CHECK(Graphics.Brush.Color == NamedColor[250]);
  REQUIRE(Gdi.PatternBitmap != nullptr);
  for (COLORREF c : PatternPixels()) CHECK(c == White);
  // The box is 10 to 12 inclusive, so (11,11) is its centre. Checking both the page and the window
  // shows that a fill reaches both.
  FillBox(10, 10, 12, 12);
  CHECK(test::PagePixel(11, 11) == White);
  CHECK(test::WindowPixel(11, 11) == White);
}

TEST_CASE("brush styles") {
  test::OpenWindow window;

  // Maps each library style number to the GDI brush it must select: 1 is solid, 2 to 7 are the six
  // hatches, 8 is the pattern and 9 is hollow.
  struct Case {
    std::uint16_t style;
    UINT brushStyle;
    ULONG_PTR hatch;
  };
  const Case cases[] = {
      {1, BS_SOLID, 0},
      {2, BS_HATCHED, HS_HORIZONTAL},
      {3, BS_HATCHED, HS_VERTICAL},
      {4, BS_HATCHED, HS_CROSS},
      {5, BS_HATCHED, HS_BDIAGONAL},
      {6, BS_HATCHED, HS_FDIAGONAL},
      {7, BS_HATCHED, HS_DIAGCROSS},
      {8, BS_PATTERN, 0},
      {9, BS_HOLLOW, 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.style);
    SetBrushStyle(c.style, Red);
    CHECK(LastStatus() == StatusOk);
    CHECK(Graphics.Brush.Style == c.style);
    CHECK(Graphics.Brush.Color == Red);
    // Both DCs must hold the same brush handle, which is the one stored in Gdi.CurrentBrush.
    for (HDC dc : {Gdi.WindowDC, Gdi.PageDC}) {
      CHECK(GetCurrentObject(dc, OBJ_BRUSH) == Gdi.CurrentBrush);
      const LOGBRUSH b = SelectedBrush(dc);
      CHECK(b.lbStyle == c.brushStyle);
      // Only hatched brushes have a hatch index to compare.
      if (c.brushStyle == BS_HATCHED) CHECK(b.lbHatch == c.hatch);
      // The colour is compared only for solid and hatched brushes. The pattern and hollow cases
      // leave lbColor unchecked.
      if (c.brushStyle == BS_SOLID || c.brushStyle == BS_HATCHED) CHECK(b.lbColor == Red);
    }
  }

  // The requested Red is ignored. Both the stored colour and the selected brush take the
  // background colour, Green.
  SUBCASE("style 0 is solid in the background colour, whatever the colour asked") {
    SetBackColor(Green);
    SetBrushStyle(0, Red);
    CHECK(LastStatus() == StatusOk);
    CHECK(Graphics.Brush.Style == 0);
    CHECK(Graphics.Brush.Color == Green);
    CHECK(SelectedBrush(Gdi.PageDC).lbColor == Green);
    FillBox(20, 20, 22, 22);
    CHECK(test::PagePixel(21, 21) == Green);
  }
  SUBCASE("a style past 9 is refused and keeps the brush") {
    SetBrushStyle(1, Blue);
    HBRUSH before = Gdi.CurrentBrush;
    // Each refused style is checked against the same handle, so no refusal may create, select or
    // delete a brush.
    for (std::uint16_t style : {10, 11, 0xFFFF}) {
      CAPTURE(style);
      SetBrushStyle(style, Red);
      CHECK(LastStatus() == StatusBadArgument);
      CHECK(Graphics.Brush.Style == 1);
      CHECK(Graphics.Brush.Color == Blue);
      CHECK(Gdi.CurrentBrush == before);
      CHECK(GetCurrentObject(Gdi.PageDC, OBJ_BRUSH) == before);
      CHECK(GetCurrentObject(Gdi.WindowDC, OBJ_BRUSH) == before);
    }
    FillBox(20, 20, 22, 22);
    CHECK(test::PagePixel(21, 21) == Blue);
  }
  SUBCASE("a replaced brush is deleted") {
    SetBrushStyle(4, Red);  // not a stock object, as a hollow brush is
    HBRUSH before = Gdi.CurrentBrush;
    SetBrushStyle(1, Blue);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which shows the old
    // hatched brush was deleted.
    CHECK(GetObjectType(before) == 0);
  }
}

TEST_CASE("pattern bits") {
  test::OpenWindow window;
  SetBackColor(Blue);
  // 128 is the high bit, so it sets column 0 of row 0. 1 is the low bit of the last row, so it
  // sets column 7 of row 7. Every clear bit takes the background colour, Blue.
  SetBrushBits({128, 0, 0, 0, 0, 0, 0, 1}, Red);
  CHECK(LastStatus() == StatusOk);
  CHECK(Graphics.Brush.Style == 8);
  CHECK(Graphics.Brush.Color == Red);

  const auto pixels = PatternPixels();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      CAPTURE(x);
      CAPTURE(y);
      const bool set = (x == 0 && y == 0) || (x == 7 && y == 7);
      CHECK(pixels[y * 8 + x] == (set ? Red : Blue));
    }
  }

  // the brush repeats the pattern; a later background colour leaves it alone
  SetBackColor(Green);
  // The 16 by 16 box covers four 8 by 8 tiles. (8,8) and (15,15) repeat pattern pixels (0,0) and
  // (7,7), and (8,0) repeats (0,0), so all are red.
  FillBox(0, 0, 15, 15);
  for (Pixel p : {Pixel{0, 0}, Pixel{7, 7}, Pixel{8, 8}, Pixel{15, 15}, Pixel{8, 0}}) {
    CAPTURE(p.x);
    CAPTURE(p.y);
    CHECK(test::PagePixel(p.x, p.y) == Red);
  }
  // (9,9) repeats (1,1), a clear bit, so it keeps the Blue that was the background colour when the
  // bits were set.
  for (Pixel p : {Pixel{1, 0}, Pixel{0, 7}, Pixel{7, 0}, Pixel{6, 7}, Pixel{9, 9}}) {
    CAPTURE(p.x);
    CAPTURE(p.y);
    CHECK(test::PagePixel(p.x, p.y) == Blue);
  }

  // rows are read high bit first: 0x0F lights columns 4 to 7
  SetBackColor(Black);
  // Row 1 is 0xF0, so it lights columns 0 to 3, the mirror of row 0.
  SetBrushBits({0x0F, 0xF0, 0, 0, 0, 0, 0, 0}, White);
  const auto halves = PatternPixels();
  for (int x = 0; x < 8; ++x) {
    CAPTURE(x);
    CHECK(halves[x] == (x >= 4 ? White : Black));
    CHECK(halves[8 + x] == (x < 4 ? White : Black));
  }

  // the old bitmap is replaced, not kept
  HBITMAP before = Gdi.PatternBitmap;
  // Even an empty row list makes a new bitmap, and GetObjectType returning 0 shows the old one was
  // deleted.
  SetBrushBits({}, Red);
  CHECK(Gdi.PatternBitmap != before);
  CHECK(GetObjectType(before) == 0);
}

TEST_CASE("hatch gaps are painted only with an opaque background") {
  test::OpenWindow window;
  SetBackColor(Red);
  // Each pass first paints a solid blue base in mode 0, then lays horizontal green hatching over
  // it in the mode under test.
  for (std::int16_t rasterMode : {0, 16}) {
    CAPTURE(rasterMode);
    SetRasterMode(0);
    SetBrushStyle(1, Blue);
    FillBox(0, 0, 31, 31);
    SetRasterMode(rasterMode);
    SetBrushStyle(2, Green);
    FillBox(0, 0, 31, 31);
    int green = 0, red = 0, blue = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const COLORREF c = test::PagePixel(x, y);
        green += c == Green;
        red += c == Red;
        blue += c == Blue;
      }
    }
    CHECK(green > 0);
    // Every pixel must be hatch green, gap red or base blue. Mode 16 must fill the gaps with the
    // red background colour, while mode 0 must leave the blue base showing.
    CHECK(green + red + blue == 32 * 32);
    if (rasterMode == 16) {
      CHECK(red > 0);
      CHECK(blue == 0);
    } else {
      CHECK(red == 0);
      CHECK(blue > 0);
    }
  }
}

TEST_CASE("circles and arcs") {
  test::OpenWindow window;

  // With radius 10, the pixels from 90 to 110 are lit inclusive, 21 columns and 21 rows.
  SUBCASE("a circle of radius 10 spans columns and rows 90 to 110") {
    DrawCircle(100, 100, 10);
    CHECK(LastStatus() == StatusOk);
    const auto lit = LitPixels(80, 80, 120, 120);
    const Bounds b = BoundsOf(lit);
    CHECK(b.left == 90);
    CHECK(b.right == 110);
    CHECK(b.top == 90);
    CHECK(b.bottom == 110);
    for (Pixel p : {Pixel{90, 100}, Pixel{110, 100}, Pixel{100, 90}, Pixel{100, 110}}) {
      CAPTURE(p.x);
      CAPTURE(p.y);
      CHECK(Contains(lit, p));
    }
    // The centre stays black, so only the outline is drawn and the brush fills nothing.
    CHECK_FALSE(Contains(lit, Pixel{100, 100}));  // no fill
    CHECK(test::WindowPixel(110, 100) != Black);
  }
  SUBCASE("an arc from 0 to 90 degrees is the quarter from right to top") {
    // The angles run counterclockwise from the right. Screen y grows downward, so the quarter up
    // to 90 degrees lies above and right of the centre, from y 80 to 100 and x 100 to 120.
    DrawArc(100, 100, 0, 90, 20, 20);
    const auto lit = LitPixels(70, 70, 130, 130);
    REQUIRE_FALSE(lit.empty());
    const Bounds b = BoundsOf(lit);
    CHECK(b.left >= 100);
    CHECK(b.bottom <= 100);
    CHECK(b.right == 120);
    CHECK(b.top == 80);
    // (120,99) is one row above where the arc starts. The 45 degree point is 20 times 0.707, about
    // 14.1, from the centre, which gives (114,86).
    CHECK(Contains(lit, Pixel{120, 100 - 1}));
    CHECK(Contains(lit, Pixel{114, 86}));  // 45 degrees: 14.1 from the centre
  }
  SUBCASE("an arc from 90 to 0 degrees is the other three quarters") {
    // Swapping the angles draws the remaining 270 degrees. That includes the 225 degree point
    // (86,114) and leaves out the 45 degree point.
    DrawArc(100, 100, 90, 0, 20, 20);
    const auto lit = LitPixels(70, 70, 130, 130);
    const Bounds b = BoundsOf(lit);
    CHECK(b.left == 80);
    CHECK(b.bottom == 120);
    CHECK_FALSE(Contains(lit, Pixel{114, 86}));
    CHECK(Contains(lit, Pixel{86, 114}));
  }
  SUBCASE("the centre is in view coordinates") {
    // The view origin is (50,60), so the centre (20,20) lands at (70,80). With radius 5 the circle
    // spans x 65 to 75 and y 75 to 85.
    SetView(50, 60, 300, 300, false);
    DrawCircle(20, 20, 5);
    const Bounds b = BoundsOf(LitPixels(40, 40, 100, 100));
    CHECK(b.left == 65);
    CHECK(b.right == 75);
    CHECK(b.top == 75);
    CHECK(b.bottom == 85);
  }
  SUBCASE("aspect factors scale the box by 10000 / factor") {
    // The x radius becomes 10 * 10000 / 20000 = 5, giving 95 to 105. The y radius stays 10 * 10000
    // / 10000 = 10.
    SetAspectFactors(20000, 10000);
    DrawCircle(100, 100, 10);
    const Bounds b = BoundsOf(LitPixels(80, 80, 120, 120));
    CHECK(b.left == 95);
    CHECK(b.right == 105);
    CHECK(b.top == 90);
    CHECK(b.bottom == 110);
  }
  SUBCASE("a zero aspect factor leaves its radius uncorrected") {
    // An x factor of 0 keeps the x radius at 10, giving 90 to 110. The y radius becomes 10 * 10000
    // / 5000 = 20, giving 80 to 120, and the call still reports success.
    SetAspectFactors(0, 5000);
    DrawCircle(100, 100, 10);
    CHECK(LastStatus() == StatusOk);
    const Bounds b = BoundsOf(LitPixels(60, 60, 140, 140));
    CHECK(b.left == 90);
    CHECK(b.right == 110);
    CHECK(b.top == 80);
    CHECK(b.bottom == 120);
    // With both factors 0, both radii stay 10.
    SetAspectFactors(0, 0);
    DrawCircle(300, 100, 10);
    const Bounds both = BoundsOf(LitPixels(260, 60, 340, 140));
    CHECK(both.left == 290);
    CHECK(both.right == 310);
    CHECK(both.top == 90);
    CHECK(both.bottom == 110);
  }
  // Pen styles 5 and 6 still report success for both calls, yet no pixel near either shape is lit.
  SUBCASE("pen styles 5 and 6 draw no arcs") {
    for (std::uint16_t style : {5, 6}) {
      CAPTURE(style);
      SetPenStyle(style, 0xFFFF, 1);
      DrawCircle(100, 100, 10);
      DrawArc(100, 100, 0, 90, 20, 20);
      CHECK(LastStatus() == StatusOk);
      CHECK(LitPixels(70, 70, 130, 130).empty());
    }
  }
  SUBCASE("neither the current position nor the brush is used") {
    SetBrushStyle(1, Red);
    MovePen(7, 9);
    DrawCircle(100, 100, 10);
    CHECK(test::PagePixel(100, 100) == Black);
    POINT p{};
    GetCurrentPositionEx(Gdi.PageDC, &p);
    // The current position stays at (7,9), set by MovePen, so DrawCircle does not move the pen.
    CHECK((p.x == 7 && p.y == 9));
  }
}

TEST_CASE("filled boxes") {
  test::OpenWindow window;
  SetBrushStyle(1, Red);

  // Both corners are included, so a box whose corners are equal lights exactly one pixel.
  FillBox(5, 5, 5, 5);
  CHECK(LastStatus() == StatusOk);
  const auto one = LitPixels(0, 0, 10, 10);
  REQUIRE(one.size() == 1);
  CHECK(one[0] == Pixel{5, 5});

  // A box with x1 above x2, or y1 above y2, is refused and draws nothing. The pixel count stays at
  // 1.
  FillBox(6, 5, 5, 5);
  CHECK(LastStatus() == StatusBadArgument);
  FillBox(5, 6, 5, 5);
  CHECK(LastStatus() == StatusBadArgument);
  CHECK(LitPixels(0, 0, 10, 10).size() == 1);

  // corners included, in view coordinates, into the window as well
  SetView(100, 100, 200, 200, false);
  // With the view origin at (100,100), the box maps to x 98 to 103 and y 99 to 104. That is 6 by
  // 6, or 36 pixels.
  FillBox(-2, -1, 3, 4);
  const Bounds b = BoundsOf(LitPixels(90, 90, 110, 110));
  CHECK(b.left == 98);
  CHECK(b.top == 99);
  CHECK(b.right == 103);
  CHECK(b.bottom == 104);
  CHECK(LitPixels(90, 90, 110, 110).size() == 6 * 6);
  CHECK(test::WindowPixel(103, 104) == Red);
  CHECK(test::WindowPixel(104, 104) == Black);

  // a clipped view cuts it off
  SetView(300, 300, 309, 309, true);
  // Unclipped, the box would cover 295 to 320. The clip keeps only the view's 300 to 309.
  FillBox(-5, -5, 20, 20);
  const Bounds clipped = BoundsOf(LitPixels(290, 290, 320, 320));
  CHECK(clipped.left == 300);
  CHECK(clipped.right == 309);
  CHECK(clipped.top == 300);
  CHECK(clipped.bottom == 309);
}

TEST_CASE("flood fills") {
  test::OpenWindow window;
  SetPenColor(Red);
  Outline(50, 50, 80, 70);
  SetBrushStyle(1, Green);

  SUBCASE("the fill stops at the border colour") {
    // a blue line inside is not a border and is painted over
    SetPenColor(Blue);
    // This blue line splits the interior at x 60. It is not the border colour, so the fill crosses
    // it and paints it green.
    MovePen(60, 51);
    DrawLineTo(60, 69);
    FloodArea(55, 55, Red);
    CHECK(LastStatus() == StatusOk);
    for (Pixel p : {Pixel{51, 51}, Pixel{79, 69}, Pixel{60, 60}, Pixel{70, 60}}) {
      CAPTURE(p.x);
      CAPTURE(p.y);
      CHECK(test::PagePixel(p.x, p.y) == Green);
      CHECK(test::WindowPixel(p.x, p.y) == Green);
    }
    // The red border and the black pixels just outside it, including (65,71) below the bottom
    // edge, stay unchanged.
    CHECK(test::PagePixel(50, 60) == Red);
    CHECK(test::PagePixel(80, 70) == Red);
    CHECK(test::PagePixel(49, 60) == Black);
    CHECK(test::PagePixel(81, 60) == Black);
    CHECK(test::PagePixel(65, 71) == Black);
  }
  SUBCASE("seeded on the border it changes nothing") {
    const auto before = LitPixels(40, 40, 90, 80);
    // The seed (50,60) lies on the left edge, which is already the border colour.
    FloodArea(50, 60, Red);
    CHECK(LitPixels(40, 40, 90, 80) == before);
    CHECK(test::PagePixel(55, 55) == Black);
  }
  SUBCASE("the seed is in view coordinates") {
    SetView(40, 40, 300, 300, false);
    // The view origin is (40,40), so the seed (15,15) lands at (55,55), inside the outline.
    // (45,45) lies outside the outline and stays black.
    FloodArea(15, 15, Red);
    CHECK(test::PagePixel(55, 55) == Green);
    CHECK(test::PagePixel(45, 45) == Black);
  }
}

TEST_CASE("a hollow brush paints nothing, but clearing still clears") {
  test::OpenWindow window;
  SetPenColor(Red);
  Outline(50, 50, 80, 70);
  // Style 9 is hollow. FillBox and FloodArea both report success yet paint nothing.
  SetBrushStyle(9, Green);
  FillBox(10, 10, 20, 20);
  FloodArea(55, 55, Red);
  CHECK(LastStatus() == StatusOk);
  CHECK(LitPixels(0, 0, 30, 30).empty());
  CHECK(test::PagePixel(55, 55) == Black);

  SetBackColor(Blue);
  // ClearView fills with the background colour even though the brush is hollow. With no view set,
  // it reaches every corner of the page and the window.
  ClearView();
  CHECK(LastStatus() == StatusOk);
  CHECK(test::PagePixel(50, 50) == Blue);
  CHECK(test::PagePixel(0, 0) == Blue);
  CHECK(test::PagePixel(WindowMaxX(), WindowMaxY()) == Blue);
  CHECK(test::WindowPixel(60, 60) == Blue);
  // Afterwards the hollow brush is still stored and still selected into both DCs.
  CHECK(Graphics.Brush.Style == 9);
  CHECK(Graphics.Brush.Color == Green);
  CHECK(SelectedBrush(Gdi.PageDC).lbStyle == BS_HOLLOW);
  CHECK(SelectedBrush(Gdi.WindowDC).lbStyle == BS_HOLLOW);
}

TEST_CASE("clearing a view wider than a 16-bit coordinate clears all it covers") {
  test::OpenWindow window;
  SetBrushStyle(1, Red);
  FillBox(0, 0, WindowMaxX(), WindowMaxY());
  SetBackColor(Blue);
  // The view from -1 to 32767 is 32769 pixels wide, more than an int16 can hold. The clear must
  // still cover the whole window and leave the brush colour red.
  SetView(-1, -1, 32767, 32767, false);
  ClearView();
  CHECK(LastStatus() == StatusOk);
  CHECK(test::PagePixel(0, 0) == Blue);
  CHECK(test::PagePixel(320, 240) == Blue);
  CHECK(test::PagePixel(WindowMaxX(), WindowMaxY()) == Blue);
  CHECK(Graphics.Brush.Color == Red);
}

TEST_CASE("clearing the view") {
  test::OpenWindow window;
  SetBrushStyle(1, Red);
  FillBox(0, 0, WindowMaxX(), WindowMaxY());
  SetBrushStyle(4, Green);
  // The view covers 100 to 199 by 100 to 149. MovePen(30,30) checks that clearing resets the pen.
  SetView(100, 100, 199, 149, false);
  MovePen(30, 30);
  ClearView();
  CHECK(LastStatus() == StatusOk);
  // the whole view, its last column and row included, and nothing else
  CHECK(test::PagePixel(100, 100) == Black);
  CHECK(test::PagePixel(199, 149) == Black);
  CHECK(test::PagePixel(99, 100) == Red);
  CHECK(test::PagePixel(200, 149) == Red);
  CHECK(test::PagePixel(199, 150) == Red);
  // The stored pen position returns to 0,0 relative to the view, while the DC's current position
  // becomes the view origin (100,100).
  CHECK(Graphics.Pen.X == 0);
  CHECK(Graphics.Pen.Y == 0);
  POINT p{};
  GetCurrentPositionEx(Gdi.PageDC, &p);
  CHECK((p.x == 100 && p.y == 100));
  CHECK(Graphics.Brush.Style == 4);
  CHECK(Graphics.Brush.Color == Green);
  // The green cross hatch is still selected after the clear, so clearing does not leave another
  // brush selected.
  const LOGBRUSH b = SelectedBrush(Gdi.PageDC);
  CHECK(b.lbStyle == BS_HATCHED);
  CHECK(b.lbHatch == HS_CROSS);
  CHECK(b.lbColor == Green);
}

TEST_CASE("clearing the page keeps a small clipped view") {
  test::OpenWindow window;
  SetBrushStyle(1, Red);
  FillBox(0, 0, WindowMaxX(), WindowMaxY());
  SetView(10, 20, 30, 40, true);
  SetBackColor(Blue);
  // ClearPage paints the whole page, outside the clip as well, as (500,10) shows. The view and its
  // clip region stay in force.
  ClearPage();
  CHECK(LastStatus() == StatusOk);
  for (Pixel p : {Pixel{0, 0}, Pixel{20, 30}, Pixel{WindowMaxX(), WindowMaxY()}, Pixel{500, 10}}) {
    CAPTURE(p.x);
    CAPTURE(p.y);
    CHECK(test::PagePixel(p.x, p.y) == Blue);
    CHECK(test::WindowPixel(p.x, p.y) == Blue);
  }
  CHECK(Graphics.Pen.View.X1 == 10);
  CHECK(Graphics.Pen.View.Y1 == 20);
  CHECK(Graphics.Pen.View.X2 == 30);
  CHECK(Graphics.Pen.View.Y2 == 40);
  CHECK(Graphics.Pen.View.Clip);
  REQUIRE(Gdi.ClipRegion != nullptr);
  RECT clip{};
  GetClipBox(Gdi.PageDC, &clip);
  CHECK(clip.left == 10);
  CHECK(clip.top == 20);
  // GetClipBox gives an exclusive right and bottom, so the inclusive view edges 30 and 40 appear
  // as 31 and 41.
  CHECK(clip.right == 31);
  CHECK(clip.bottom == 41);
  POINT p{};
  GetCurrentPositionEx(Gdi.PageDC, &p);
  CHECK((p.x == 10 && p.y == 20));
  CHECK(Graphics.Brush.Style == 1);

  // the clipping is in force again
  SetBrushStyle(1, Green);
  // The fill again stops at the clip. Column 9 and the corner (31,41) keep the cleared blue.
  FillBox(-10, -10, 100, 100);
  CHECK(test::PagePixel(9, 20) == Blue);
  CHECK(test::PagePixel(10, 20) == Green);
  CHECK(test::PagePixel(31, 41) == Blue);
}

TEST_CASE("palette modes map brush colours like pen colours") {
  test::OpenWindow window(3, 4);
  // Each colour goes through four paths: PlotPixel, a solid brush, an all-set pattern and a style
  // 0 brush with that colour as background. In this palette mode, all four must land on the same
  // page colour.
  const ColorValue colors[] = {NamedColor[15], NamedColor[105], NamedColor[250], 7, 300};
  for (ColorValue color : colors) {
    CAPTURE(color);
    PlotPixel(0, 0, color);
    SetBrushStyle(1, color);
    FillBox(1, 0, 1, 0);
    // With every bit set, the pattern pixel is the brush colour, never the background colour.
    SetBrushBits({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, color);
    FillBox(2, 0, 2, 0);
    SetBackColor(color);
    // Style 0 takes the background colour that was just set, so NamedColor[12] is ignored.
    SetBrushStyle(0, NamedColor[12]);
    FillBox(3, 0, 3, 0);
    const COLORREF plotted = test::PagePixel(0, 0);
    CHECK(test::PagePixel(1, 0) == plotted);
    CHECK(test::PagePixel(2, 0) == plotted);
    CHECK(test::PagePixel(3, 0) == plotted);
  }
}

TEST_CASE("brush operations on a closed window") {
  { test::OpenWindow window; }
  // The window closed at the end of the block above. Every call must report StatusNotOpen, even a
  // style past 9 or an inverted box, which an open window would refuse as a bad argument.
  SetBrushStyle(1, Red);
  CHECK(LastStatus() == StatusNotOpen);
  SetBrushStyle(10, Red);
  CHECK(LastStatus() == StatusNotOpen);
  SetBrushBits({}, Red);
  CHECK(LastStatus() == StatusNotOpen);
  DrawArc(0, 0, 0, 90, 5, 5);
  CHECK(LastStatus() == StatusNotOpen);
  DrawCircle(0, 0, 5);
  CHECK(LastStatus() == StatusNotOpen);
  FillBox(0, 0, 1, 1);
  CHECK(LastStatus() == StatusNotOpen);
  FillBox(1, 0, 0, 0);
  CHECK(LastStatus() == StatusNotOpen);
  FloodArea(0, 0, Red);
  CHECK(LastStatus() == StatusNotOpen);
  ClearView();
  CHECK(LastStatus() == StatusNotOpen);
  ClearPage();
  CHECK(LastStatus() == StatusNotOpen);
}
