// Surfaces, colour mapping and raster operations of the rasterizer.
#include <algorithm>

#include "kanvo/core/raster.h"
#include "kanvo/core/raster_internal.h"

namespace kanvo::core {
namespace {

// The platform's default palette, which a context without a logical palette
// of its own resolves palette indexes through (COLORREF form).
constexpr std::array<std::uint32_t, 20> DefaultPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

constexpr int MaxSide = 32767;

// COLORREF 0x00BBGGRR and RGBQUAD 0x00RRGGBB are each other's byte swap.
constexpr std::uint32_t SwapRedBlue(std::uint32_t c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

int Distance(std::uint32_t a, std::uint32_t b) {
  const int dr = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The first table entry (RGBQUAD form) nearest to the colour (COLORREF form).
std::uint32_t NearestIndex(std::span<const std::uint32_t> table, std::uint32_t rgb) {
  return NearestColorIndex(table, SwapRedBlue(rgb));
}

}  // namespace

std::uint32_t NearestColorIndex(std::span<const std::uint32_t> colors, std::uint32_t color) {
  std::uint32_t best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const int d = Distance(colors[i], color);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<std::uint32_t>(i);
    }
  }
  return best;
}

RasterSurface::RasterSurface(int width, int height, int bitsPerPixel) {
  const bool depthKnown =
      bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 32;
  if (!depthKnown || width < 1 || height < 1 || width > MaxSide || height > MaxSide) return;
  Width_ = width;
  Height_ = height;
  BitsPerPixel_ = bitsPerPixel;
  RowBytes_ =
      (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
  Words.assign(RowBytes_ / 4 * static_cast<std::size_t>(height), 0);
  if (bitsPerPixel <= 8) Table.assign(std::size_t{1} << bitsPerPixel, 0);
}

void RasterSurface::SetColorTable(std::span<const std::uint32_t> entries) {
  const std::size_t n = std::min(entries.size(), Table.size());
  for (std::size_t i = 0; i < n; ++i) Table[i] = entries[i] & 0xFFFFFF;
  Nearest = {};
}

std::uint32_t RasterSurface::NearestEntry(std::uint32_t rgb) const {
  NearestAnswer& slot = Nearest[(rgb ^ (rgb >> 8) ^ (rgb >> 16)) & (Nearest.size() - 1)];
  if (!slot.Known || slot.Rgb != rgb) slot = {rgb, NearestIndex(Table, rgb), true};
  return slot.Entry;
}

std::uint32_t RasterSurface::Value(int x, int y) const {
  const std::uint8_t* row = Row(y);
  switch (BitsPerPixel_) {
    case 1: return ReadPixel<1>(row, x);
    case 4: return ReadPixel<4>(row, x);
    case 8: return ReadPixel<8>(row, x);
    default: return ReadPixel<32>(row, x);
  }
}

void RasterSurface::SetValue(int x, int y, std::uint32_t value) {
  std::uint8_t* row = Row(y);
  switch (BitsPerPixel_) {
    case 1: {
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      row[x >> 3] =
          static_cast<std::uint8_t>((value & 1) != 0 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
      break;
    }
    case 4: {
      std::uint8_t& b = row[x >> 1];
      b = (x & 1) != 0 ? static_cast<std::uint8_t>((b & 0xF0) | (value & 15))
                       : static_cast<std::uint8_t>((b & 0x0F) | ((value & 15) << 4));
      break;
    }
    case 8: row[x] = static_cast<std::uint8_t>(value); break;
    default: WordRow(y)[x] = value; break;
  }
}

std::uint32_t RasterSurface::ValueRgb(std::uint32_t value) const {
  if (BitsPerPixel_ == 32) return value & 0xFFFFFF;
  return value < Table.size() ? Table[value] : 0;
}

void CopySurface(const RasterSurface& from, RasterSurface& to) {
  if (!from.IsValid() || !to.IsValid()) return;
  const int w = std::min(from.Width(), to.Width()), h = std::min(from.Height(), to.Height());
  // Between 32-bit surfaces the copy is of whole words: a raster operation
  // may have set the unused top byte, and it goes along.
  const bool direct = from.BitsPerPixel() == 32;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = from.Value(x, y);
      to.SetValue(x, y, direct ? v : from.ValueRgb(v));
    }
  }
}

RasterContext::RasterContext(RasterSurface& surface) : Surface(surface) {
  Pen.Color = ColorRef{0};
  Brush.Color = ColorRef{0xFFFFFF};
}

void RasterContext::SelectPalette(std::span<const std::uint32_t> entries) {
  PaletteEntries.assign(entries.begin(), entries.end());
  for (std::uint32_t& e : PaletteEntries) e &= 0xFFFFFF;
  HasPalette = true;
}

void RasterContext::SetRop2(Rop2 mode) {
  if (mode >= Rop2::Black && mode <= Rop2::White) Rop = mode;
}

void RasterContext::SetBkMode(BackgroundMode mode) {
  if (mode == BackgroundMode::Transparent || mode == BackgroundMode::Opaque) BkMode_ = mode;
}

// As a rectangular region is made: corners in either order.
void RasterContext::SetClip(const RasterRect& clip) {
  Clip = RasterRect{std::min(clip.Left, clip.Right), std::min(clip.Top, clip.Bottom),
                    std::max(clip.Left, clip.Right), std::max(clip.Top, clip.Bottom)};
}

// A palette-index colour names an entry of the logical palette (of the
// default palette without one); an index past its end means entry 0. Any
// colour whose top byte is odd counts as a palette index, its low 16 bits the
// index.
std::uint32_t RasterContext::Rgb(ColorRef colorRef) const {
  const std::uint32_t color = Bits(colorRef);
  if (((color >> 24) & 1) == 0) return color & 0xFFFFFF;
  const std::uint32_t index = color & 0xFFFF;
  const std::span<const std::uint32_t> palette =
      HasPalette ? std::span<const std::uint32_t>(PaletteEntries)
                 : std::span<const std::uint32_t>(DefaultPalette);
  if (palette.empty()) return 0;
  return index < palette.size() ? palette[index] : palette[0];
}

std::uint32_t RasterContext::PixelValue(ColorRef color) const {
  const std::uint32_t rgb = Rgb(color);
  if (Surface.BitsPerPixel() == 32) return SwapRedBlue(rgb);
  return Surface.NearestEntry(rgb);
}

// On a two-colour surface a pen or brush colour that is not exactly one of
// the two table colours is drawn as the entry that the background colour is
// not, unless it is the background colour itself.
std::uint32_t RasterContext::PenValue(ColorRef color) const {
  if (Surface.BitsPerPixel() != 1) return PixelValue(color);
  const std::uint32_t rgb = Rgb(color);
  const auto table = Surface.ColorTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (SwapRedBlue(table[i]) == rgb) return static_cast<std::uint32_t>(i);
  }
  const std::uint32_t background = PixelValue(BkColor);
  return rgb == Rgb(BkColor) ? background : 1 - background;
}

