// Invariants of the rasterizer that need no reference: it stays inside its
// surface and its clip, its raster operations follow their truth tables, its
// fills end, and the rules observed on the platform hold for known cases.
#include "kanvo/core/raster.h"
#include "kanvo/core/raster_internal.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <doctest/doctest.h>

using namespace kanvo::core;

namespace {

int CountValue(const RasterSurface& s, std::uint32_t value) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) n += s.Value(x, y) == value ? 1 : 0;
  }
  return n;
}

// A surface of the given depth whose colour table holds black and pure red,
// green, blue and white first, so that palette indexes 1 to 4 draw values 1 to 4.
RasterSurface MakeSurface(int w, int h, int bits) {
  RasterSurface s(w, h, bits);
  if (bits <= 8) {
    const std::uint32_t table[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    s.SetColorTable(std::span<const std::uint32_t>(table, bits == 1 ? 2 : 5));
  }
  return s;
}

// Colours as the rasterizer takes them: an RGB value, a palette entry.
constexpr ColorRef C(std::uint32_t rgb) { return ColorRef{rgb}; }
constexpr ColorRef Index(std::uint32_t index) { return PaletteIndexColor(index); }

bool SamePixels(const RasterSurface& a, const RasterSurface& b) {
  return std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin(), b.Pixels().end());
}

}  // namespace

TEST_CASE("surfaces are laid out as DIB sections, and odd sizes make none") {
  struct Case {
    int w, h, bits;
    std::size_t rowBytes;
  };
  for (const Case& c : {Case{1, 1, 1, 4}, Case{33, 2, 1, 8}, Case{9, 3, 4, 8}, Case{5, 2, 8, 8},
                        Case{3, 2, 32, 12}}) {
    const RasterSurface s(c.w, c.h, c.bits);
    CHECK(s.IsValid());
    CHECK(s.RowBytes() == c.rowBytes);
    CHECK(s.Pixels().size() == c.rowBytes * static_cast<std::size_t>(c.h));
    CHECK(s.ColorTable().size() == (c.bits == 32 ? 0u : std::size_t{1} << c.bits));
  }
  for (const Case& c :
       {Case{0, 5, 8, 0}, Case{5, -1, 8, 0}, Case{4, 4, 24, 0}, Case{40000, 1, 1, 0}}) {
    CHECK_FALSE(RasterSurface(c.w, c.h, c.bits).IsValid());
  }
  // Row 0 is the top row, stored last.
  RasterSurface s(2, 2, 8);
  s.SetValue(1, 0, 7);
  CHECK(s.Pixels()[4 + 1] == 7);
}

TEST_CASE("shapes far off the surface or huge stay inside it and finish") {
  for (const int bits : {1, 4, 8, 32}) {
    CAPTURE(bits);
    RasterSurface s = MakeSurface(23, 17, bits);
    const std::vector<std::uint8_t> before(s.Pixels().begin(), s.Pixels().end());
    RasterContext dc(s);
    dc.SelectPen({PenStyle::Solid, 1, Index(1)});
    // Entirely outside: nothing changes.
    dc.MoveTo(-40000, -40000);
    dc.LineTo(-32768, 40000);
    dc.SelectPen({PenStyle::Solid, 65535, Index(1)});
    dc.MoveTo(-200000, 5);
    dc.LineTo(-100000, 7);
    dc.Arc(40000, 40000, 98304, 98304, 0, 0, 0, 0);
    dc.SelectBrush({BrushStyle::Solid, HatchStyle::Horizontal, Index(1), {}});
    dc.FillRect({30, 30, 40000, 40000});
    CHECK_FALSE(dc.ExtFloodFill(-1, 3, C(0)));
    CHECK(std::vector<std::uint8_t>(s.Pixels().begin(), s.Pixels().end()) == before);
    // Across the surface from the ends of the 16-bit range and beyond.
    dc.SelectPen({PenStyle::DashDot, 1, Index(2)});
    dc.MoveTo(-32768, 8);
    dc.LineTo(32767, 8);
    CHECK(CountValue(s, dc.PenValue(Index(2))) > 0);
    dc.SelectPen({PenStyle::Solid, 65535, Index(4)});
    dc.MoveTo(-70000, -70000);
    dc.LineTo(70000, 70000);
    CHECK(CountValue(s, dc.PenValue(Index(4))) == 23 * 17);  // a pen that wide covers it all
    dc.SelectPen({PenStyle::Solid, 1, Index(3)});
    dc.Arc(-98304, -98304, 98304, 98304, 0, 0, 0, 0);
    dc.FillRect({-32768, -32768, 32767, 32767});
    dc.SetPixelV(-1, 0, Index(2));
    dc.SetPixelV(23, 0, Index(2));
    dc.SetPixelV(0, 17, Index(2));
  }
}

