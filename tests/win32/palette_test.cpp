// Palette modes: colour mapping, the standard palette, ApplyPalette, the named
// colours and the pages' colour tables, read back from the page bits.
#include <array>
#include <vector>

#include "kanvo/core/palette_tables.h"
#include "support.h"

using namespace kanvo;
using namespace test::colors;

namespace {

// The colour table of a page. A bitmap is selected into one context at a
// time: the DrawPage is read through the page context, the others through a
// context of their own.
std::vector<COLORREF> PageColorTable(int page) {
  // The library's lock is held across the whole read, so a thread that takes the same lock cannot
  // use the page context or a page bitmap at the same moment.
  std::lock_guard lock(Graphics.Lock);
  RGBQUAD table[256]{};
  UINT n = 0;
  if (page == Graphics.Pages.Draw.load()) {
    n = GetDIBColorTable(Gdi.PageDC, 0, 256, table);
  } else {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Gdi.Pages[page]);
    n = GetDIBColorTable(dc, 0, 256, table);
    // The old bitmap is put back before DeleteDC, so the page's bitmap is no longer selected into
    // the temporary context.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  // A page's table must have exactly the open mode's colour count, 16 for driver 2; any other
  // count stops the test here.
  REQUIRE(n == Graphics.Window.ColorCount);
  std::vector<COLORREF> colors;
  for (UINT i = 0; i < n; ++i) {
    colors.push_back(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
  }
  return colors;
}

std::vector<COLORREF> LibraryColorTable() {
  std::vector<COLORREF> colors;
  for (int i = 0; i < Graphics.Window.ColorCount; ++i) {
    // Each stored entry is converted by test::TableQuad, and its reserved byte must be zero.
    const RGBQUAD q = test::TableQuad(Graphics.Palette.ColorTable[i]);
    CHECK(q.rgbReserved == 0);
    colors.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  }
  return colors;
}

std::vector<COLORREF> LogicalPaletteEntries() {
  WORD count = 0;
  // For a palette handle GetObjectA fills a WORD with the number of entries, and that number sizes
  // the read that follows.
  GetObjectA(Gdi.CurrentPalette, sizeof count, &count);
  std::vector<PALETTEENTRY> entries(count);
  GetPaletteEntries(Gdi.CurrentPalette, 0, count, entries.data());
  std::vector<COLORREF> colors;
  for (const PALETTEENTRY& e : entries) colors.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
  return colors;
}

std::vector<COLORREF> Standard(int count) {
  // The first count entries of the library's standard palette, in order.
  return {core::StandardPalette.begin(), core::StandardPalette.begin() + count};
}

// A copy of all 256 named colours, taken before and after a call so the two can be compared for
// any change.
std::vector<ColorValue> NamedColors() { return {NamedColor, NamedColor + 256}; }

// The first entry at the least squared distance: how the platform picks the
// nearest palette index.
ColorValue Nearest(const std::vector<COLORREF>& palette, COLORREF c) {
  // bestDistance starts at 2^30, above the largest possible distance of 3 × 255² = 195075, so
  // entry 0 is always taken first. The strict less-than keeps the earlier entry on a tie, and an
  // empty palette gives 0.
  ColorValue best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int r = GetRValue(palette[i]) - GetRValue(c), g = GetGValue(palette[i]) - GetGValue(c),
              b = GetBValue(palette[i]) - GetBValue(c);
    if (r * r + g * g + b * b < bestDistance) {
      bestDistance = r * r + g * g + b * b;
      best = static_cast<ColorValue>(i);
    }
  }
  return best;
}

PaletteRecord Record(std::initializer_list<std::uint32_t> colors) {
  PaletteRecord pal;
  // Only the first count entries are written; the rest keep the record's default contents.
  pal.count = static_cast<std::uint16_t>(colors.size());
  std::copy(colors.begin(), colors.end(), pal.colors.begin());
  return pal;
}

}  // namespace

// In direct colour (driver 9) the value passes unchanged. In the palette modes the result's low
// byte is the colour modulo the mode's colour count: 17 under 16 colours gives 1, 0xFFFFFF gives
// 15, 3 under 2 gives 1, and 300 under 256 gives 44 (0x2C).
TEST_CASE("MapColor reduces palette indices by the applied count") {
  struct Case {
    std::int16_t driver;
    ColorValue color, mapped;
  };
  const Case cases[] = {
      {9, 17, 17},
      {9, 0xFFFFFF, 0xFFFFFF},
      {2, 17, 0x1000001},
      {2, 0xFFFFFF, 0x100000F},
      {2, 12, 0x100000C},
      {1, 3, 0x1000001},
      {1, 0xFFFFFF, 0x1000001},
      {1, 4, 0x1000000},
      {3, 300, 0x100002C},
      {3, 0xFFFFFF, 0x10000FF},
  };
  for (const Case& c : cases) {
    CAPTURE(c.driver);
    CAPTURE(c.color);
    test::OpenWindow window(c.driver, 4);
    CHECK(core::Bits(MapColor(c.color)) == c.mapped);
    PlotPixel(10, 10, c.color);
    COLORREF shown = c.color;
    // In the palette modes the colour expected on screen is the standard palette's entry at the
    // mapped index.
    if (c.driver != 9) {
      PaletteRecord standard;
      ReadStandardPalette(standard);
      shown = standard.colors[c.mapped & 0xFF];
      // The page stores the index itself where its colour occurs only there.
      if (c.driver != 3) CHECK(test::PageIndex(10, 10) == static_cast<int>(c.mapped & 0xFF));
    }
    CHECK(test::PagePixel(10, 10) == shown);
    CHECK(test::WindowPixel(10, 10) == shown);
  }
}

