// Text through the public API alone: where the ink of WriteText lands, in
// which colours, and how far the pen moves, against TextWidth and
// TextHeight. The platforms rasterize fonts differently, so the checks are
// on boxes, shifts and colours rather than on single pixels.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kanvo/graphics.h"
#include "picture.h"

using namespace kanvo;
using api::Picture;
using Box = api::Picture::Box;

namespace {

// Face numbers passed to SelectFont; the style bits on the next line are OR'd into them, so Arial
// | Bold is 0x13.
constexpr std::uint16_t Arial = 3, Courier = 0;
constexpr std::uint16_t Bold = 0x10, Underlined = 0x100, Italic = 0x1000;
// Colours as a direct-colour page stores them, built with api::Rgb, for comparing against
// Picture::At and Count; palette pages store other values, which is why TextPage reads its own Pen
// and Background.
constexpr std::uint32_t White = api::Rgb(255, 255, 255), Red = api::Rgb(255, 0, 0),
                        Blue = api::Rgb(0, 0, 255);

// Defaulted equality lets CHECK compare pen positions directly.
struct Point {
  int X, Y;
  bool operator==(const Point&) const = default;
};

// Box edges are inclusive, so a box from Left 10 to Right 19 is 10 pixels wide.
int Width(const Box& b) { return b.Right - b.Left + 1; }
int Height(const Box& b) { return b.Bottom - b.Top + 1; }
// The tests treat a box whose Right lies left of its Left as holding no ink.
bool Empty(const Box& b) { return b.Right < b.Left; }
// Inclusive on all four edges, so a box equal to `outer` counts as inside.
bool Inside(const Box& inner, const Box& outer) {
  return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
         inner.Bottom <= outer.Bottom;
}

// A page cleared to black with white text in Arial of 40 pixels, anchored
// left and top.
struct TextPage : api::Window {
  // The window opens first, then the page is cleared to black and the font is selected; REQUIRE
  // stops the test case if the font could not be selected.
  explicit TextPage(std::int16_t driver = DriverDirect) : api::Window(driver) {
    SetBackColor(NamedColor[ColorBlack]);
    ClearPage();
    SetPenColor(NamedColor[ColorWhite]);
    SelectFont(Arial, 0, 40);
    REQUIRE(LastStatus() == StatusOk);
    // the two colours as the page holds them (white is 0xFCFCFC in the
    // standard palettes)
    PlotPixel(0, 0, NamedColor[ColorWhite]);
    const Picture page = api::ReadPage(0);
    // The plotted pixel gives the pen colour as stored, and its untouched neighbour at (1, 0)
    // gives the cleared background.
    Pen = page.At(0, 0);
    Background = page.At(1, 0);
    // Clearing again removes the probe pixel, so every test starts on a blank page.
    ClearPage();
  }
  // Stored page values, not colour arguments; in Mono, Color16 and Color256 modes they need not
  // equal White or 0.
  std::uint32_t Pen = 0, Background = 0;

  // Sets the back colour again because a test may have changed it (to blue in the opaque case)
  // before clearing.
  void Clear() {
    SetBackColor(NamedColor[ColorBlack]);
    ClearPage();
  }
  // Bounding box of every pixel on page 0 that differs from the background; ink on other pages is
  // not seen.
  Box Ink() const { return api::ReadPage(0).InkBox(Background); }
};

// Where the pen is, in direct colour: a red line from it to `far`, of which
// the pixel farthest from `far` is the start. Both points are in the
// coordinates of a view whose corner is `view` on the page. Leaves the pen at
// `far`.
Point PenPosition(Point far, Point view = {0, 0}) {
  // Red stands apart from the white text, and the line is drawn last, after any ink box has been
  // taken.
  SetPenColor(NamedColor[ColorRed]);
  DrawLineTo(static_cast<std::int16_t>(far.X), static_cast<std::int16_t>(far.Y));
  SetPenColor(NamedColor[ColorWhite]);
  const Picture page = api::ReadPage(0);
  // ReadPage works in page coordinates, so `far` is shifted by the view's corner before the
  // search.
  far = {far.X + view.X, far.Y + view.Y};
  Point start = far;
  // Starting at -1 lets the first red pixel win even at distance zero; with no red pixel at all,
  // `far` itself is returned.
  long best = -1;
  for (int y = 0; y < page.Height; ++y) {
    for (int x = 0; x < page.Width; ++x) {
      if (page.At(x, y) != Red) continue;
      const long dx = x - far.X, dy = y - far.Y;
      // Strict comparison keeps the first pixel in row order on a tie. Example: pen at (100, 100),
      // far at (600, 400): the pixel (100, 100) lies 500² + 300² = 340000 away, the largest, so it
      // is the start.
      if (dx * dx + dy * dy > best) {
        best = dx * dx + dy * dy;
        start = {x, y};
      }
    }
  }
  // Back to view coordinates, the ones MovePen takes.
  return {start.X - view.X, start.Y - view.Y};
}

}  // namespace