// The background between the dashes of a pen (or the lines of a hatch) on a
// two-colour surface is the entry the foreground is not, unless the two
// COLORREFs are the same value: a palette index and the RGB value it stands
// for count as different.
std::uint32_t RasterContext::GapValue(ColorRef foreground) const {
  if (Surface.BitsPerPixel() != 1) return PixelValue(BkColor);
  const std::uint32_t value = PenValue(foreground);
  return BkColor == foreground ? value : 1 - value;
}

RasterRect RasterContext::Visible() const {
  RasterRect r{0, 0, Surface.Width(), Surface.Height()};
  if (Clip) {
    r.Left = std::max(r.Left, Clip->Left);
    r.Top = std::max(r.Top, Clip->Top);
    r.Right = std::min(r.Right, Clip->Right);
    r.Bottom = std::min(r.Bottom, Clip->Bottom);
  }
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

// The raster operation's code less one is its truth table: bit 2·pen + dest.
void RasterContext::Plot(int x, int y, std::uint32_t pen) {
  const int bits = Surface.BitsPerPixel();
  const std::uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  if (Rop == Rop2::CopyPen) {  // the pen alone: no need to read the pixel
    Surface.SetValue(x, y, pen & mask);
    return;
  }
  const std::uint32_t dest = Surface.Value(x, y);
  const auto table = static_cast<std::uint32_t>(static_cast<int>(Rop) - 1);
  std::uint32_t out = 0;
  if ((table & 1) != 0) out |= ~pen & ~dest;
  if ((table & 2) != 0) out |= ~pen & dest;
  if ((table & 4) != 0) out |= pen & ~dest;
  if ((table & 8) != 0) out |= pen & dest;
  Surface.SetValue(x, y, out & mask);
}

// Unlike BitBlt's source pixels, SetPixelV goes through the raster operation.
void RasterContext::SetPixelV(int x, int y, ColorRef color) {
  const RasterRect v = Visible();
  if (x >= v.Left && x < v.Right && y >= v.Top && y < v.Bottom) Plot(x, y, PixelValue(color));
}

// The ordered-dither matrix that a pattern brush's colours pass through on a
// two-colour surface, cell (x & 7, y & 7) of the surface; row 0 first.
constexpr std::array<int, 64> DitherOrder = {
    0,  32, 8,  40, 2,  34, 10, 42,  //
    48, 16, 56, 24, 50, 18, 58, 26,  //
    12, 44, 4,  36, 14, 46, 6,  38,  //
    60, 28, 52, 20, 62, 30, 54, 22,  //
    3,  35, 11, 43, 1,  33, 9,  41,  //
    51, 19, 59, 27, 49, 17, 57, 25,  //
    15, 47, 7,  39, 13, 45, 5,  37,  //
    63, 31, 55, 23, 61, 29, 53, 21,  //
};

// The pattern's pixels take the surface's nearest colours, as SetPixelV sets
// them in a bitmap compatible with the surface, and keep those colours: the
// bitmap has a colour table of its own, copied from the surface's.
RasterBrush RasterContext::MakePatternBrush(std::span<const ColorRef, 64> colors) const {
  RasterBrush brush;
  brush.Kind = BrushStyle::Pattern;
  for (int i = 0; i < 64; ++i) {
    brush.Pattern[i] = ColorRef{SwapRedBlue(Surface.ValueRgb(PixelValue(colors[i])))};
  }
  return brush;
}

// The pattern brush's colours as values of the surface now: its nearest
// entries (the colour itself at 32 bits). A two-colour surface takes them
// through black and white: each pixel's grey, (30 R + 59 G + 11 B) / 100, is
// white where grey + 4 · DitherOrder reaches 256 and black elsewhere (so
// cell (0, 0) is always black), and black and white are drawn as the
// entries nearest to them. A pattern in the surface's own two colours can
// therefore come out dotted.
std::array<std::uint32_t, 64> RasterContext::PatternValues() const {
  std::array<std::uint32_t, 64> values{};
  if (Surface.BitsPerPixel() != 1) {
    for (std::size_t i = 0; i < 64; ++i) values[i] = PixelValue(Brush.Pattern[i]);
    return values;
  }
  const auto table = Surface.ColorTable();
  const std::uint32_t black = NearestIndex(table, 0x000000), white = NearestIndex(table, 0xFFFFFF);
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t c = Bits(Brush.Pattern[i]);
    const auto grey = static_cast<int>(
        (30 * (c & 0xFF) + 59 * ((c >> 8) & 0xFF) + 11 * ((c >> 16) & 0xFF)) / 100);
    values[i] = grey + 4 * DitherOrder[i] >= 256 ? white : black;
  }
  return values;
}

}  // namespace kanvo::core