TEST_CASE("nothing is drawn outside the clipping rectangle") {
  const RasterRect clip{5, 4, 12, 9};
  using Draw = std::function<void(RasterContext&)>;
  const Draw draws[] = {
      [](RasterContext& dc) {
        dc.MoveTo(-3, -2);
        dc.LineTo(30, 20);
      },
      [](RasterContext& dc) {
        dc.SelectPen({PenStyle::Solid, 9, Index(1)});
        dc.MoveTo(0, 6);
        dc.LineTo(19, 6);
      },
      [](RasterContext& dc) {
        for (int i = 0; i < 20; ++i) dc.SetPixelV(i, i / 2, Index(1));
      },
      [](RasterContext& dc) {
        dc.FillRect({-5, -5, 40, 40});
      },
      [](RasterContext& dc) { dc.Arc(6, 3, 11, 12, 0, 0, 0, 0); },
      [](RasterContext& dc) { dc.ExtFloodFill(6, 5, Index(3)); },
  };
  for (const Draw& draw : draws) {
    RasterSurface s = MakeSurface(20, 14, 8);
    RasterContext dc(s);
    dc.SelectPen({PenStyle::Solid, 1, Index(1)});
    dc.SelectBrush({BrushStyle::Solid, HatchStyle::Horizontal, Index(1), {}});
    dc.SetClip(clip);
    draw(dc);
    int inside = 0;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool in = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
        if (!in) CHECK(s.Value(x, y) == 0);
        inside += in && s.Value(x, y) != 0 ? 1 : 0;
      }
    }
    CHECK(inside > 0);
  }
}

namespace {

// The sixteen raster operations, R2_BLACK (1) to R2_WHITE (16), written out.
std::uint32_t ApplyRop(int mode, std::uint32_t p, std::uint32_t d) {
  switch (mode) {
    case 1: return 0;          // R2_BLACK
    case 2: return ~(p | d);   // R2_NOTMERGEPEN
    case 3: return d & ~p;     // R2_MASKNOTPEN
    case 4: return ~p;         // R2_NOTCOPYPEN
    case 5: return p & ~d;     // R2_MASKPENNOT
    case 6: return ~d;         // R2_NOT
    case 7: return p ^ d;      // R2_XORPEN
    case 8: return ~(p & d);   // R2_NOTMASKPEN
    case 9: return p & d;      // R2_MASKPEN
    case 10: return ~(p ^ d);  // R2_NOTXORPEN
    case 11: return d;         // R2_NOP
    case 12: return d | ~p;    // R2_MERGENOTPEN
    case 13: return p;         // R2_COPYPEN
    case 14: return p | ~d;    // R2_MERGEPENNOT
    case 15: return p | d;     // R2_MERGEPEN
    default: return ~0u;       // R2_WHITE
  }
}

}  // namespace

TEST_CASE("the sixteen raster operations follow their truth tables") {
  for (int mode = 1; mode <= 16; ++mode) {
    for (const std::uint32_t dest : {0x00u, 0x5Au, 0xC3u, 0xFFu}) {
      for (const std::uint32_t pen : {0x00u, 0x0Fu, 0x96u, 0xFFu}) {
        CAPTURE(mode);
        RasterSurface s(1, 1, 8);
        std::vector<std::uint32_t> table(256);
        for (std::uint32_t i = 0; i < 256; ++i)
          table[i] = i * 0x010101;  // grey ramp: index i is i/i/i
        s.SetColorTable(table);
        s.SetValue(0, 0, dest);
        RasterContext dc(s);
        dc.SetRop2(static_cast<Rop2>(mode));
        dc.SetPixelV(0, 0, C(pen * 0x010101));
        CHECK(s.Value(0, 0) == (ApplyRop(mode, pen, dest) & 0xFF));
      }
    }
  }
}

