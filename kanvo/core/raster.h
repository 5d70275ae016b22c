// A software device context that draws what GDI draws on a device-independent
// bitmap: the same pixels for the calls the library makes (lines, styled and
// wide pens, pixels, LineDDA, arcs, rectangles with brushes, flood fills,
// raster operations, a clipping rectangle). Pure, so that the library can
// draw without the platform and the rules are tested on the host.
//
// Colours are ColorRefs (win32_numbers.h): an RGB value, or an entry of the
// selected logical palette. A surface's own pixel values (a colour-table
// index, or a 0x00RRGGBB word) are plain numbers.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "kanvo/core/win32_numbers.h"

namespace kanvo::core {

// A rectangle with exclusive right and bottom edges, as GDI's RECT.
struct RasterRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Pixels stored as a DIB section stores them: rows bottom-up, each padded to
// four bytes; 1, 4 and 8 bits per pixel index a colour table of RGBQUAD words
// (blue in the low byte), 32 bits hold 0x00RRGGBB.
// Pixels are stored in the byte order of the files and DIBs they match,
// which a 32-bit word holds as is only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

// The value of pixel x of a row stored as a surface stores it, for one
// depth: the surface's Value, compiled for one depth so that inner loops over
// rows can inline it.
template <int Bits>
std::uint32_t ReadPixel(const std::uint8_t* row, int x) {
  if constexpr (Bits == 1) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
  } else if constexpr (Bits == 4) {
    return (row[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 15;
  } else if constexpr (Bits == 8) {
    return row[x];
  } else {
    std::uint32_t word;
    std::memcpy(&word, row + 4 * static_cast<std::size_t>(x), sizeof word);
    return word;
  }
}

// A flood fill's working memory (see RasterContext::ExtFloodFill).
struct FloodMemory {
  // A bit a pixel, MarkWords words a row. A row's bits belong to the current
  // fill only while its stamp is Stamp: a fill clears just the rows it
  // reaches, when it first reaches them.
  std::vector<std::uint64_t> Marks;
  std::vector<std::uint32_t> RowStamps;
  std::size_t MarkWords = 0;
  std::uint32_t Stamp = 0;
  struct Run {
    int Y, Left, Right;  // both ends included
  };
  std::vector<Run> Pending;  // found and painted; their neighbours not yet looked at
};

class RasterSurface {
 public:
  RasterSurface() = default;
  // A surface of zero pixels (index 0, black). Sizes outside 1..32767 or a
  // depth other than 1, 4, 8 or 32 make an empty surface (IsValid false).
  RasterSurface(int width, int height, int bitsPerPixel);

  bool IsValid() const { return Width_ > 0; }
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  int BitsPerPixel() const { return BitsPerPixel_; }
  std::size_t RowBytes() const { return RowBytes_; }
  std::span<std::uint8_t> Pixels() { return {Bytes(), Size()}; }
  std::span<const std::uint8_t> Pixels() const { return {Bytes(), Size()}; }
  // The bytes of row y, counted from the top (stored bottom-up). Rows start
  // on word boundaries: a 32-bit row may be written as words.
  std::uint8_t* Row(int y) {
    return Bytes() + RowBytes_ * static_cast<std::size_t>(Height_ - 1 - y);
  }
  const std::uint8_t* Row(int y) const {
    return Bytes() + RowBytes_ * static_cast<std::size_t>(Height_ - 1 - y);
  }
  // Row y as words, for 32-bit surfaces: word x is pixel x's 0x00RRGGBB.
  std::uint32_t* WordRow(int y) {
    return Words.data() + RowBytes_ / 4 * static_cast<std::size_t>(Height_ - 1 - y);
  }
  const std::uint32_t* WordRow(int y) const {
    return Words.data() + RowBytes_ / 4 * static_cast<std::size_t>(Height_ - 1 - y);
  }

  // 2, 16 or 256 RGBQUAD words for a palette surface, none for 32 bits.
  std::span<const std::uint32_t> ColorTable() const { return Table; }
  // Replaces entries from 0 on, as SetDIBColorTable; extra entries are ignored.
  void SetColorTable(std::span<const std::uint32_t> entries);

  // The first colour-table entry nearest to an RGB colour (COLORREF form).
  // Remembers the last few answers: a drawing asks for the same few colours
  // many times, and each search runs through the whole table.
  std::uint32_t NearestEntry(std::uint32_t rgb) const;

  // Raw pixel values (a table index, or 0x00RRGGBB); (x, y) counted from the
  // top-left corner and inside the surface.
  std::uint32_t Value(int x, int y) const;
  void SetValue(int x, int y, std::uint32_t value);
  // The colour of a pixel value as 0x00RRGGBB.
  std::uint32_t ValueRgb(std::uint32_t value) const;

 private:
  int Width_ = 0, Height_ = 0, BitsPerPixel_ = 0;
  std::size_t RowBytes_ = 0;
  // Kept as words, so that 32-bit pixels can be written as words; every
  // other access goes through the bytes, which may alias them.
  std::vector<std::uint32_t> Words;
  std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(Words.data()); }
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(Words.data()); }
  std::size_t Size() const { return Words.size() * 4; }
  std::vector<std::uint32_t> Table;
  // Kept with the surface rather than with a context: the native device
  // makes a new context whenever it changes pages, and a fill should
  // allocate nothing once the surface has been filled on.
  friend class RasterContext;
  FloodMemory Flood;
  struct NearestAnswer {
    std::uint32_t Rgb = 0, Entry = 0;
    bool Known = false;
  };
  mutable std::array<NearestAnswer, 8> Nearest{};
};

