// The pure half of text output: GDI's cell for a font request, the layout
// of a text along its baseline, and the painting of coverage and boxes.
#include <doctest/doctest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kanvo/core/raster.h"
#include "kanvo/core/text_layout.h"

using namespace kanvo::core;

namespace {

// The Liberation faces' tables (fonts-liberation 1.07.4), as the cells under
// Wine were observed with them.
constexpr FaceUnits SansRegular{2048, 1854, 434, -67, 150};
constexpr FaceUnits SansBold{2048, 1854, 434, -2, 215};
constexpr FaceUnits MonoRegular{2048, 1705, 615, -393, 84};
constexpr FaceUnits SerifRegular{2048, 1825, 443, -123, 100};

bool Near(const TextPoint& p, double x, double y) {
  return std::abs(p.X - x) < 1e-9 && std::abs(p.Y - y) < 1e-9;
}

}  // namespace

TEST_CASE("the cell of a request is the one GDI makes under Wine") {
  // Wine 8's ascent, descent and underline rows (from its outline metrics)
  // for the requested height, among them every height whose exact pixels per
  // em end in .45 to .6, where the mapper's rounding shows.
  struct Case {
    FaceUnits face;
    int height, ascent, descent, underlineFirst, underlineRows;
  };
  const Case cases[] = {
      {MonoRegular, 0, 12, 4, 3, 1},      {MonoRegular, 1, 1, 0, 0, 1},
      {MonoRegular, 4, 2, 1, 1, 1},       {MonoRegular, 6, 4, 2, 1, 1},
      {MonoRegular, 8, 6, 2, 1, 1},       {MonoRegular, 12, 9, 3, 2, 1},
      {MonoRegular, 13, 9, 3, 2, 1},      {MonoRegular, 16, 12, 4, 3, 1},
      {MonoRegular, 21, 15, 5, 3, 1},     {MonoRegular, 30, 22, 8, 5, 1},
      {MonoRegular, 38, 27, 10, 6, 1},    {MonoRegular, 40, 29, 11, 7, 1},
      {MonoRegular, 47, 34, 12, 7, 2},    {MonoRegular, 55, 40, 14, 8, 2},
      {MonoRegular, 64, 47, 17, 10, 2},   {MonoRegular, 81, 59, 21, 13, 3},
      {MonoRegular, 89, 66, 24, 14, 3},   {MonoRegular, 98, 72, 26, 15, 4},
      {MonoRegular, 100, 73, 26, 15, 4},  {MonoRegular, 106, 78, 28, 16, 4},
      {MonoRegular, 107, 78, 28, 16, 4},  {MonoRegular, 115, 84, 30, 17, 4},
      {MonoRegular, 123, 91, 33, 19, 4},  {MonoRegular, 124, 91, 33, 19, 4},
      {MonoRegular, 130, 96, 35, 20, 5},  {SerifRegular, 0, 12, 3, 1, 1},
      {SerifRegular, 1, 1, 0, 0, 1},      {SerifRegular, 5, 4, 1, 0, 1},
      {SerifRegular, 6, 4, 1, 0, 1},      {SerifRegular, 8, 6, 2, 0, 1},
      {SerifRegular, 15, 12, 3, 1, 1},    {SerifRegular, 16, 12, 3, 1, 1},
      {SerifRegular, 25, 20, 5, 1, 1},    {SerifRegular, 26, 20, 5, 1, 1},
      {SerifRegular, 36, 29, 7, 1, 2},    {SerifRegular, 40, 32, 8, 1, 2},
      {SerifRegular, 46, 37, 9, 1, 2},    {SerifRegular, 56, 45, 11, 2, 2},
      {SerifRegular, 57, 45, 11, 2, 2},   {SerifRegular, 66, 53, 13, 3, 3},
      {SerifRegular, 67, 53, 13, 3, 3},   {SerifRegular, 77, 61, 15, 3, 3},
      {SerifRegular, 87, 70, 17, 3, 4},   {SerifRegular, 88, 70, 17, 3, 4},
      {SerifRegular, 97, 78, 19, 3, 4},   {SerifRegular, 98, 78, 19, 3, 4},
      {SerifRegular, 100, 80, 19, 3, 4},  {SerifRegular, 108, 86, 21, 4, 5},
      {SerifRegular, 118, 95, 23, 4, 5},  {SerifRegular, 119, 95, 23, 4, 5},
      {SerifRegular, 128, 103, 25, 4, 6}, {SerifRegular, 129, 103, 25, 4, 6},
      {SerifRegular, 130, 104, 25, 4, 6}, {SansRegular, 0, 13, 3, 0, 1},
      {SansBold, 0, 13, 3, 0, 1},         {SansRegular, 1, 1, 0, 0, 1},
      {SansBold, 1, 1, 0, 0, 1},          {SansRegular, 4, 4, 1, 0, 1},
      {SansBold, 4, 4, 1, 0, 1},          {SansRegular, 5, 4, 1, 0, 1},
      {SansBold, 5, 4, 1, 0, 1},          {SansRegular, 6, 5, 1, 0, 1},
      {SansBold, 6, 5, 1, 0, 1},          {SansRegular, 8, 6, 1, 0, 1},
      {SansBold, 8, 6, 1, 0, 1},          {SansRegular, 14, 11, 3, 0, 1},
      {SansBold, 14, 11, 3, 0, 1},        {SansRegular, 16, 13, 3, 0, 1},
      {SansBold, 16, 13, 3, 0, 1},        {SansRegular, 23, 19, 4, 0, 2},
      {SansBold, 23, 19, 4, -1, 2},       {SansRegular, 24, 19, 4, 0, 2},
      {SansBold, 24, 19, 4, -1, 2},       {SansRegular, 33, 26, 6, 0, 2},
      {SansBold, 33, 26, 6, -1, 3},       {SansRegular, 40, 33, 8, 0, 3},
      {SansBold, 40, 33, 8, -2, 4},       {SansRegular, 42, 34, 8, 0, 3},
      {SansBold, 42, 34, 8, -2, 4},       {SansRegular, 43, 34, 8, 0, 3},
      {SansBold, 43, 34, 8, -2, 4},       {SansRegular, 52, 42, 10, 1, 3},
      {SansBold, 52, 42, 10, -2, 5},      {SansRegular, 62, 50, 12, 0, 4},
      {SansBold, 62, 50, 12, -3, 6},      {SansRegular, 71, 57, 13, 0, 5},
      {SansBold, 71, 57, 13, -3, 7},      {SansRegular, 81, 65, 15, 0, 5},
      {SansBold, 81, 65, 15, -4, 8},      {SansRegular, 90, 73, 17, 0, 6},
      {SansBold, 90, 73, 17, -4, 9},      {SansRegular, 91, 73, 17, 0, 6},
      {SansBold, 91, 73, 17, -4, 9},      {SansRegular, 100, 81, 19, 0, 7},
      {SansBold, 100, 81, 19, -4, 9},     {SansRegular, 109, 89, 21, 0, 7},
      {SansBold, 109, 89, 21, -5, 10},    {SansRegular, 110, 89, 21, 0, 7},
      {SansBold, 110, 89, 21, -5, 10},    {SansRegular, 119, 96, 22, -1, 8},
      {SansBold, 119, 96, 22, -5, 11},    {SansRegular, 128, 104, 24, 0, 8},
      {SansBold, 128, 104, 24, -6, 12},   {SansRegular, 129, 104, 24, 0, 8},
      {SansBold, 129, 104, 24, -6, 12},   {SansRegular, 130, 105, 25, 0, 8},
      {SansBold, 130, 105, 25, -6, 12},
  };
  for (const Case& c : cases) {
    CAPTURE(c.face.Ascent);
    CAPTURE(c.face.UnderlineTop);
    CAPTURE(c.height);
    const CellMetrics cell = CellForHeight(c.face, c.height);
    CHECK(cell.Ascent == c.ascent);
    CHECK(cell.Descent == c.descent);
    CHECK(cell.UnderlineFirst == c.underlineFirst);
    CHECK(cell.UnderlineRows == c.underlineRows);
  }
  // the one height of those observed where the rule and Wine part: Wine
  // makes Courier New at 72 one pixel shorter
  CHECK(CellForHeight(MonoRegular, 72).Ascent == 53);
  // a negative height is the pixels per em; none is never less than one
  CHECK(CellForHeight(SansRegular, -36).PixelsPerEm == 36);
  CHECK(CellForHeight(SansRegular, 40).PixelsPerEm == 36);
  CHECK(CellForHeight(SansRegular, 1).PixelsPerEm == 1);
  CHECK(CellForHeight(FaceUnits{0, 0, 0, 0, 0}, 16).PixelsPerEm >= 1);
}