TEST_CASE("flood fills end and stop at the border") {
  SUBCASE("an enclosed box fills exactly its inside") {
    RasterSurface s = MakeSurface(30, 20, 4);
    RasterContext dc(s);
    dc.SelectPen({PenStyle::Solid, 1, Index(3)});
    dc.MoveTo(5, 5);
    for (const auto& [x, y] : {std::pair{20, 5}, {20, 15}, {5, 15}, {5, 5}}) dc.LineTo(x, y);
    dc.SelectBrush({BrushStyle::Solid, HatchStyle::Horizontal, Index(2), {}});
    CHECK(dc.ExtFloodFill(10, 10, Index(3)));
    CHECK(CountValue(s, 2) == 14 * 9);
    // Seeded on the border: nothing.
    CHECK_FALSE(dc.ExtFloodFill(5, 5, Index(3)));
  }
  SUBCASE("a brush in the border's colour, a whole large surface, a maze") {
    RasterSurface s = MakeSurface(300, 200, 8);
    RasterContext dc(s);
    for (int x = 2; x < 300; x += 4) {
      dc.SelectPen({PenStyle::Solid, 1, Index(1)});
      dc.MoveTo(x, x % 8 == 2 ? 0 : 199);
      dc.LineTo(x, x % 8 == 2 ? 198 : 1);
    }
    dc.SelectBrush({BrushStyle::Solid, HatchStyle::Horizontal, Index(1), {}});
    CHECK(dc.ExtFloodFill(0, 0, Index(1)));
    CHECK(CountValue(s, 0) == 0);
  }
}

namespace {

// The five colours of MakeSurface's table as COLORREFs, which draw values 0
// to 4 on palette surfaces.
constexpr std::array<ColorRef, 5> TableColors = {C(0x000000), C(0x0000FF), C(0x00FF00), C(0xFF0000),
                                                 C(0xFFFFFF)};

// What one flood fill is drawn with.
struct FloodCase {
  Rop2 Rop = Rop2::CopyPen;
  BackgroundMode BkMode = BackgroundMode::Opaque;
  ColorRef BkColor = C(0xFFFFFF);
  RasterBrush Brush;
  std::optional<RasterRect> Clip;
  int X = 0, Y = 0;
  ColorRef Border = C(0);
};

void Apply(RasterContext& dc, const FloodCase& c, bool clip) {
  dc.SetRop2(c.Rop);
  dc.SetBkMode(c.BkMode);
  dc.SetBkColor(c.BkColor);
  dc.SelectBrush(c.Brush);
  if (clip && c.Clip) dc.SetClip(*c.Clip);
}

// What a flood fill must do to the surface, the plain way: the region is
// every pixel reachable from the seed through steps left, right, up and down
// inside the surface and the clip without crossing a pixel of the border's
// value, found a pixel at a time before anything is painted; then each of its
// pixels takes what FillRect's brush puts there, through the raster operation
// (a pixel that FillRect's brush leaves alone stays as it is). False when the
// seed is outside or on the border.
bool ReferenceFlood(RasterSurface& s, const FloodCase& c) {
  const int w = s.Width(), h = s.Height(), bits = s.BitsPerPixel();
  const std::uint32_t mask = bits == 32 ? ~0u : (1u << bits) - 1;
  // The brush's value at each pixel, from two surfaces that differ in every
  // pixel before FillRect: where they still differ the brush paints nothing.
  std::array<RasterSurface, 2> brushed = {RasterSurface(w, h, bits), RasterSurface(w, h, bits)};
  for (std::size_t i = 0; i < brushed.size(); ++i) {
    RasterSurface& b = brushed[i];
    b.SetColorTable(s.ColorTable());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) b.SetValue(x, y, i == 0 ? 0 : mask);
    }
    RasterContext dc(b);
    Apply(dc, c, false);
    dc.FillRect({0, 0, w, h});
  }
  const std::uint32_t stop = RasterContext(s).PixelValue(c.Border);
  RasterRect v{0, 0, w, h};
  if (c.Clip) {
    v.Left = std::max(v.Left, std::min(c.Clip->Left, c.Clip->Right));
    v.Right = std::min(v.Right, std::max(c.Clip->Left, c.Clip->Right));
    v.Top = std::max(v.Top, std::min(c.Clip->Top, c.Clip->Bottom));
    v.Bottom = std::min(v.Bottom, std::max(c.Clip->Top, c.Clip->Bottom));
  }
  const auto inside = [&](int x, int y) {
    return x >= v.Left && x < v.Right && y >= v.Top && y < v.Bottom;
  };
  if (!inside(c.X, c.Y) || s.Value(c.X, c.Y) == stop) return false;
  std::vector<char> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  const auto at = [&](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
  };
  std::vector<std::pair<int, int>> todo{{c.X, c.Y}}, region;
  seen[at(c.X, c.Y)] = 1;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    region.emplace_back(x, y);
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (!inside(nx, ny) || seen[at(nx, ny)] != 0 || s.Value(nx, ny) == stop) continue;
      seen[at(nx, ny)] = 1;
      todo.emplace_back(nx, ny);
    }
  }
  for (const auto& [x, y] : region) {
    const std::uint32_t pen = brushed[0].Value(x, y);
    if (pen == brushed[1].Value(x, y))
      s.SetValue(x, y, ApplyRop(static_cast<int>(c.Rop), pen, s.Value(x, y)) & mask);
  }
  return true;
}

}  // namespace