// No window is open yet, so each call reports StatusNotOpen and both sizes are 0.
TEST_CASE("text operations report a closed window and accept an empty text") {
  WriteText("Hello");
  CHECK(LastStatus() == StatusNotOpen);
  CHECK(TextWidth("Hello") == 0);
  CHECK(LastStatus() == StatusNotOpen);
  CHECK(TextHeight("Hello") == 0);
  CHECK(LastStatus() == StatusNotOpen);

  TextPage page;
  MovePen(100, 100);
  WriteText("");
  CHECK(LastStatus() == StatusOk);
  CHECK(Empty(page.Ink()));
  // The empty text must neither draw nor move the pen.
  CHECK(PenPosition({600, 400}) == Point{100, 100});
  CHECK(TextWidth("") == 0);
  CHECK(LastStatus() == StatusOk);
  CHECK(TextHeight("") == 0);
  CHECK(LastStatus() == StatusOk);
}

TEST_CASE("sizes: advances add up, gaps widen, the cell height follows the font") {
  TextPage page;
  const std::string pieces[] = {"Hello", ", ", "World", "!", "g", "W i"};
  for (const std::string& a : pieces) {
    for (const std::string& b : pieces) {
      CAPTURE(a + b);
      // All 36 ordered pairs, each piece paired with itself too, so joining two texts never
      // changes their summed advance.
      CHECK(TextWidth(a + b) == TextWidth(a) + TextWidth(b));
    }
  }
  // The cell height depends on the font alone: a descender ("g") or a space ("W i") does not
  // change it.
  const int height = TextHeight("Hello");
  CHECK(TextHeight("g") == height);
  CHECK(TextHeight("W i") == height);

  SUBCASE("a monospaced face") {
    SelectFont(Courier, 0, 20);
    CHECK(TextWidth("iiii") == TextWidth("WWWW"));
    CHECK(TextWidth("iiii") == 4 * TextWidth("i"));
  }
  SUBCASE("the direction changes neither size") {
    const int width = TextWidth("Hello");
    for (std::uint16_t direction : {90, 180, 270, 45}) {
      CAPTURE(direction);
      SelectFont(Arial, direction, 40);
      CHECK(TextWidth("Hello") == width);
      CHECK(TextHeight("Hello") == height);
    }
  }
  SUBCASE("the character extra follows every character") {
    const int width = TextWidth("Hello");
    SetTextGaps(3, 0, 0, 0);
    // "Hello" has five characters, so an extra of 3 adds 15.
    CHECK(TextWidth("Hello") == width + 5 * 3);
    SetTextGaps(0, 0, 0, 0);
    CHECK(TextWidth("Hello") == width);
  }
  SUBCASE("the break extra goes to one break character") {
    // The text holds one space and one '!': Windows and the native build
    // break at the space, Wine at the '!' (see docs/api.md).
    const int width = TextWidth("a b!c"), unbroken = TextWidth("abc");
    // The break extra is added once for "a b!c" and not at all for "abc", which has neither a
    // space nor a '!'.
    SetTextGaps(0, 9, 0, 0);
    CHECK(TextWidth("a b!c") == width + 9);
    CHECK(TextWidth("abc") == unbroken);
    SetTextGaps(2, 9, 0, 0);
    // Both extras together: 9 once plus 2 for each of the five characters, 19 in all.
    CHECK(TextWidth("a b!c") == width + 9 + 5 * 2);
  }
  SUBCASE("the cell is about the height asked for") {
    // Faces 0 to 3 at each size must give a cell within one pixel of the size asked for.
    for (std::uint16_t face : {0, 1, 2, 3}) {
      for (std::uint16_t size : {8, 12, 16, 24, 40, 72}) {
        CAPTURE(face);
        CAPTURE(size);
        SelectFont(face, 0, size);
        CHECK(std::abs(TextHeight("Hello") - size) <= 1);
      }
    }
    SelectFont(Arial, 0, 5);  // sizes up to 5 are steps of 8 pixels
    CHECK(std::abs(TextHeight("Hello") - 40) <= 1);
  }
  SUBCASE("a width past 32767 pixels is 32767") {
    const std::string wide(100000, 'W');  // some 38 pixels each
    // 100000 characters of some 38 pixels come to about 3.8 million, far past 32767, so the width
    // is clamped while the status stays Ok.
    CHECK(TextWidth(wide) == 32767);
    CHECK(LastStatus() == StatusOk);
    CHECK(TextHeight(wide) == height);
  }
}