TEST_CASE("8-bit characters are read as code page 1252") {
  CHECK(AnsiToUnicode('A') == U'A');
  CHECK(AnsiToUnicode(0x00) == 0);
  CHECK(AnsiToUnicode(0x80) == U'\u20AC');  // euro sign
  CHECK(AnsiToUnicode(0x85) == U'\u2026');  // ellipsis
  CHECK(AnsiToUnicode(0x9F) == U'\u0178');  // Y with diaeresis
  CHECK(AnsiToUnicode(0x81) == 0x81);       // undefined: left as it is
  CHECK(AnsiToUnicode(0xA0) == 0xA0);
  CHECK(AnsiToUnicode(0xE9) == U'\u00E9');
  CHECK(AnsiToUnicode(0xFF) == 0xFF);
}

TEST_CASE("characters follow each other with their extras") {
  const int advances[] = {10, 4, 12, 7, 9};
  const CellMetrics cell{36, 33, 8, 0, 3};
  TextSettings settings;
  TextLayout layout = LayoutText(advances, "a b!c", cell, settings, 0, 0);
  CHECK(layout.Offsets == std::vector<std::int64_t>{0, 10, 14, 26, 33});
  CHECK(layout.Width == 42);

  settings.CharExtra = 2;
  settings.BreakExtra = 5;
  layout = LayoutText(advances, "a b!c", cell, settings, 0, 0);
  // the extra after each character, the break extra after the space
  CHECK(layout.Offsets == std::vector<std::int64_t>{0, 12, 23, 37, 46});
  CHECK(layout.Width == 42 + 5 * 2 + 5);

  settings.BreakCharacter = '!';
  layout = LayoutText(advances, "a b!c", cell, settings, 0, 0);
  CHECK(layout.Offsets == std::vector<std::int64_t>{0, 12, 18, 32, 46});

  CHECK(LayoutText({}, "", cell, settings, 5, 6).Width == 0);
}