TEST_CASE("flood fills paint what a plain search of the region and the brush give") {
  // Random pages of every depth: a few values, one of them the walls (mostly
  // the border), as noise and long straight walls; pages wide enough for
  // several words of a row; fills one after another on the same page and
  // context, so that each starts from the last one's marks. The pages hold
  // the brush's value already, the brush is often the border's colour, and
  // brushes, raster operations, background modes and clips all vary.
  std::mt19937 random(2024);
  const auto pick = [&](int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random);
  };
  struct Seen {
    int Filled = 0, Clipped = 0, BrushIsBorder = 0, Pattern = 0, Rop = 0, Large = 0;
  };
  std::map<int, Seen> seen;
  for (int page = 0; page < 1200; ++page) {
    const int bits = std::array{1, 4, 8, 32}[static_cast<std::size_t>(page % 4)];
    const int w = pick(1, page % 5 == 0 ? 300 : 90), h = pick(1, 40);
    RasterSurface s = MakeSurface(w, h, bits);
    // Values 0 to 4 (0 and 1 on two colours); on 32 bits the table's colours
    // and one with a top byte, as a raster operation may leave.
    std::vector<std::uint32_t> values;
    for (int i = 0; i < (bits == 1 ? 2 : 5); ++i)
      values.push_back(bits == 32 ? RasterContext(s).PixelValue(TableColors[i])
                                  : static_cast<std::uint32_t>(i));
    if (bits == 32) values.push_back(0xFF00FF00);
    const int wall = pick(1, static_cast<int>(values.size()) - 1);
    const int density = std::array{3, 15, 40}[static_cast<std::size_t>(pick(0, 2))];
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t value =
            pick(0, 99) < density
                ? static_cast<std::size_t>(wall)
                : static_cast<std::size_t>(
                      pick(0, 2) == 0 ? pick(0, static_cast<int>(values.size()) - 1) : 0);
        s.SetValue(x, y, values[value]);
      }
    }
    for (int line = pick(0, 6); line > 0; --line) {
      const bool across = pick(0, 1) == 0;
      const int at = across ? pick(0, h - 1) : pick(0, w - 1);
      const int from = pick(0, (across ? w : h) - 1), to = pick(from, (across ? w : h) - 1);
      for (int i = from; i <= to; ++i)
        s.SetValue(across ? i : at, across ? at : i, values[static_cast<std::size_t>(wall)]);
    }
    RasterSurface expected = s;
    RasterContext dc(s);
    for (int fill = 0; fill < 3; ++fill) {
      FloodCase c;
      c.Rop = pick(0, 1) == 0 ? Rop2::CopyPen : static_cast<Rop2>(pick(1, 16));
      c.BkMode = pick(0, 1) == 0 ? BackgroundMode::Transparent : BackgroundMode::Opaque;
      c.BkColor = TableColors[static_cast<std::size_t>(pick(0, 4))];
      // Walls with a top byte are not the border's value, green's: a pixel
      // is the border only when its whole word is.
      const ColorRef wallColor =
          wall < 5 ? TableColors[static_cast<std::size_t>(wall)] : C(0x00FF00);
      c.Border = pick(0, 3) != 0 ? wallColor : TableColors[static_cast<std::size_t>(pick(0, 4))];
      c.Brush.Kind =
          std::array{BrushStyle::Solid, BrushStyle::Solid, BrushStyle::Hatched, BrushStyle::Pattern,
                     BrushStyle::Hollow}[static_cast<std::size_t>(pick(0, 4))];
      c.Brush.Hatch = static_cast<HatchStyle>(pick(0, 5));
      c.Brush.Color =
          pick(0, 3) == 0 ? c.Border : TableColors[static_cast<std::size_t>(pick(0, 4))];
      if (c.Brush.Kind == BrushStyle::Pattern) {
        std::array<ColorRef, 64> colors{};
        for (ColorRef& color : colors) color = TableColors[static_cast<std::size_t>(pick(0, 4))];
        c.Brush = dc.MakePatternBrush(colors);
      }
      // The seed mostly inside the clip, now and then just outside the page.
      c.X = pick(-2, w + 1);
      c.Y = pick(-2, h + 1);
      if (pick(0, 2) == 0) {
        const int left = pick(-5, w + 5), top = pick(-5, h + 5);
        const int right = pick(-5, w + 5), bottom = pick(-5, h + 5);
        c.Clip = RasterRect{left, top, right, bottom};
        if (pick(0, 3) != 0 && left != right && top != bottom) {
          c.X = pick(std::min(left, right), std::max(left, right) - 1);
          c.Y = pick(std::min(top, bottom), std::max(top, bottom) - 1);
        }
      }
      CAPTURE(page);
      CAPTURE(fill);
      CAPTURE(bits);
      dc.ClearClip();
      Apply(dc, c, true);
      const bool filled = ReferenceFlood(expected, c);
      CHECK(dc.ExtFloodFill(c.X, c.Y, c.Border) == filled);
      CHECK(SamePixels(s, expected));
      Seen& counts = seen[bits];
      counts.Filled += filled ? 1 : 0;
      counts.Clipped += filled && c.Clip ? 1 : 0;
      counts.BrushIsBorder +=
          filled && c.Brush.Kind == BrushStyle::Solid && c.Brush.Color == c.Border ? 1 : 0;
      counts.Pattern += filled && c.Brush.Kind == BrushStyle::Pattern ? 1 : 0;
      counts.Rop += filled && c.Rop != Rop2::CopyPen ? 1 : 0;
      counts.Large += filled && w > 128 ? 1 : 0;
    }
  }
  // Each kind of case came up, on every depth.
  for (const auto& [bits, counts] : seen) {
    CAPTURE(bits);
    CHECK(counts.Filled > 150);
    CHECK(counts.Clipped > 40);
    CHECK(counts.BrushIsBorder > 25);
    CHECK(counts.Pattern > 25);
    CHECK(counts.Rop > 75);
    CHECK(counts.Large > 20);
  }
}

