#include "kanvo/core/text_layout.h"

#include <algorithm>
#include <cmath>

#include "kanvo/core/raster.h"

namespace kanvo::core {
namespace {

// GDI's font mapper, as observed under Wine with the Liberation faces, picks
// the pixels per em for a cell height a little below plain rounding: an
// exact size ending in .5 to .55 of a pixel mostly goes down. Taking this
// much off the height first gives Wine's ascent and descent at every height
// from 0 to 130 of the four default faces, regular and bold, but one
// (Courier New at 72, a pixel taller here).
constexpr double PixelsPerEmBias = 0.059;
constexpr int DefaultHeight = 16;

int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Whole pixels below and above a length in 1/64 pixel.
std::int64_t FloorPixel(std::int64_t v) { return v >= 0 ? v / 64 : -((63 - v) / 64); }
std::int64_t CeilPixel(std::int64_t v) { return -FloorPixel(-v); }

// Code page 1252 from 0x80 to 0x9F; 0 where it defines no character.
constexpr char16_t Ansi80To9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

// Light from a channel value and back: blending in light, not in values,
// keeps the strokes' weight, as Windows' and Wine's smoothing do. The gamma
// and the 16 steps fit the shades Wine draws (its lightest shade of white
// over black is 0x68, at two sixteenths).
constexpr double Gamma = 2.3;
constexpr int CoverageSteps = 16;

double Light(std::uint32_t channel) { return std::pow(channel / 255.0, Gamma); }
std::uint32_t Channel(double light) {
  return static_cast<std::uint32_t>(RoundHalfUp(255.0 * std::pow(light, 1.0 / Gamma)));
}

}  // namespace

CellMetrics CellForHeight(const FaceUnits& face, int requestedHeight) {
  const int em = std::max(face.UnitsPerEm, 1);
  const int cellUnits = std::max(face.Ascent + face.Descent, 1);
  const int height = requestedHeight == 0 ? DefaultHeight : requestedHeight;
  CellMetrics cell;
  cell.PixelsPerEm =
      height < 0 ? -height : RoundHalfUp((height - PixelsPerEmBias) * em / cellUnits);
  cell.PixelsPerEm = std::max(cell.PixelsPerEm, 1);
  const double scale = static_cast<double>(cell.PixelsPerEm) / em;
  cell.Ascent = RoundHalfUp(face.Ascent * scale);
  cell.Descent = RoundHalfUp(face.Descent * scale);
  // The underline hangs from its upper edge, half its thickness above it, as
  // GDI draws it; a line too thin to show still takes one row.
  const int thickness = RoundHalfUp(face.UnderlineThickness * scale);
  cell.UnderlineFirst = -RoundHalfUp(face.UnderlineTop * scale) - thickness / 2;
  cell.UnderlineRows = std::max(thickness, 1);
  return cell;
}

char32_t AnsiToUnicode(unsigned char c) {
  if (c < 0x80 || c > 0x9F) return c;
  const char16_t mapped = Ansi80To9F[c - 0x80];
  return mapped != 0 ? mapped : c;
}

TextLayout LayoutText(std::span<const int> advances, std::string_view text, const CellMetrics& cell,
                      const TextSettings& settings, int x, int y) {
  TextLayout layout;
  layout.Offsets.reserve(advances.size());
  std::int64_t along = 0;
  for (std::size_t i = 0; i < advances.size(); ++i) {
    layout.Offsets.push_back(along);
    along += advances[i] + settings.CharExtra;
    if (i < text.size() && text[i] == settings.BreakCharacter) along += settings.BreakExtra;
  }
  layout.Width = along;

  // Whole quarter turns exactly, so that upright and upward text stays on
  // whole pixels.
  const int tenths = ((settings.Escapement % 3600) + 3600) % 3600;
  double cosine = 0, sine = 0;
  switch (tenths) {
    case 0: cosine = 1; break;
    case 900: sine = 1; break;
    case 1800: cosine = -1; break;
    case 2700: sine = -1; break;
    default: {
      const double radians = tenths * 3.14159265358979323846 / 1800;
      cosine = std::cos(radians);
      sine = std::sin(radians);
    }
  }
  TextFrame& frame = layout.Frame;
  frame.Along = {cosine, -sine};  // counterclockwise on a page whose y runs down
  frame.Down = {sine, cosine};

  const TextHorizontal horizontal = settings.Horizontal;
  const std::int64_t shift = horizontal == TextHorizontal::Center  ? -(layout.Width / 2)
                             : horizontal == TextHorizontal::Right ? -layout.Width
                                                                   : 0;
  const int drop = settings.Vertical == TextVertical::Baseline ? 0
                   : settings.Vertical == TextVertical::Bottom ? -cell.Descent
                                                               : cell.Ascent;
  const auto shifted = static_cast<double>(shift);
  frame.Origin = {x + shifted * frame.Along.X + drop * frame.Down.X,
                  y + shifted * frame.Along.Y + drop * frame.Down.Y};

  const auto w = static_cast<double>(layout.Width);
  layout.Cell = {frame.At(0, -cell.Ascent), frame.At(w, -cell.Ascent), frame.At(w, cell.Descent),
                 frame.At(0, cell.Descent)};
  const double top = cell.UnderlineFirst, bottom = cell.UnderlineFirst + cell.UnderlineRows;
  layout.Underline = {frame.At(0, top), frame.At(w, top), frame.At(w, bottom), frame.At(0, bottom)};

  // The position moves by the advance cut to whole pixels: to the end of
  // left-aligned text, back to the start of right-aligned text. Positions
  // wrap in 32 bits, as the device's do; the pen keeps their low 16.
  layout.EndX = x;
  layout.EndY = y;
  if (settings.UpdatePosition && horizontal != TextHorizontal::Center) {
    const std::int64_t sign = horizontal == TextHorizontal::Right ? -1 : 1;
    const auto moved = [&](int from, double along) {
      return static_cast<int>(from + sign * static_cast<std::int64_t>(std::trunc(w * along)));
    };
    layout.EndX = moved(x, frame.Along.X);
    layout.EndY = moved(y, frame.Along.Y);
  }
  return layout;
}

GlyphPen PenAt(TextPoint origin) {
  return {std::llround(origin.X * 64), std::llround(-origin.Y * 64)};
}

bool GlyphMeetsClip(const GlyphBox& box, GlyphPen pen, const RasterRect& clip) {
  // A pixel the rasterizer covers at all lies within the box's pixels, as
  // the outline lies within its control points; one pixel more on every
  // side leaves room for the rasterizer's own rounding. Page rows count
  // down from y = 0: the row of y in [-64 (r + 1), -64 r) is r.
  const std::int64_t left = FloorPixel(box.Left + pen.X) - 1;
  const std::int64_t right = CeilPixel(box.Right + pen.X) + 1;  // excluded
  const std::int64_t top = -CeilPixel(box.Top + pen.Y) - 1;
  const std::int64_t bottom = -FloorPixel(box.Bottom + pen.Y) + 1;  // excluded
  return left < clip.Right && right > clip.Left && top < clip.Bottom && bottom > clip.Top;
}

TextPainter::TextPainter(RasterSurface& surface, const RasterRect& clip, std::uint32_t value)
    : Surface(surface),
      ClipLeft(std::max(clip.Left, 0)),
      ClipTop(std::max(clip.Top, 0)),
      ClipRight(std::min(clip.Right, surface.Width())),
      ClipBottom(std::min(clip.Bottom, surface.Height())),
      Value(value) {}

std::uint32_t TextPainter::Blend(std::uint32_t under, int level) const {
  const double a = static_cast<double>(level) / CoverageSteps;
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const double light =
        a * Light((Value >> shift) & 0xFF) + (1 - a) * Light((under >> shift) & 0xFF);
    out |= std::min<std::uint32_t>(Channel(light), 255) << shift;
  }
  return out;
}