// The first of the colours nearest to the colour, by the squared distance
// over their three colour bytes (all in one byte order, either), as a palette
// entry is picked for an RGB value.
std::uint32_t NearestColorIndex(std::span<const std::uint32_t> colors, std::uint32_t color);

// Copies a surface of the same size pixel for pixel into a 32-bit one, as the
// window's paint copies a page to the screen.
void CopySurface(const RasterSurface& from, RasterSurface& to);

struct RasterPen {
  PenStyle Style = PenStyle::Solid;
  int Width = 0;  // 0 and 1: one-pixel lines; more: a round pen that wide
  ColorRef Color{0};
};

struct RasterBrush {
  BrushStyle Kind = BrushStyle::Solid;
  HatchStyle Hatch = HatchStyle::Horizontal;
  ColorRef Color{0xFFFFFF};
  // BrushStyle::Pattern: the colour (an RGB value) of each pixel of the 8 x 8
  // bitmap, row 0 first, as it was made (see RasterContext::MakePatternBrush);
  // each fill finds the surface's values for them anew.
  std::array<ColorRef, 64> Pattern{};
};

// Calls visit(x, y) for each point that LineDDA reports, in order: the start
// point included, the end point left out.
void WalkLineDda(int x1, int y1, int x2, int y2, const std::function<void(int, int)>& visit);

// The drawing state and operations of one device context on one surface.
// Defaults are those of a new memory context: black one-pixel pen, white
// solid brush, R2_COPYPEN, opaque white background, no clipping, position (0, 0).
class RasterContext {
 public:
  explicit RasterContext(RasterSurface& surface);

  // The logical palette (RGB COLORREFs), which palette-index colours refer
  // to. Without one a context has the platform's 20-entry default palette.
  void SelectPalette(std::span<const std::uint32_t> entries);
  void SetRop2(Rop2 mode);  // Rop2::Black to Rop2::White; others are ignored
  void SetBkMode(BackgroundMode mode);
  void SetBkColor(ColorRef color) { BkColor = color; }
  void SelectPen(const RasterPen& pen) { Pen = pen; }
  void SelectBrush(const RasterBrush& brush) { Brush = brush; }
  // The pattern brush that a bitmap compatible with this surface, painted
  // pixel by pixel with SetPixelV, makes; colors row 0 first. The bitmap
  // keeps the colours the surface gave its pixels then, whatever colours the
  // surface has later.
  RasterBrush MakePatternBrush(std::span<const ColorRef, 64> colors) const;
  void SetClip(const RasterRect& clip);
  void ClearClip() { Clip.reset(); }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void SetPixelV(int x, int y, ColorRef color);
  void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  void FillRect(const RasterRect& rect);
  // FLOODFILLBORDER: fills with the brush outward from the seed up to pixels
  // of the border colour. False when nothing could be filled.
  bool ExtFloodFill(int x, int y, ColorRef border);

  // What the colour becomes on the surface: as SetPixelV writes it, and as a
  // pen or brush of that colour draws it.
  std::uint32_t PixelValue(ColorRef color) const;
  std::uint32_t PenValue(ColorRef color) const;

 private:
  struct BrushCell {
    std::array<std::uint32_t, 64> Value{};
    std::array<bool, 64> Paint{};
    std::array<bool, 8> RowSolid{};  // the row paints one value throughout
  };
  BrushCell MakeBrushCell() const;
  std::array<std::uint32_t, 64> PatternValues() const;
  std::uint32_t Rgb(ColorRef color) const;
  std::uint32_t GapValue(ColorRef foreground) const;
  RasterRect Visible() const;
  void Plot(int x, int y, std::uint32_t value);
  void ThinLine(int x1, int y1, int x2, int y2);
  void WideLine(int x1, int y1, int x2, int y2);

  RasterSurface& Surface;
  std::vector<std::uint32_t> PaletteEntries;
  bool HasPalette = false;
  Rop2 Rop = Rop2::CopyPen;
  BackgroundMode BkMode_ = BackgroundMode::Opaque;
  ColorRef BkColor{0xFFFFFF};
  RasterPen Pen;
  RasterBrush Brush;
  std::optional<RasterRect> Clip;
  int CurrentX = 0, CurrentY = 0;
};

}  // namespace kanvo::core
