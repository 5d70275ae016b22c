// Lines and pen styles: a fan of lines, the pen's dash styles and its own
// 16-bit patterns, thick pens, circles and arcs, and lines drawn in xor that
// cancel where they cross. A key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <utility>

#include "picture.h"

using namespace kanvo;

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo lines");
  if (!IsGraphicsOpen()) return 1;

  // A fan: every line starts at the pen's corner and ends on the box's edges.
  SetPenColor(NamedColor[ColorGold]);
  for (std::int16_t i = 0; i <= 200; i += 20) {
    MovePen(20, 20);
    DrawLineTo(220, static_cast<std::int16_t>(20 + i));
    MovePen(20, 20);
    DrawLineTo(static_cast<std::int16_t>(20 + i), 220);
  }

  // The dash styles, then patterns of our own: bit 0 is the first pixel.
  const std::uint16_t styles[] = {PenSolid, PenDotted, PenDashDot, PenDashed, PenDashDotDot};
  std::int16_t y = 30;
  SetPenColor(NamedColor[ColorWhite]);
  for (std::uint16_t style : styles) {
    SetPenStyle(style, 0, 1);
    MovePen(260, y);
    DrawLineTo(600, y);
    y += 20;
  }
  SetPenColor(NamedColor[ColorLightGreen]);
  for (std::uint16_t pattern : {0xF0F0, 0xFF18, 0x5555}) {
    SetPenStyle(PenPattern, pattern, 1);
    MovePen(260, y);
    DrawLineTo(600, y);
    y += 20;
  }

  // Thick pens: the thickness is the third argument.
  SetPenColor(NamedColor[ColorRed]);
  for (std::uint16_t thickness = 1; thickness <= 9; thickness += 2) {
    SetPenStyle(PenSolid, 0, thickness);
    const auto x = static_cast<std::int16_t>(260 + 30 * thickness);
    MovePen(x, 220);
    DrawLineTo(static_cast<std::int16_t>(x + 60), 300);
  }

  // Circles and arcs with a solid pen of one pixel: arcs run counterclockwise
  // from the first angle to the second, 0 degrees pointing right.
  SetPenStyle(PenSolid, 0, 1);
  SetPenColor(NamedColor[ColorBlue]);
  for (std::uint16_t r = 10; r <= 90; r += 20) DrawCircle(120, 360, r);
  SetPenColor(NamedColor[ColorGreen]);
  DrawArc(120, 360, 0, 90, 100, 100);
  DrawArc(120, 360, 180, 270, 100, 100);
  DrawArc(120, 360, 200, 340, 110, 40);  // two radii: part of an ellipse

  // Xor: drawing a pixel twice restores it, so where the star's lines cross
  // themselves or the box below, they show as gaps.
  SetBrushStyle(BrushSolid, NamedColor[ColorBlue]);
  FillBox(400, 340, 560, 420);
  SetRasterMode(RasterXor);
  SetPenColor(NamedColor[ColorWhite]);
  MovePen(480, 320);
  for (auto [x, yy] : {std::pair{530, 460}, {410, 370}, {550, 370}, {430, 460}, {480, 320}})
    DrawLineTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(yy));
  SetRasterMode(RasterCopy);

  // scripts/pictures saves the page here for docs/images; otherwise a key
  // (or the close button) ends the program.
  if (!example::PictureTaken(0)) WaitKey();
  StopGraphics();
  return 0;
}