void TextPainter::Span(int x, int y, int length, int coverage) {
  if (y < ClipTop || y >= ClipBottom || coverage <= 0) return;
  const int from = std::max(x, ClipLeft), to = std::min(x + length, ClipRight);
  if (Surface.BitsPerPixel() <= 8) {
    if (coverage < 128) return;
    for (int px = from; px < to; ++px) Surface.SetValue(px, y, Value);
    return;
  }
  const int level = (coverage * CoverageSteps + 127) / 255;
  if (level == 0) return;
  for (int px = from; px < to; ++px) {
    Surface.SetValue(px, y, level == CoverageSteps ? Value : Blend(Surface.Value(px, y), level));
  }
}

void TextPainter::FillQuad(const std::array<TextPoint, 4>& corners) {
  double top = corners[0].Y, bottom = corners[0].Y;
  for (const TextPoint& p : corners) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  // Rows whose centre line crosses the quadrilateral; in each, the pixels
  // whose centres lie from its left edge up to, not on, its right edge.
  // Held to the clipping rectangle before they become whole numbers, which
  // far-away corners would overflow.
  auto held = [](double v, int low, int high) { return std::clamp(v, low - 1.0, high + 1.0); };
  const int firstRow = static_cast<int>(std::ceil(held(top, ClipTop, ClipBottom) - 0.5));
  const int lastRow = static_cast<int>(std::ceil(held(bottom, ClipTop, ClipBottom) - 0.5));
  for (int y = firstRow; y < lastRow; ++y) {
    const double centre = y + 0.5;
    double left = 0, right = 0;
    bool crossed = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const TextPoint& p = corners[i];
      const TextPoint& q = corners[(i + 1) % corners.size()];
      if ((p.Y <= centre) == (q.Y <= centre)) continue;
      const double at = p.X + (centre - p.Y) * (q.X - p.X) / (q.Y - p.Y);
      left = crossed ? std::min(left, at) : at;
      right = crossed ? std::max(right, at) : at;
      crossed = true;
    }
    if (!crossed) continue;
    const int from = static_cast<int>(std::ceil(held(left, ClipLeft, ClipRight) - 0.5));
    const int to = static_cast<int>(std::ceil(held(right, ClipLeft, ClipRight) - 0.5));
    Span(from, y, to - from, 255);
  }
}

}  // namespace kanvo::core