TEST_CASE("a long text with wide gaps runs past 32 bits along its baseline") {
  // A million characters with 65535 pixels after each: 6.6e10 pixels wide.
  constexpr std::int64_t Count = 1'000'000;
  const std::vector<int> advances(Count, 30);
  const std::string text(Count, 'x');
  const CellMetrics cell{36, 33, 8, 0, 3};
  TextSettings settings;
  settings.CharExtra = 65535;
  const TextLayout layout = LayoutText(advances, text, cell, settings, 200, 150);
  CHECK(layout.Width == Count * (30 + 65535));
  CHECK(layout.Offsets.back() == (Count - 1) * (30 + 65535));
  // the position wraps in 32 bits, keeping the low bits the pen takes
  CHECK(layout.EndX == static_cast<std::int32_t>(200 + layout.Width));
  CHECK(layout.EndY == 150);
  settings.Horizontal = TextHorizontal::Right;
  CHECK(LayoutText(advances, text, cell, settings, 200, 150).EndX ==
        static_cast<std::int32_t>(200 - layout.Width));
}

TEST_CASE("the alignment places the cell and moves the position") {
  const int advances[] = {30, 30, 22};  // 82 wide
  const CellMetrics cell{36, 33, 8, 0, 3};
  struct Case {
    TextHorizontal horizontal;
    TextVertical vertical;
    double originX, originY;
    int endX;
  };
  const Case cases[] = {
      {TextHorizontal::Left, TextVertical::Top, 200, 183, 282},
      {TextHorizontal::Left, TextVertical::Bottom, 200, 142, 282},
      {TextHorizontal::Left, TextVertical::Baseline, 200, 150, 282},
      {TextHorizontal::Center, TextVertical::Top, 159, 183, 200},
      {TextHorizontal::Center, TextVertical::Baseline, 159, 150, 200},
      {TextHorizontal::Right, TextVertical::Top, 118, 183, 118},
      {TextHorizontal::Right, TextVertical::Bottom, 118, 142, 118},
  };
  for (const Case& c : cases) {
    CAPTURE(static_cast<int>(c.horizontal));
    CAPTURE(static_cast<int>(c.vertical));
    TextSettings settings;
    settings.Horizontal = c.horizontal;
    settings.Vertical = c.vertical;
    const TextLayout layout = LayoutText(advances, "abc", cell, settings, 200, 150);
    CHECK(Near(layout.Frame.Origin, c.originX, c.originY));
    CHECK(layout.EndX == c.endX);
    CHECK(layout.EndY == 150);
    // the cell: the ascent above the baseline, the descent below, the width along
    CHECK(Near(layout.Cell[0], c.originX, c.originY - 33));
    CHECK(Near(layout.Cell[2], c.originX + 82, c.originY + 8));
    // the underline: from the baseline row down
    CHECK(Near(layout.Underline[0], c.originX, c.originY));
    CHECK(Near(layout.Underline[2], c.originX + 82, c.originY + 3));

    settings.UpdatePosition = false;
    const TextLayout still = LayoutText(advances, "abc", cell, settings, 200, 150);
    CHECK(still.EndX == 200);
    CHECK(still.EndY == 150);
  }
}