TEST_CASE("opening loads the standard palette and the named colours") {
  SUBCASE("palette modes") {
    struct Case {
      std::int16_t driver;
      std::vector<COLORREF> palette;
    };
    std::vector<COLORREF> two = {Black, White};
    // Driver 1's two colours are black and white, not the standard palette's first two entries.
    const Case cases[] = {{1, two}, {2, Standard(16)}, {3, Standard(256)}};
    for (const Case& c : cases) {
      CAPTURE(c.driver);
      test::OpenWindow window(c.driver, 4);
      CHECK(Graphics.Palette.AppliedCount == c.palette.size());
      CHECK(LogicalPaletteEntries() == c.palette);
      CHECK(LibraryColorTable() == c.palette);
      CHECK(PageColorTable(0) == c.palette);
      // Named colour 12, which is black in direct colour, maps to index 0 in every palette mode.
      CHECK(NamedColor[12] == 0);
      for (int n = 0; n < 256; ++n) {
        CAPTURE(n);
        // Each named colour becomes the index of its nearest palette entry, with ties going to the
        // earlier entry, as Nearest picks it.
        CHECK(NamedColor[n] == Nearest(c.palette, core::NamedColorRGB[n]));
      }
    }
  }

  SUBCASE("16 colours: white is 15, black 0") {
    test::OpenWindow window(2, 4);
    CHECK(NamedColor[250] == 15);
    CHECK(NamedColor[12] == 0);
    CHECK(NamedColor[15] == 1);  // 0/0/255 is nearest to 0/0/168
  }

  SUBCASE("direct colour: the RGB values themselves") {
    test::OpenWindow window(9, 4);
    CHECK(NamedColor[250] == White);
    CHECK(NamedColor[12] == Black);
    CHECK(NamedColor[15] == Blue);
    CHECK(NamedColor[105] == RGB(0, 128, 0));
    CHECK(NamedColor[128] == RGB(144, 238, 144));
    CHECK(NamedColors() ==
          std::vector<ColorValue>(core::NamedColorRGB.begin(), core::NamedColorRGB.end()));
  }
}

TEST_CASE("ReadStandardPalette gives the current mode's start palette") {
  struct Case {
    std::int16_t driver;
    std::uint16_t count;
  };
  for (const Case& c : {Case{1, 2}, Case{2, 16}, Case{3, 256}, Case{9, 256}}) {
    CAPTURE(c.driver);
    std::vector<COLORREF> expected = Standard(c.count);
    if (c.driver == 1) expected = {Black, White};
    {
      test::OpenWindow window(c.driver, 4);
      // The status is set to a failure first, to show that a successful read leaves the status as
      // it was.
      SetStatus(StatusBadArgument);
      PaletteRecord pal;
      // Every entry gets a marker value, so the checks below can tell written entries from
      // untouched ones.
      pal.colors.fill(0xABCDEF);
      ReadStandardPalette(pal);
      CHECK(LastStatus() == StatusBadArgument);
      REQUIRE(pal.count == c.count);
      CHECK(std::vector<COLORREF>(pal.colors.begin(), pal.colors.begin() + c.count) == expected);
      if (c.count < 256) CHECK(pal.colors[c.count] == 0xABCDEF);  // left unwritten
    }
    // Closed: the whole list, with the two-colour rule of the last opening.
    PaletteRecord closed;
    // With the window closed the read still fills all 256 entries; entry 1 is white only when the
    // last opening used driver 1.
    ReadStandardPalette(closed);
    REQUIRE(closed.count == 256);
    CHECK(closed.colors[0] == Black);
    CHECK(closed.colors[1] == (c.driver == 1 ? White : core::StandardPalette[1]));
    CHECK(closed.colors[2] == core::StandardPalette[2]);
    CHECK(closed.colors[255] == core::StandardPalette[255]);
  }
}