TEST_CASE("anchors place the text's cell at the pen, and the pen moves along it") {
  TextPage page;
  const int width = TextWidth("Hello"), height = TextHeight("Hello");
  // The text must be big enough that the anchor shifts checked below are told apart.
  REQUIRE(width > 40);
  REQUIRE(height >= 39);

  Box inks[3][3];
  // h picks the horizontal anchor and v the vertical one; each of the nine pairs draws at (320,
  // 240) on a cleared page.
  for (std::int16_t h = 0; h < 3; ++h) {
    for (std::int16_t v = 0; v < 3; ++v) {
      CAPTURE(h);
      CAPTURE(v);
      page.Clear();
      SetTextAnchor(h, v);
      MovePen(320, 240);
      WriteText("Hello");
      CHECK(LastStatus() == StatusOk);
      inks[h][v] = page.Ink();
      REQUIRE(!Empty(inks[h][v]));
      // Where the pen is expected after writing: left anchor moves it right by the width, centre
      // leaves it, right moves it left. With width 90 these are 410, 320 and 230.
      const int ends[] = {320 + width, 320, 320 - width};
      CHECK(PenPosition({20, 460}) == Point{ends[h], 240});
    }
  }
  // left and top: the ink fills most of the cell right of and below the pen
  const Box cell{320, 240, 320 + width - 1, 240 + height - 1};
  const Box& leftTop = inks[0][0];
  CHECK(Inside(leftTop, cell));
  // Up to 4 pixels of side bearing are allowed on each side.
  CHECK(leftTop.Left - cell.Left <= 4);
  CHECK(cell.Right - leftTop.Right <= 4);
  CHECK(Height(leftTop) >= height / 2);
  // the other anchors move the same ink by the width and the height
  for (int h = 0; h < 3; ++h) {
    for (int v = 0; v < 3; ++v) {
      CAPTURE(h);
      CAPTURE(v);
      // Centre shifts the ink left by half the width, cut by integer division (91 gives 45); right
      // shifts it by the whole width. The one-pixel tolerance covers the rounding.
      const int dx[] = {0, -(width / 2), -width};
      const Box& ink = inks[h][v];
      CHECK(std::abs(ink.Left - (leftTop.Left + dx[h])) <= 1);
      CHECK(Width(ink) == Width(leftTop));
      CHECK(Height(ink) == Height(leftTop));
      // v == 1 puts the cell's bottom at the pen, lifting the ink by the full height; v == 2, the
      // baseline, is checked after the loop.
      if (v == 1) CHECK(ink.Top == leftTop.Top - height);
    }
  }
  // baseline: letters without descenders stand on the row above the pen
  CHECK(inks[0][2].Bottom >= 238);
  // Rows 238 to 240 allow one row either side of the row just above the pen.
  CHECK(inks[0][2].Bottom <= 240);
}