TEST_CASE("colours map as the platform maps them") {
  RasterSurface s(4, 1, 8);
  const std::uint32_t table[] = {0x123456, 0xFF0000, 0xFF0000, 0x00FF00};  // RGBQUAD words
  s.SetColorTable(table);
  RasterContext dc(s);
  const std::uint32_t palette[] = {0x563412, 0x0000FF, 0x0000FF, 0x00FF00};  // COLORREFs
  dc.SelectPalette(palette);
  struct Case {
    ColorRef color;
    std::uint32_t value;
  };
  for (const Case& c : {Case{Index(2), 1},  // a repeated colour: the first entry
                        Case{Index(9), 0},  // past the palette: entry 0
                        Case{Index(255), 0}, Case{C(0x000000FE), 1},  // RGB: the nearest
                        Case{C(0x0000FF00), 3}, Case{C(0x00563412), 0}}) {
    CAPTURE(Bits(c.color));
    CHECK(dc.PixelValue(c.color) == c.value);
  }
  // Two colours: a pen colour not in the table is the entry the background
  // is not, unless it is the background itself.
  RasterSurface mono(1, 1, 1);
  const std::uint32_t redGreen[] = {0xFF0000, 0x00FF00};
  mono.SetColorTable(redGreen);
  RasterContext m(mono);
  m.SetBkColor(C(0xFFFFFF));
  CHECK(m.PenValue(C(0x000000)) == 1);
  CHECK(m.PenValue(C(0xFFFFFF)) == 0);
  CHECK(m.PenValue(C(0x00FF00)) == 1);
  CHECK(m.PixelValue(C(0x000000)) == 0);
}

