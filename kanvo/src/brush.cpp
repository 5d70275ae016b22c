// Brushes, shapes and fills.
#include <iterator>

#include "kanvo/core/arc.h"
#include "kanvo/core/win32_numbers.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace {

using core::BrushStyle, core::HatchStyle;

struct BrushEntry {
  BrushStyle Kind;
  HatchStyle Hatch;
};

// Brush styles 0 to 9. Style 0 takes the background colour, style 8 the
// pattern of SetBrushBits. A brush that is not hatched has no hatch.
constexpr HatchStyle NoHatch = HatchStyle::Horizontal;
constexpr BrushEntry BrushTable[] = {
    {BrushStyle::Solid, NoHatch},                         // BrushBackground
    {BrushStyle::Solid, NoHatch},                         // BrushSolid
    {BrushStyle::Hatched, HatchStyle::Horizontal},        // BrushHorizontal
    {BrushStyle::Hatched, HatchStyle::Vertical},          // BrushVertical
    {BrushStyle::Hatched, HatchStyle::Cross},             // BrushCross
    {BrushStyle::Hatched, HatchStyle::BackwardDiagonal},  // BrushBackDiagonal
    {BrushStyle::Hatched, HatchStyle::ForwardDiagonal},   // BrushForwardDiagonal
    {BrushStyle::Hatched, HatchStyle::DiagonalCross},     // BrushDiagonalCross
    {BrushStyle::Pattern, NoHatch},                       // BrushPattern
    {BrushStyle::Hollow, NoHatch},                        // BrushHollow: paints nothing
};
static_assert(std::size(BrushTable) == 10);

}  // namespace

void SetBrushStyle(std::uint16_t style, ColorValue color) {
  if (!BeginOperation()) return;
  if (style >= std::size(BrushTable)) {
    SetStatus(StatusBadArgument);
    return;
  }
  const ColorValue brushColor = style == BrushBackground ? Graphics.Pen.BackColor : color;
  Graphics.Brush.Style = style;
  Graphics.Brush.Color = brushColor;
  device::SelectBrush(BrushTable[style].Kind, BrushTable[style].Hatch, MapColor(brushColor));
}

void SetBrushBits(std::array<std::uint8_t, 8> pattern, ColorValue color) {
  if (!BeginOperation()) return;
  device::MakeBrushPattern(pattern, MapColor(color), MapColor(Graphics.Pen.BackColor));
  SetBrushStyle(BrushPattern, color);
}

void DrawArc(std::int16_t x, std::int16_t y, std::uint16_t startAngle, std::uint16_t endAngle,
             std::uint16_t xRadius, std::uint16_t yRadius) {
  if (!BeginOperation()) return;
  const int cx = DeviceX(x), cy = DeviceY(y);
  const auto& pen = Graphics.Pen;
  const core::ArcGeometry arc =
      core::ComputeArc(startAngle, endAngle, xRadius, yRadius, pen.AspectX, pen.AspectY,
                       pen.AspectX == 10000 && pen.AspectY == 10000);
  // The box's right and bottom edges are exclusive: the figure spans
  // cx - XRadius to cx + XRadius inclusive.
  device::Arc(cx - arc.XRadius, cy - arc.YRadius, cx + arc.XRadius + 1, cy + arc.YRadius + 1,
              cx + arc.StartX, cy - arc.StartY, cx + arc.EndX, cy - arc.EndY);
}

void DrawCircle(std::int16_t x, std::int16_t y, std::uint16_t radius) {
  DrawArc(x, y, 0, 360, radius, radius);
}

void FillBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!BeginOperation()) return;
  if (x1 > x2 || y1 > y2) {
    SetStatus(StatusBadArgument);
    return;
  }
  device::FillBox(DeviceX(x1), DeviceY(y1), DeviceX(x2), DeviceY(y2));
}

void FloodArea(std::int16_t x, std::int16_t y, ColorValue border) {
  if (!BeginOperation()) return;
  device::FloodFill(DeviceX(x), DeviceY(y), MapColor(border));
}

void ClearView() {
  MovePen(0, 0);
  if (LastStatus() != StatusOk) return;
  const std::uint16_t savedStyle = Graphics.Brush.Style;
  const ColorValue savedColor = Graphics.Brush.Color;
  SetBrushStyle(BrushSolid, Graphics.Pen.BackColor);
  // The view's corners themselves: its width can exceed what a 16-bit view
  // coordinate holds (a view from -1 to 32767 is 32769 pixels wide).
  const ViewRectangle& view = Graphics.Pen.View;
  device::FillBox(view.X1, view.Y1, view.X2, view.Y2);
  SetBrushStyle(savedStyle, savedColor);
}

void ClearPage() {
  const ViewRectangle saved = Graphics.Pen.View;
  SetView(0, 0, WindowMaxX(), WindowMaxY(), false);
  ClearView();
  SetView(saved.X1, saved.Y1, saved.X2, saved.Y2, saved.Clip);
}

}  // namespace kanvo