TEST_CASE("directions turn the cell and the pen's way") {
  TextPage page;
  const int width = TextWidth("Hello"), height = TextHeight("Hello");
  struct Case {
    std::uint16_t direction;
    Box cell;  // left and top anchor at (320, 240)
    Point end;
  };
  // Each case gives the expected cell and pen end. At 90 the text runs upward: the cell spans from
  // 240 - width + 1 up to 240 vertically and the height to the right, and the pen ends a width
  // above where it started.
  const Case cases[] = {
      {0, {320, 240, 320 + width - 1, 240 + height - 1}, {320 + width, 240}},
      {90, {320, 240 - width + 1, 320 + height - 1, 240}, {320, 240 - width}},
      {180, {320 - width + 1, 240 - height + 1, 320, 240}, {320 - width, 240}},
      {270, {320 - height + 1, 240, 320, 240 + width - 1}, {320, 240 + width}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.direction);
    page.Clear();
    SelectFont(Arial, c.direction, 40);
    MovePen(320, 240);
    WriteText("Hello");
    const Box ink = page.Ink();
    CAPTURE(ink.Left);
    CAPTURE(ink.Top);
    CAPTURE(ink.Right);
    CAPTURE(ink.Bottom);
    // One pixel of slack on every side of the turned cell.
    CHECK(Inside(ink, Box{c.cell.Left - 1, c.cell.Top - 1, c.cell.Right + 1, c.cell.Bottom + 1}));
    // the long side of the ink runs along the direction
    const bool across = c.direction == 90 || c.direction == 270;
    // Turned by 90 or 270, the text's length lies vertically; 8 pixels allow for side bearings.
    CHECK((across ? Height(ink) : Width(ink)) >= width - 8);
    CHECK(PenPosition({20, 20}) == c.end);
  }
  // 45 degrees: up and to the right, the advance cut to whole pixels
  page.Clear();
  SelectFont(Arial, 45, 40);
  MovePen(200, 300);
  WriteText("Hello");
  const Point end = PenPosition({20, 460});
  // 0.70710678 is cos 45°, and the cast truncates: width 95 gives 67.17, so 67, and the pen is
  // expected near (267, 233), up being negative y.
  const int step = static_cast<int>(width * 0.70710678);
  CHECK(std::abs(end.X - (200 + step)) <= 1);
  CHECK(std::abs(end.Y - (300 - step)) <= 1);
}

TEST_CASE("text written in pieces lands where it would in one piece") {
  TextPage page;
  // In both directions, "He" then "llo" must give the same ink box and the same count of white
  // pixels as "Hello" written at once.
  for (std::uint16_t direction : {0, 90}) {
    CAPTURE(direction);
    SelectFont(Arial, direction, 40);
    page.Clear();
    MovePen(150, 300);
    WriteText("Hello");
    const Box whole = page.Ink();
    const int wholeInk = api::ReadPage(0).Count(White);
    page.Clear();
    MovePen(150, 300);
    WriteText("He");
    WriteText("llo");
    CHECK(page.Ink().Left == whole.Left);
    CHECK(page.Ink().Top == whole.Top);
    CHECK(page.Ink().Right == whole.Right);
    CHECK(page.Ink().Bottom == whole.Bottom);
    CHECK(api::ReadPage(0).Count(White) == wholeInk);
  }
}

TEST_CASE("gaps move the characters after them") {
  TextPage page;
  MovePen(50, 100);
  WriteText("a b!c");
  const Box plain = page.Ink();

  page.Clear();
  // A four-pixel extra follows each character.
  SetTextGaps(4, 0, 0, 0);
  MovePen(50, 100);
  WriteText("a b!c");
  // the last character moved by four extras; the first did not move
  CHECK(page.Ink().Left == plain.Left);
  // 'c' has four characters before it, so it moves 4 × 4 = 16 pixels.
  CHECK(page.Ink().Right == plain.Right + 4 * 4);
  // TextWidth includes the current gaps, so the pen's advance is checked against the widened
  // width.
  CHECK(PenPosition({600, 400}) == Point{50 + TextWidth("a b!c"), 100});

  page.Clear();
  SetTextGaps(0, 11, 0, 0);
  MovePen(50, 100);
  WriteText("a b!c");
  CHECK(page.Ink().Left == plain.Left);
  // The break extra moves everything after the one break character, 'c' included, by 11.
  CHECK(page.Ink().Right == plain.Right + 11);
  CHECK(PenPosition({600, 400}) == Point{50 + TextWidth("a b!c"), 100});
}

