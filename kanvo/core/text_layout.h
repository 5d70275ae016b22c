// Text as GDI lays it out, for a device that rasterizes fonts itself: the
// cell a font request makes, where each character of a text goes along its
// baseline with the character and break extras, where the alignment puts the
// text and the current position after it, at any direction; and the painting
// of glyph coverage, boxes and lines onto a page. Pure: the glyph shapes and
// advances come from the caller's font library.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kanvo::core {

// Of the rasterizer (kanvo/core/raster.h), which this header leaves out: it
// and kanvo/core/win32_numbers.h cannot meet in one file.
class RasterSurface;
struct RasterRect;

// What a face's tables say, in font units (y up, as the face has it).
struct FaceUnits {
  int UnitsPerEm = 2048;
  int Ascent = 0, Descent = 0;  // the Windows ascent and descent, both positive
  int UnderlineTop = 0;         // the underline's upper edge; negative below the baseline
  int UnderlineThickness = 0;
};

// The pixel size of a font: what the face is scaled to and the cell around
// its characters. UnderlineFirst counts rows down from the baseline row (the
// first row below the characters' feet).
struct CellMetrics {
  int PixelsPerEm = 0;
  int Ascent = 0, Descent = 0;
  int UnderlineFirst = 0, UnderlineRows = 1;
  int Height() const { return Ascent + Descent; }
};

// The cell of a request: a positive height is the cell height the font is
// scaled to fit (GDI's mapping: the nearest whole pixels per em, a little
// below plain rounding, and ascent and descent each rounded), a negative one
// the pixels per em, 0 the default of 16.
CellMetrics CellForHeight(const FaceUnits& face, int requestedHeight);

// The Unicode character of an 8-bit character, as Windows code page 1252
// reads it; bytes it leaves undefined stay as they are.
char32_t AnsiToUnicode(unsigned char c);

enum class TextHorizontal { Left, Center, Right };
enum class TextVertical { Top, Bottom, Baseline };

struct TextSettings {
  TextHorizontal Horizontal = TextHorizontal::Left;
  TextVertical Vertical = TextVertical::Top;
  bool UpdatePosition = true;  // the alignment's update flag
  int CharExtra = 0;           // after every character
  int BreakExtra = 0;          // after every break character
  char BreakCharacter = ' ';
  int Escapement = 0;  // tenths of a degree, counterclockwise
};

// A point on the page with fractions, y down.
struct TextPoint {
  double X = 0, Y = 0;
};

// The text's own axes on the page: Along runs with the text, Down toward the
// feet of its characters.
struct TextFrame {
  TextPoint Origin;  // the start of the baseline
  TextPoint Along, Down;
  TextPoint At(double along, double down) const {
    return {Origin.X + along * Along.X + down * Down.X, Origin.Y + along * Along.Y + down * Down.Y};
  }
};

// Positions along the baseline hold 64 bits: a long text with wide gaps
// (65535 pixels after each of a million characters) runs past 32.
struct TextLayout {
  std::int64_t Width = 0;             // the advance, extras included
  std::vector<std::int64_t> Offsets;  // where each character starts along the baseline
  TextFrame Frame;
  std::array<TextPoint, 4> Cell;       // the cell's corners: the opaque background
  std::array<TextPoint, 4> Underline;  // the underline's corners
  int EndX = 0, EndY = 0;              // the current position after the text, wrapped to 32 bits
};

// Lays out a text of characters with the given advances (one per character)
// from the current position (x, y).
TextLayout LayoutText(std::span<const int> advances, std::string_view text, const CellMetrics& cell,
                      const TextSettings& settings, int x, int y);

// A glyph's place in the units of an outline rasterizer such as FreeType's:
// 1/64 pixel, y up, so that page row r spans y from -64 (r + 1) to -64 r.
struct GlyphPen {
  std::int64_t X = 0, Y = 0;
};

// The pen of a glyph whose origin lies at a page point (y down), to the
// nearest 1/64 pixel.
GlyphPen PenAt(TextPoint origin);

// The box around a glyph's outline (its control points), in 1/64 pixel, y
// up, with the pen at (0, 0).
struct GlyphBox {
  std::int64_t Left = 0, Bottom = 0, Right = 0, Top = 0;
};

// Whether any pixel of a glyph with this box, its pen at `pen`, can lie in
// the clipping rectangle (right and bottom excluded). False only when none
// can: a text's glyphs wholly outside the clip cost no rasterizing.
bool GlyphMeetsClip(const GlyphBox& box, GlyphPen pen, const RasterRect& clip);

// Paints text on a surface inside a clipping rectangle in one pixel value:
// glyph coverage in spans, and filled quadrilaterals. On a 32-bit surface
// partly covered pixels take shades between the pixel and the value, in 16
// steps blended in gamma-corrected light as GDI does under Wine; on a palette
// surface a pixel takes the value when it is at least half covered.
class TextPainter {
 public:
  TextPainter(RasterSurface& surface, const RasterRect& clip, std::uint32_t value);

  // Coverage 0 (none) to 255 (full) for length pixels from (x, y).
  void Span(int x, int y, int length, int coverage);
  // The pixels whose centres lie inside the convex quadrilateral, fully.
  void FillQuad(const std::array<TextPoint, 4>& corners);

 private:
  std::uint32_t Blend(std::uint32_t under, int level) const;

  RasterSurface& Surface;
  int ClipLeft, ClipTop, ClipRight, ClipBottom;  // right and bottom excluded
  std::uint32_t Value;
};

}  // namespace kanvo::core