TEST_CASE("directions turn the text counterclockwise") {
  const int advances[] = {40, 42};  // 82 wide
  const CellMetrics cell{36, 33, 8, 0, 3};
  struct Case {
    int escapement;
    double alongX, alongY;
    double originX, originY;  // left and top at (200, 150)
    int endX, endY;
  };
  const Case cases[] = {
      {0, 1, 0, 200, 183, 282, 150},     {900, 0, -1, 233, 150, 200, 68},
      {1800, -1, 0, 200, 117, 118, 150}, {2700, 0, 1, 167, 150, 200, 232},
      {-900, 0, 1, 167, 150, 200, 232},  {4500, 0, -1, 233, 150, 200, 68},
  };
  for (const Case& c : cases) {
    CAPTURE(c.escapement);
    TextSettings settings;
    settings.Escapement = c.escapement;
    const TextLayout layout = LayoutText(advances, "ab", cell, settings, 200, 150);
    CHECK(Near(layout.Frame.Along, c.alongX, c.alongY));
    CHECK(Near(layout.Frame.Origin, c.originX, c.originY));
    CHECK(layout.EndX == c.endX);
    CHECK(layout.EndY == c.endY);
  }
  // 45 degrees: the advance along each axis is cut to whole pixels, as GDI
  // moves the position (82 / sqrt 2 = 57.98)
  TextSettings settings;
  settings.Escapement = 450;
  const TextLayout layout = LayoutText(advances, "ab", cell, settings, 200, 150);
  CHECK(layout.EndX == 257);
  CHECK(layout.EndY == 93);
}