TEST_CASE("text colours: the pen colour over the background, smoothed only in direct colour") {
  SUBCASE("direct colour") {
    TextPage page;
    // (200, 150, 50) on blue, as colour values and as the page's pixels
    SetBackColor(0xFF0000);
    ClearPage();
    SetPenColor(0x3296C8);
    const std::uint32_t pen = api::Rgb(200, 150, 50), back = Blue;
    MovePen(100, 100);
    WriteText("Hello, World");
    const Picture p = api::ReadPage(0);
    const Box ink = p.InkBox(back);
    REQUIRE(!Empty(ink));
    int exact = 0, shades = 0, outside = 0;
    for (int y = ink.Top; y <= ink.Bottom; ++y) {
      for (int x = ink.Left; x <= ink.Right; ++x) {
        const std::uint32_t c = p.At(x, y);
        // Each non-background pixel is either exactly the pen colour or a smoothed shade.
        if (c == back) continue;
        if (c == pen) {
          ++exact;
          continue;
        }
        // a shade lies between the two colours in every channel
        ++shades;
        // A shade falling outside the two colours' range in any of the three channels counts once,
        // hence the break.
        for (int shift : {0, 8, 16}) {
          const int v = c >> shift & 0xFF, a = pen >> shift & 0xFF, b = back >> shift & 0xFF;
          if (v < std::min(a, b) || v > std::max(a, b)) {
            ++outside;
            break;
          }
        }
      }
    }
    // Over 200 pixels carry the exact pen colour, so the shades surround solid strokes.
    CHECK(exact > 200);
    CHECK(outside == 0);
    MESSAGE("pen-coloured pixels: " << exact << ", shades: " << shades);
  }
  SUBCASE("palette pages") {
    // Palette pages draw text unsmoothed, so only the two stored values may appear.
    for (std::int16_t driver : {DriverMono, DriverColor16, DriverColor256}) {
      CAPTURE(driver);
      TextPage page(driver);
      MovePen(100, 100);
      WriteText("Hello, World");
      const Picture p = api::ReadPage(0);
      const Box ink = p.InkBox(page.Background);
      REQUIRE(!Empty(ink));
      // every pixel is the background or the pen's colour
      int penPixels = 0, others = 0;
      for (int y = ink.Top; y <= ink.Bottom; ++y) {
        for (int x = ink.Left; x <= ink.Right; ++x) {
          penPixels += p.At(x, y) == page.Pen;
          others += p.At(x, y) != page.Pen && p.At(x, y) != page.Background;
        }
      }
      CHECK(others == 0);
      CHECK(penPixels > 200);
      // Every pen-coloured pixel on the whole page lies inside the ink box.
      CHECK(p.Count(page.Pen) == penPixels);
    }
  }
  SUBCASE("the raster operation does not apply") {
    TextPage page;
    SetBrushStyle(BrushSolid, NamedColor[ColorRed]);
    FillBox(0, 0, 639, 479);
    // Under XOR, white over red would give Red ^ White; the text must be copied as white.
    SetRasterMode(RasterXor);
    MovePen(100, 100);
    WriteText("Hello");
    const Picture p = api::ReadPage(0);
    CHECK(p.Count(White) > 200);
    CHECK(p.Count(Red ^ White) == 0);
  }
}

TEST_CASE("an opaque background fills the text's cell") {
  TextPage page;
  for (std::uint16_t extra : {0, 3}) {
    CAPTURE(extra);
    page.Clear();
    // With the opaque flag, the text's cell is filled with the back colour set next.
    SetRasterMode(RasterCopy + RasterOpaque);
    SetBackColor(NamedColor[ColorBlue]);
    SetTextGaps(extra, 0, 0, 0);
    MovePen(100, 120);
    WriteText("Hello");
    // The filled box equals the cell exactly, from the pen to pen + width - 1; with extra 3,
    // TextWidth already includes the gaps.
    const Box filled = page.Ink();
    CHECK(filled.Left == 100);
    CHECK(filled.Top == 120);
    CHECK(filled.Right == 100 + TextWidth("Hello") - 1);
    CHECK(filled.Bottom == 120 + TextHeight("Hello") - 1);
    // the whole cell is covered: the text or the background colour, or a
    // shade between
    const Picture p = api::ReadPage(0);
    int uncovered = 0, background = 0;
    for (int y = filled.Top; y <= filled.Bottom; ++y) {
      for (int x = filled.Left; x <= filled.Right; ++x) {
        // Any black pixel inside the cell is a hole in the fill.
        uncovered += p.At(x, y) == page.Background;
        background += p.At(x, y) == Blue;
      }
    }
    CHECK(uncovered == 0);
    // Blue must cover more than half the cell, since letters take the rest.
    CHECK(background > Width(filled) * Height(filled) / 2);
  }
  // transparent again: only the letters
  page.Clear();
  SetRasterMode(RasterCopy);
  MovePen(100, 120);
  WriteText("Hello");
  // The page was cleared to black, so no blue pixel may remain after opaque mode is turned off.
  CHECK(api::ReadPage(0).Count(Blue) == 0);
}