TEST_CASE("LineDDA and LineTo round half steps their own ways") {
  const auto walk = [](int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> points;
    WalkLineDda(x1, y1, x2, y2, [&](int x, int y) { points.emplace_back(x, y); });
    return points;
  };
  using Points = std::vector<std::pair<int, int>>;
  CHECK(walk(0, 0, 4, -1) == Points{{0, 0}, {1, 0}, {2, 0}, {3, -1}});
  CHECK(walk(0, 0, -6, -3) == Points{{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}, {-4, -2}, {-5, -2}});
  CHECK(walk(3, 3, 3, 3).empty());
  // LineTo sends the half step of a line running up to the row above.
  RasterSurface s = MakeSurface(6, 3, 8);
  RasterContext dc(s);
  dc.SelectPen({PenStyle::Solid, 0, Index(1)});
  dc.MoveTo(0, 2);
  dc.LineTo(4, 1);
  CHECK(s.Value(0, 2) == 1);
  CHECK(s.Value(1, 2) == 1);
  CHECK(s.Value(2, 1) == 1);
  CHECK(s.Value(3, 1) == 1);
  CHECK(s.Value(4, 1) == 0);  // the end point is left out
}

TEST_CASE("a line's pixels come out the same walked step by step and worked out one by one") {
  // The walk carries the rounding from step to step; X(i) and Y(i) divide
  // it out afresh. Long lines, far-off starts and every tie rule.
  std::mt19937 random(15);
  std::uniform_int_distribution<int> near(-40, 40), far(-40000, 40000);
  for (int n = 0; n < 3000; ++n) {
    auto& range = n % 3 == 0 ? far : near;
    const int x1 = range(random), y1 = range(random), x2 = range(random), y2 = range(random);
    const auto tie = n % 2 == 0 ? LineSteps::Tie::Smaller : LineSteps::Tie::Start;
    const LineSteps line(x1, y1, x2, y2, tie);
    const std::int64_t steps = line.Steps();
    std::uniform_int_distribution<std::int64_t> step(0, steps);
    std::int64_t first = step(random), last = step(random);
    if (first > last) std::swap(first, last);
    std::int64_t expected = first;
    bool same = true;
    line.Walk(first, last, [&](std::int64_t i, int x, int y) {
      same = same && i == expected && x == line.X(i) && y == line.Y(i);
      ++expected;
    });
    CAPTURE(x1);
    CAPTURE(y1);
    CAPTURE(x2);
    CAPTURE(y2);
    CAPTURE(first);
    CHECK(same);
    CHECK(expected == last);
  }
}

TEST_CASE("solid lines written straight into the rows set the pixels the general path sets") {
  // 32 and 8 bits take the direct path for a solid copied pen; 4 bits and
  // any other raster operation go pixel by pixel through the truth table.
  // Lit pixels must agree, clipped or not.
  std::mt19937 random(16);
  std::uniform_int_distribution<int> coordinate(-60, 140);
  for (const bool clipped : {false, true}) {
    RasterSurface direct = MakeSurface(80, 60, 32), byte = MakeSurface(80, 60, 8),
                  nibble = MakeSurface(80, 60, 4), merged = MakeSurface(80, 60, 32);
    RasterContext a(direct), b(byte), c(nibble), d(merged);
    for (RasterContext* dc : {&a, &b, &c, &d}) {
      dc->SelectPen({PenStyle::Solid, 1, C(0xFFFFFF)});
      if (clipped) dc->SetClip({7, 5, 71, 50});
    }
    d.SetRop2(Rop2::MergePen);  // the same pixels lit on black, the general way
    for (int n = 0; n < 200; ++n) {
      const int x1 = coordinate(random), y1 = coordinate(random);
      const int x2 = coordinate(random), y2 = coordinate(random);
      for (RasterContext* dc : {&a, &b, &c, &d}) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
      }
    }
    CAPTURE(clipped);
    int lit = 0, differing = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 80; ++x) {
        const bool on = direct.Value(x, y) != 0;
        lit += on ? 1 : 0;
        differing += on != (byte.Value(x, y) != 0) || on != (nibble.Value(x, y) != 0) ||
                     on != (merged.Value(x, y) != 0);
      }
    }
    CHECK(lit > 500);
    CHECK(differing == 0);
  }
}

