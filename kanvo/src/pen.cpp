// Pen, view, raster mode, lines and pixels.
#include <array>

#include "kanvo/core/win32_numbers.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace {

// Raster modes 0 to 15, in the library's numbering.
using core::Rop2;
constexpr std::array<Rop2, 16> RasterOperations = {
    Rop2::CopyPen,      // RasterCopy
    Rop2::XorPen,       // RasterXor
    Rop2::MergePen,     // RasterMerge
    Rop2::MaskPen,      // RasterMask
    Rop2::NotCopyPen,   // RasterNotCopy
    Rop2::Not,          // RasterNot
    Rop2::NotXorPen,    // RasterNotXor
    Rop2::NotMergePen,  // RasterNotMerge
    Rop2::NotMaskPen,   // RasterNotMask
    Rop2::MaskNotPen,   // RasterMaskNotPen
    Rop2::MergeNotPen,  // RasterMergeNotPen
    Rop2::MaskPenNot,   // RasterMaskPenNot
    Rop2::MergePenNot,  // RasterMergePenNot
    Rop2::Black,        // RasterBlack
    Rop2::White,        // RasterWhite
    Rop2::Nop,          // RasterNop
};

using core::PenStyle;
constexpr std::array<PenStyle, 7> PenStyles = {
    PenStyle::Solid,       // PenSolid
    PenStyle::Dot,         // PenDotted
    PenStyle::DashDot,     // PenDashDot
    PenStyle::Dash,        // PenDashed
    PenStyle::DashDotDot,  // PenDashDotDot
    PenStyle::Null,        // PenPattern: plotted pixel by pixel from the pattern
    PenStyle::Null,        // PenEndPixel: only the end pixel
};

// The point of a pattern line counted from its start; the bit of the pattern
// for that point decides whether it is plotted. Only the program's thread
// walks lines, so one counter serves.
int PatternStep = 0;

void PlotPatternPoint(int x, int y) {
  if ((Graphics.Pen.Pattern >> PatternStep) & 1) {
    PlotPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), Graphics.Pen.Color);
  }
  PatternStep = (PatternStep + 1) % 16;
}

}  // namespace

core::ColorRef MapColor(ColorValue color) {
  if (!Graphics.Window.PaletteMode.load()) return core::ColorRef{color};
  // Until a palette is applied the mode's own size stands in; a count of 0
  // must never reach the division.
  std::uint32_t count = Graphics.Palette.AppliedCount;
  if (count == 0) count = Graphics.Window.ColorCount;
  if (count == 0) return core::PaletteIndexColor(0);
  return core::PaletteIndexColor(color % count);
}

void SetView(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip) {
  if (!BeginOperation()) return;
  if (x1 > x2 || y1 > y2) {
    SetStatus(StatusBadArgument);
    return;
  }
  Graphics.Pen.View = ViewRectangle{x1, y1, x2, y2, clip};
  MovePen(0, 0);
  device::SetClip(clip, x1, y1, x2, y2);
}

void SetRasterMode(std::int16_t mode) {
  if (!BeginOperation()) return;
  const int low = mode % 16;
  const int high = mode - low;
  if (low < 0 || (high != 0 && high != RasterOpaque)) {
    SetStatus(StatusBadArgument);
    return;
  }
  device::SetRasterOperation(RasterOperations[low], high == RasterOpaque
                                                        ? core::BackgroundMode::Opaque
                                                        : core::BackgroundMode::Transparent);
}

void SetAspectFactors(std::uint16_t xFactor, std::uint16_t yFactor) {
  Graphics.Pen.AspectX = xFactor;
  Graphics.Pen.AspectY = yFactor;
}

void SetBackColor(ColorValue color) {
  if (!BeginOperation()) return;
  Graphics.Pen.BackColor = color;
  device::SetBackColor(MapColor(color));
}

void SetPenColor(ColorValue color) {
  Graphics.Pen.Color = color;
  SetPenStyle(Graphics.Pen.Style, Graphics.Pen.Pattern, Graphics.Pen.Thickness);
  if (LastStatus() != StatusOk) return;
  device::SetTextColor(MapColor(color));
}

void SetPenStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness) {
  if (!BeginOperation()) return;
  if (style >= PenStyles.size()) {
    SetStatus(StatusBadArgument);
    return;
  }
  Graphics.Pen.Style = style;
  Graphics.Pen.Pattern = pattern;
  Graphics.Pen.Thickness = thickness;
  device::SelectPen(PenStyles[style], thickness, MapColor(Graphics.Pen.Color));
}

void MovePen(std::int16_t x, std::int16_t y) {
  if (!BeginOperation()) return;
  Graphics.Pen.X = x;
  Graphics.Pen.Y = y;
  device::MoveTo(DeviceX(x), DeviceY(y));
}

void DrawLineTo(std::int16_t x, std::int16_t y) {
  if (!BeginOperation()) return;
  if (Graphics.Pen.Style == PenPattern) {
    // The walk reports view coordinates, as PlotPixel takes them.
    PatternStep = 0;
    device::WalkLine(Graphics.Pen.X, Graphics.Pen.Y, x, y, PlotPatternPoint);
    MovePen(x, y);
    return;
  }
  // The platform's line stops short of its end; a one-pixel pen adds it.
  const bool endPixel = Graphics.Pen.Thickness == 1;
  device::LineTo(DeviceX(x), DeviceY(y), endPixel, MapColor(Graphics.Pen.Color));
  Graphics.Pen.X = x;
  Graphics.Pen.Y = y;
}

void PlotPixel(std::int16_t x, std::int16_t y, ColorValue color) {
  if (!BeginOperation()) return;
  device::SetPixel(DeviceX(x), DeviceY(y), MapColor(color));
}

}  // namespace kanvo