TEST_CASE("painting coverage on a direct colour page") {
  RasterSurface surface(20, 4, 32);
  TextPainter white(surface, {0, 0, 20, 4}, 0xFFFFFF);
  for (int x = 0; x < 17; ++x) white.Span(x, 0, 1, x * 255 / 16);
  // none stays black; full coverage is the value; the shades rise with the
  // coverage, grey all the way
  CHECK(surface.Value(0, 0) == 0);
  CHECK(surface.Value(16, 0) == 0xFFFFFF);
  for (int x = 1; x < 16; ++x) {
    CAPTURE(x);
    const std::uint32_t v = surface.Value(x, 0), before = surface.Value(x - 1, 0);
    CHECK((v & 0xFF) == ((v >> 8) & 0xFF));
    CHECK((v & 0xFF) == ((v >> 16) & 0xFF));
    CHECK((v & 0xFF) >= (before & 0xFF));
  }
  // Wine's lightest shade of white over black is 0x68, at two sixteenths;
  // half coverage comes out near 0xBD
  CHECK(std::abs(static_cast<int>(surface.Value(2, 0) & 0xFF) - 0x68) <= 2);
  CHECK(std::abs(static_cast<int>(surface.Value(8, 0) & 0xFF) - 0xBD) <= 2);

  // a colour over another: each channel between the two
  TextPainter red(surface, {0, 0, 20, 4}, 0xFF0000);
  for (int x = 0; x < 20; ++x) surface.SetValue(x, 1, 0x0000FF);
  red.Span(0, 1, 20, 100);
  const std::uint32_t mixed = surface.Value(5, 1);
  CHECK((mixed >> 16) > 0);
  CHECK((mixed >> 16) < 0xFF);
  CHECK((mixed & 0xFF) > 0);
  CHECK((mixed & 0xFF) < 0xFF);
  CHECK(((mixed >> 8) & 0xFF) == 0);
}

TEST_CASE("painting on palette pages and inside the clipping rectangle") {
  RasterSurface surface(10, 3, 8);
  TextPainter painter(surface, {2, 1, 8, 2}, 7);
  painter.Span(0, 0, 10, 255);  // above the rectangle
  painter.Span(0, 1, 10, 127);  // less than half covered
  painter.Span(0, 2, 10, 255);  // below it
  for (int x = 0; x < 10; ++x) CHECK(surface.Value(x, 1) == 0);
  painter.Span(-5, 1, 100, 128);
  for (int x = 0; x < 10; ++x) {
    CAPTURE(x);
    CHECK(surface.Value(x, 0) == 0);
    CHECK(surface.Value(x, 1) == (x >= 2 && x < 8 ? 7u : 0u));
    CHECK(surface.Value(x, 2) == 0);
  }
  // a rectangle larger than the page is held to it
  TextPainter whole(surface, {-100, -100, 100, 100}, 3);
  whole.Span(-1000, 2, 2000, 255);
  for (int x = 0; x < 10; ++x) CHECK(surface.Value(x, 2) == 3);
}

TEST_CASE("quadrilaterals fill the pixels whose centres they hold") {
  RasterSurface surface(40, 40, 8);
  TextPainter painter(surface, {0, 0, 40, 40}, 1);
  // an upright box on whole pixels: its pixels, right and bottom edges out
  painter.FillQuad({TextPoint{3, 4}, TextPoint{13, 4}, TextPoint{13, 9}, TextPoint{3, 9}});
  int count = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 3 && x < 13 && y >= 4 && y < 9;
      count += surface.Value(x, y) == 1;
      if (inside != (surface.Value(x, y) == 1)) FAIL("pixel " << x << ", " << y);
    }
  }
  CHECK(count == 50);

  // two halves of a square turned by 30 degrees share their edge: every
  // pixel of the square is painted once, by one of them
  RasterSurface first(40, 40, 8), second(40, 40, 8);
  const double c = std::cos(0.5235987755982988), s = std::sin(0.5235987755982988);
  auto at = [&](double u, double v) { return TextPoint{20 + u * c - v * s, 20 + u * s + v * c}; };
  TextPainter(first, {0, 0, 40, 40}, 1)
      .FillQuad({at(-12, -12), at(12, -12), at(12, 0), at(-12, 0)});
  TextPainter(second, {0, 0, 40, 40}, 1).FillQuad({at(-12, 0), at(12, 0), at(12, 12), at(-12, 12)});
  int painted = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t both = first.Value(x, y) + second.Value(x, y);
      CHECK(both <= 1);
      painted += static_cast<int>(both);
    }
  }
  CHECK(std::abs(painted - 24 * 24) < 4 * 24);

  // corners far outside the page are held to it
  RasterSurface big(16, 16, 32);
  TextPainter(big, {0, 0, 16, 16}, 0xFFFFFF)
      .FillQuad({TextPoint{-1e12, -1e12}, TextPoint{1e12, -1e12}, TextPoint{1e12, 1e12},
                 TextPoint{-1e12, 1e12}});
  CHECK(big.Value(0, 0) == 0xFFFFFF);
  CHECK(big.Value(15, 15) == 0xFFFFFF);
}