namespace {

// The first and last column drawn on row y, or {-1, -1}.
std::pair<int, int> RowSpan(const RasterSurface& s, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < s.Width(); ++x) {
    if (s.Value(x, y) == 0) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

}  // namespace

TEST_CASE("a wide pen draws discs at the ends and a band leaning right") {
  struct Case {
    int width, x1, y1, x2, y2;
  };
  for (const Case& c : {Case{2, 10, 10, 30, 14}, Case{3, 30, 30, 12, 20}, Case{4, 8, 30, 20, 6},
                        Case{7, 5, 5, 35, 35}, Case{12, 34, 8, 20, 36}, Case{5, 6, 20, 34, 20},
                        Case{6, 20, 4, 20, 36}}) {
    CAPTURE(c.width);
    CAPTURE(c.x2);
    // A line and its reverse draw the same pixels, and each pixel once: the
    // same under R2_XORPEN as under R2_COPYPEN.
    RasterSurface forward = MakeSurface(40, 40, 8), backward = MakeSurface(40, 40, 8),
                  xored = MakeSurface(40, 40, 8);
    RasterContext f(forward), b(backward), x(xored);
    x.SetRop2(Rop2::XorPen);
    for (RasterContext* dc : {&f, &b, &x}) dc->SelectPen({PenStyle::Solid, c.width, Index(1)});
    f.MoveTo(c.x1, c.y1);
    f.LineTo(c.x2, c.y2);
    b.MoveTo(c.x2, c.y2);
    b.LineTo(c.x1, c.y1);
    x.MoveTo(c.x1, c.y1);
    x.LineTo(c.x2, c.y2);
    CHECK(SamePixels(forward, backward));
    CHECK(SamePixels(forward, xored));
  }
  // The band of a line down and right, four wide, as the platform draws it:
  // three and a half columns left of the line's centre, four and a half right.
  RasterSurface s = MakeSurface(64, 64, 8);
  RasterContext dc(s);
  dc.SelectPen({PenStyle::Solid, 4, Index(1)});
  dc.MoveTo(30, 30);
  dc.LineTo(42, 38);
  CHECK(RowSpan(s, 33) == std::pair{31, 39});
  CHECK(RowSpan(s, 34) == std::pair{32, 40});
  CHECK(RowSpan(s, 39) == std::pair{40, 42});
  // A zero-length line is the disc alone: the rows between the pixels of the
  // one-pixel ellipse in its box, here drawn whole by a closed arc from 0 degrees.
  for (const int width : {3, 5, 9, 13, 31}) {
    CAPTURE(width);
    RasterSurface disc = MakeSurface(40, 40, 8), ring = MakeSurface(40, 40, 8);
    RasterContext d(disc), r(ring);
    d.SelectPen({PenStyle::Solid, width, Index(1)});
    r.SelectPen({PenStyle::Solid, 1, Index(1)});
    d.MoveTo(20, 20);
    d.LineTo(20, 20);
    const int left = 20 - width / 2;
    r.Arc(left, left, left + width, left + width, 39, 20, 39, 20);
    for (int y = 0; y < 40; ++y) {
      CAPTURE(y);
      CHECK(RowSpan(disc, y) == RowSpan(ring, y));
    }
  }
}

TEST_CASE("arcs start and end where the platform's do") {
  const auto draw = [](int width, PenStyle style, std::initializer_list<int> arc,
                       Rop2 rop = Rop2::CopyPen) {
    RasterSurface s = MakeSurface(64, 64, 8);
    RasterContext dc(s);
    dc.SetRop2(rop);
    dc.SetBkColor(Index(2));
    dc.SelectPen({style, width, Index(1)});
    const int* a = arc.begin();
    dc.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    return s;
  };
  // Rays with no pixel between them: the end is met a whole turn on, and all
  // of the ellipse's 64 pixels but the one before the first are drawn.
  const RasterSurface close = draw(1, PenStyle::Solid, {16, 25, 39, 50, 34, 54, 38, 63});
  CHECK(CountValue(close, 1) == 63);
  // A box of even sides measures rays from the pixel right of and below its
  // middle: a closed arc from a ray a little below angle 0 starts at the
  // lower of the two pixels on the level axis, leaving out the one under it.
  const RasterSurface even = draw(1, PenStyle::Solid, {16, 25, 38, 49, 60, 38, 60, 38});
  CHECK(CountValue(even, 1) == 63);
  CHECK(even.Value(37, 38) == 0);
  CHECK(even.Value(37, 37) == 1);
  // From angle 0 exactly it starts at the upper one, which lies on the ray.
  const RasterSurface level = draw(1, PenStyle::Solid, {16, 25, 38, 49, 60, 37, 60, 37});
  CHECK(CountValue(level, 1) == 63);
  CHECK(level.Value(37, 37) == 0);
  // A styled pen dashes the arc from its first pixel, the gaps in the
  // background; together they are the solid arc.
  const RasterSurface solid = draw(1, PenStyle::Solid, {16, 25, 38, 49, 60, 37, 21, 0});
  const RasterSurface dotted = draw(1, PenStyle::Dot, {16, 25, 38, 49, 60, 37, 21, 0});
  CHECK(CountValue(dotted, 1) > 0);
  CHECK(CountValue(dotted, 2) > 0);
  CHECK(CountValue(dotted, 1) + CountValue(dotted, 2) == CountValue(solid, 1));
  CHECK(dotted.Value(37, 36) == 1);  // the first pixel
  CHECK(dotted.Value(36, 33) == 2);  // the fourth
  // A wide arc covers each pixel once, and a run of one pixel draws nothing
  // unless the pixel lies on the box's axis.
  CHECK(SamePixels(draw(5, PenStyle::Solid, {6, 8, 50, 40, 60, 8, 6, 40}),
                   draw(5, PenStyle::Solid, {6, 8, 50, 40, 60, 8, 6, 40}, Rop2::XorPen)));
  CHECK(CountValue(draw(4, PenStyle::Solid, {23, 7, 40, 14, 58, 52, 55, 43}), 1) == 0);
  CHECK(CountValue(draw(3, PenStyle::Solid, {11, 50, 14, 53, 6, 92, 55, 91}), 1) == 5);
}

TEST_CASE("pattern brushes on two colours go through black and white") {
  // The pattern in the surface's first colour, red, whose grey is 76 of 255,
  // comes out as dots of the second colour; the second colour, white, comes
  // out white but for the dither's first cell.
  RasterSurface s(16, 8, 1);
  const std::uint32_t redWhite[] = {0xFF0000, 0xFFFFFF};
  s.SetColorTable(redWhite);
  RasterContext dc(s);
  std::array<ColorRef, 64> colors{};
  colors.fill(Index(0));
  std::array<ColorRef, 64> whites{};
  whites.fill(C(0xFFFFFF));
  dc.SelectBrush(dc.MakePatternBrush(colors));
  dc.FillRect({0, 0, 8, 8});
  dc.SelectBrush(dc.MakePatternBrush(whites));
  dc.FillRect({8, 0, 16, 8});
  int red = 0, white = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      red += static_cast<int>(s.Value(x, y));
      white += static_cast<int>(s.Value(8 + x, y));
    }
  }
  CHECK(red == 19);
  CHECK(white == 63);
  CHECK(s.Value(8, 0) == 0);
  // On other depths the pattern keeps its nearest colours.
  RasterSurface deep = MakeSurface(8, 8, 8);
  RasterContext d(deep);
  colors.fill(C(0x0000FF));
  d.SelectBrush(d.MakePatternBrush(colors));
  d.FillRect({0, 0, 8, 8});
  CHECK(CountValue(deep, 1) == 64);
}