TEST_CASE("bold, underlined and italic fonts") {
  TextPage page;
  MovePen(100, 100);
  WriteText("Hello");
  const Box plain = page.Ink();
  const int plainInk = api::ReadPage(0).Count(White);

  SUBCASE("bold: heavier strokes") {
    SelectFont(Arial | Bold, 0, 40);
    page.Clear();
    MovePen(100, 100);
    WriteText("Hello");
    // At least a quarter more white pixels than plain text: 1000 becomes 1250.
    CHECK(api::ReadPage(0).Count(White) > plainInk * 5 / 4);
    CHECK(Width(page.Ink()) > Width(plain));
  }
  SUBCASE("underlined: a line below the baseline along the whole text") {
    SelectFont(Arial | Underlined, 0, 40);
    page.Clear();
    MovePen(100, 100);
    WriteText("Hello");
    const Box ink = page.Ink();
    // The underline lies more than one row below the lowest letter pixel yet inside the cell.
    CHECK(ink.Bottom > plain.Bottom + 1);
    CHECK(ink.Bottom < 100 + TextHeight("Hello"));
    const Picture p = api::ReadPage(0);
    int longest = 0;
    // Counts white pixels in each row between the letters' bottom and the ink's bottom; the best
    // row must span nearly the whole text.
    for (int y = plain.Bottom + 1; y <= ink.Bottom; ++y) {
      int run = 0;
      for (int x = ink.Left; x <= ink.Right; ++x) run += p.At(x, y) == White;
      longest = std::max(longest, run);
    }
    CHECK(longest >= TextWidth("Hello") - 3);
  }
  SUBCASE("italic: a stem leans to the right") {
    for (std::uint16_t style : {std::uint16_t{0}, Italic}) {
      CAPTURE(style);
      SelectFont(Arial | style, 0, 40);
      page.Clear();
      MovePen(100, 100);
      WriteText("I");
      const Box ink = page.Ink();
      const Picture p = api::ReadPage(0);
      // Returns -1 for a row without white.
      auto leftmost = [&](int y) {
        for (int x = ink.Left; x <= ink.Right; ++x) {
          if (p.At(x, y) == White) return x;
        }
        return -1;
      };
      // One row in from the top and the bottom of the box; a positive lean means the top stands to
      // the right of the foot.
      const int lean = leftmost(ink.Top + 1) - leftmost(ink.Bottom - 1);
      if (style == Italic) {
        CHECK(lean >= 4);
      } else {
        CHECK(lean == 0);
      }
    }
  }
}

TEST_CASE("the view: its origin moves the text, its clipping cuts it") {
  TextPage page;
  MovePen(110, 130);
  WriteText("Hello");
  const Box reference = page.Ink();

  page.Clear();
  // The view's origin (100, 100) makes pen (10, 30) the page point (110, 130) of the reference; no
  // clipping.
  SetView(100, 100, 400, 400, false);
  MovePen(10, 30);
  WriteText("Hello");
  CHECK(page.Ink().Left == reference.Left);
  CHECK(page.Ink().Top == reference.Top);
  CHECK(page.Ink().Right == reference.Right);
  CHECK(page.Ink().Bottom == reference.Bottom);
  // the pen's position is in view coordinates
  CHECK(PenPosition({200, 250}, {100, 100}) == Point{10 + TextWidth("Hello"), 30});

  for (bool clip : {false, true}) {
    CAPTURE(clip);
    page.Clear();
    // A view of 200 × 50 pixels; the 100-pixel text starts at page (80, 90), so it crosses the
    // left, right and bottom edges.
    SetView(100, 100, 299, 149, clip);
    SelectFont(Arial, 0, 100);
    MovePen(-20, -10);
    WriteText("WWWWW");
    const Box ink = page.Ink();
    if (clip) {
      CHECK(Inside(ink, Box{100, 100, 299, 149}));
      // With clipping, the ink still reaches within 2 pixels of those three edges.
      CHECK(ink.Left <= 102);
      CHECK(ink.Right >= 297);
      CHECK(ink.Bottom >= 147);
    } else {
      CHECK(ink.Left < 100);
      CHECK(ink.Right > 299);
      CHECK(ink.Bottom > 149);
    }
    SelectFont(Arial, 0, 40);
  }
}