TEST_CASE("ApplyPalette refusals change nothing") {
  SUBCASE("more entries than the mode has, or none") {
    // Driver 2 has 16 colours, so a record of 17 entries has one too many and a record of 0 has
    // none; both are refused.
    test::OpenWindow window(2, 4);
    const auto palette = LogicalPaletteEntries();
    const auto table = LibraryColorTable();
    const auto named = NamedColors();
    PaletteRecord tooMany;
    tooMany.count = 17;
    tooMany.colors.fill(Red);
    PaletteRecord empty;
    empty.count = 0;
    empty.colors.fill(Red);
    for (const PaletteRecord* pal : {&tooMany, &empty}) {
      CAPTURE(pal->count);
      ApplyPalette(*pal);
      CHECK(LastStatus() == StatusBadArgument);
      CHECK(LogicalPaletteEntries() == palette);
      CHECK(LibraryColorTable() == table);
      CHECK(PageColorTable(0) == table);
      CHECK(NamedColors() == named);
      CHECK(Graphics.Palette.AppliedCount == 16);
    }
  }

  SUBCASE("direct colour") {
    test::OpenWindow window(9, 4);
    // Direct colour has no palette: the call reports StatusNotPaletteMode, and colour 5 still maps
    // to 5.
    ApplyPalette(Record({Red}));
    CHECK(LastStatus() == StatusNotPaletteMode);
    CHECK(NamedColor[250] == White);
    CHECK(core::Bits(MapColor(5)) == 5);
  }

  SUBCASE("closed") {
    { test::OpenWindow window(2, 4); }
    const auto named = NamedColors();
    ApplyPalette(Record({Red, Green}));
    CHECK(LastStatus() == StatusNotOpen);
    CHECK(NamedColors() == named);
    CHECK(Graphics.Palette.AppliedCount == 16);
  }
}

TEST_CASE("ApplyPalette with fewer entries than the mode has") {
  test::OpenWindow window(2, 4);
  HWND w = window.Window();
  // Index 2 is plotted under the old palette, so the later checks show the page keeping that index
  // while its colour changes.
  PlotPixel(20, 20, 2);
  // Bits 24 to 31 are not part of the colour.
  ApplyPalette(Record({0xAB000000 | Red, 0x01000000 | Green, Blue, 0xFF000000 | White}));
  CHECK(LastStatus() == StatusOk);
  // The applied count is the record's 4, while the page's table keeps all 16 entries.
  CHECK(Graphics.Palette.AppliedCount == 4);

  const std::vector<COLORREF> four = {Red, Green, Blue, White};
  CHECK(LogicalPaletteEntries() == four);
  std::vector<COLORREF> table = four;
  table.resize(16, Red);  // the unused entries take entry 0's colour
  CHECK(LibraryColorTable() == table);
  CHECK(PageColorTable(0) == table);

  // Named colours now map only into the four applied entries: 15, pure blue, goes to index 2
  // (Blue) and 250, white, goes to 3.
  for (int n = 0; n < 256; ++n) {
    CAPTURE(n);
    CHECK(NamedColor[n] <= 3);
    CHECK(NamedColor[n] == Nearest(four, core::NamedColorRGB[n]));
  }
  CHECK(NamedColor[15] == 2);
  CHECK(NamedColor[250] == 3);

  // Colour 5 under 4 applied entries reduces to 5 mod 4 = 1, which is Green.
  CHECK(core::Bits(MapColor(5)) == 0x1000001);
  PlotPixel(30, 20, 5);
  CHECK(test::PageIndex(30, 20) == 1);
  CHECK(test::PagePixel(30, 20) == Green);

  // The page keeps its indices and shows them in the new colours, the window
  // after its repaint.
  CHECK(test::PageIndex(20, 20) == 2);
  // After the repaint, index 2 shows Blue and the untouched background, index 0, shows the new
  // Red.
  test::Repaint(w);
  CHECK(test::WindowPixel(20, 20) == Blue);
  CHECK(test::WindowPixel(100, 100) == Red);
}

TEST_CASE("other pages take the colours when they next become the DrawPage") {
  test::OpenWindow window(2, 4);
  HWND w = window.Window();
  PaletteRecord pal;
  // The standard palette is read back, only entry 0 is changed, and the whole record is applied,
  // so the background index 0 becomes red.
  ReadStandardPalette(pal);
  pal.colors[0] = Red;
  ApplyPalette(pal);
  test::Repaint(w);
  CHECK(test::WindowPixel(5, 5) == Red);

  // A page that was never the DrawPage has an all-black colour table.
  CHECK(PageColorTable(1) == std::vector<COLORREF>(16, Black));
  // Page 1 is shown with its own all-black table, so even its background index shows black.
  SetShowPage(1);
  test::Repaint(w);
  CHECK(test::WindowPixel(5, 5) == Black);

  // Becoming the DrawPage gives page 1 the current table; page 2 has never been the DrawPage and
  // stays black.
  SetDrawPage(1);
  CHECK(PageColorTable(1) == LibraryColorTable());
  CHECK(PageColorTable(2) == std::vector<COLORREF>(16, Black));
  SetShowPage(1);
  test::Repaint(w);
  CHECK(test::WindowPixel(5, 5) == Red);

  // A palette applied now reaches page 1 only; page 0 keeps the older one.
  pal.colors[0] = Green;
  // Only page 1, the DrawPage now, takes the green entry; page 0 keeps red, and showing it again
  // displays red.
  ApplyPalette(pal);
  CHECK(PageColorTable(1)[0] == Green);
  CHECK(PageColorTable(0)[0] == Red);
  SetShowPage(0);
  test::Repaint(w);
  CHECK(test::WindowPixel(5, 5) == Red);
}