TEST_CASE("a glyph's pen is its origin in 1/64 pixels, y up") {
  struct Case {
    TextPoint origin;
    std::int64_t x, y;
  };
  const Case cases[] = {
      {{0, 0}, 0, 0},         {{10, 20}, 640, -1280},        {{0.5, 0.25}, 32, -16},
      {{-3.2, -1}, -205, 64}, {{1e9, 0}, 64'000'000'000, 0}, {{0.01, 0.01}, 1, -1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.origin.X);
    CAPTURE(c.origin.Y);
    const GlyphPen pen = PenAt(c.origin);
    CHECK(pen.X == c.x);
    CHECK(pen.Y == c.y);
  }
}

TEST_CASE("a glyph is skipped only when none of its pixels can meet the clip") {
  // A 10 x 20 pixel glyph standing on its pen, pen at page (100, 50): it
  // covers columns 100 to 109 and rows 30 to 49, one pixel more around.
  const GlyphBox box{0, 0, 640, 1280};
  const GlyphPen pen = PenAt({100, 50});
  struct Case {
    RasterRect clip;
    bool meets;
  };
  const Case cases[] = {
      {{0, 0, 640, 480}, true},      {{105, 35, 106, 36}, true},  // inside
      {{0, 0, 99, 480}, false},      {{0, 0, 100, 480}, true},    // left of it
      {{111, 0, 640, 480}, false},   {{110, 0, 640, 480}, true},  // right of it
      {{0, 0, 640, 29}, false},      {{0, 0, 640, 30}, true},     // above it
      {{0, 51, 640, 480}, false},    {{0, 50, 640, 480}, true},   // below it
      {{300, 300, 310, 310}, false}, {{0, 0, 0, 0}, false},       // far off; empty
  };
  for (const Case& c : cases) {
    CAPTURE(c.clip.Left);
    CAPTURE(c.clip.Top);
    CAPTURE(c.clip.Right);
    CAPTURE(c.clip.Bottom);
    CHECK(GlyphMeetsClip(box, pen, c.clip) == c.meets);
  }
  // ever so far along a long text
  CHECK_FALSE(GlyphMeetsClip(box, PenAt({6.6e10, 50}), {0, 0, 640, 480}));
  CHECK_FALSE(GlyphMeetsClip(box, PenAt({-6.6e10, 50}), {-2147483647, 0, 640, 480}));
}

TEST_CASE("no pixel of a skipped glyph lies in the clip") {
  // Random boxes and pens against the pixels they overlap, found one by one:
  // a glyph skipped must overlap no pixel of the clip with any area.
  std::uint32_t state = 2024;
  auto next = [&](int below) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
  };
  const RasterRect clip{20, 15, 44, 40};
  int skipped = 0;
  for (int n = 0; n < 3000; ++n) {
    GlyphBox box;
    box.Left = next(2000) - 1000;
    box.Bottom = next(2000) - 1000;
    box.Right = box.Left + next(1500);
    box.Top = box.Bottom + next(1500);
    const GlyphPen pen{next(64 * 64), -next(64 * 56)};
    bool overlaps = false;
    for (int y = clip.Top; y < clip.Bottom && !overlaps; ++y) {
      for (int x = clip.Left; x < clip.Right && !overlaps; ++x) {
        // page pixel (x, y) spans 64 x to 64 (x + 1) across, -64 (y + 1) to -64 y up
        overlaps = box.Left + pen.X < 64 * (x + 1) && box.Right + pen.X > 64 * x &&
                   box.Bottom + pen.Y < -64 * y && box.Top + pen.Y > -64 * (y + 1);
      }
    }
    const bool meets = GlyphMeetsClip(box, pen, clip);
    if (overlaps) CHECK(meets);
    skipped += !meets;
  }
  // the cases hold glyphs on both sides of the test
  CHECK(skipped > 300);
  CHECK(skipped < 2700);
}