TEST_CASE("clipped text shows the pixels of the whole text inside the clip, none outside") {
  // Each text crosses the clip's edges, glyphs partly inside among those
  // wholly outside, along every direction and with the faces' slants and
  // weights; the long ones run far past the page.
  struct Case {
    // One text to draw: driver, font with style bits, direction, size, horizontal anchor, pen
    // position on the page, and the piece of text with how many times to repeat it.
    std::int16_t driver;
    std::uint16_t font, direction, size;
    std::int16_t anchor;
    int x, y;
    const char* text;
    int repeat;
  };
  const Case cases[] = {
      {DriverDirect, Arial, 0, 40, TextLeft, 150, 190, "Wavy glyphs, ", 1},
      {DriverDirect, Arial | Bold | Italic, 0, 60, TextLeft, 120, 180, "fjord Wig ", 1},
      {DriverDirect, Arial | Italic, 45, 50, TextLeft, 200, 330, "jagged italics ", 2},
      {DriverDirect, Courier | Bold, 90, 36, TextLeft, 300, 420, "upward text ", 2},
      {DriverDirect, Arial, 180, 44, TextRight, 180, 220, "upside down ", 2},
      {DriverDirect, Arial | Underlined, 300, 40, TextCenter, 320, 240, "centred and turned ", 2},
      {DriverDirect, Arial, 0, 30, TextRight, 400, 230, "far to the left ", 400},
      {DriverDirect, Arial | Italic, 0, 30, TextLeft, 240, 240, "far to the right ", 400},
      {DriverColor256, Arial | Italic, 0, 48, TextLeft, 150, 200, "Wavy glyphs, ", 1},
      {DriverColor256, Courier, 20, 40, TextLeft, 160, 260, "palette text ", 300},
  };
  // Page coordinates of the clip.
  const api::Picture::Box clip{230, 180, 409, 299};  // corners included
  for (const Case& c : cases) {
    CAPTURE(c.driver);
    CAPTURE(c.font);
    CAPTURE(c.direction);
    CAPTURE(c.text);
    std::string text;
    for (int i = 0; i < c.repeat; ++i) text += c.text;
    // A fresh window per case, in that case's colour mode.
    TextPage page(c.driver);
    SelectFont(c.font, c.direction, c.size);
    // Baseline anchor vertically, with the case's horizontal anchor.
    SetTextAnchor(c.anchor, TextBaseline);
    MovePen(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    WriteText(text);
    REQUIRE(LastStatus() == StatusOk);
    // The unclipped reference, drawn on the whole page.
    const Picture whole = api::ReadPage(0);

    page.Clear();
    SetView(static_cast<std::int16_t>(clip.Left), static_cast<std::int16_t>(clip.Top),
            static_cast<std::int16_t>(clip.Right), static_cast<std::int16_t>(clip.Bottom), true);
    // The view's corner is the clip's corner, so the pen moves into view coordinates and the text
    // lands on the same page pixels.
    MovePen(static_cast<std::int16_t>(c.x - clip.Left), static_cast<std::int16_t>(c.y - clip.Top));
    WriteText(text);
    REQUIRE(LastStatus() == StatusOk);
    const Picture clipped = api::ReadPage(0);

    int inked = 0, differing = 0;
    for (int y = 0; y < whole.Height; ++y) {
      for (int x = 0; x < whole.Width; ++x) {
        // Inside the clip the clipped page must match the reference pixel for pixel; outside, it
        // must stay background.
        const bool inside = x >= clip.Left && x <= clip.Right && y >= clip.Top && y <= clip.Bottom;
        const std::uint32_t want = inside ? whole.At(x, y) : page.Background;
        differing += clipped.At(x, y) != want;
        inked += inside && want != page.Background;
      }
    }
    CHECK(differing == 0);
    // At least 50 inked reference pixels inside the clip, so the comparison covers real glyphs.
    CHECK(inked > 50);  // the text does cross the clip
  }
}

TEST_CASE("text goes to the drawn page") {
  TextPage page;
  // Drawing goes to page 2, which is cleared separately; page 0 was cleared by TextPage.
  SetDrawPage(2);
  SetBackColor(NamedColor[ColorBlack]);
  ClearPage();
  MovePen(100, 100);
  WriteText("Hello");
  CHECK(Width(api::ReadPage(2).InkBox(page.Background)) > 40);
  CHECK(Empty(api::ReadPage(0).InkBox(page.Background)));
}
