// Brushes, hatches and patterns: FillBox with every brush style, two 8 x 8
// patterns of our own, and a hatch over a transparent and over an opaque
// background. A key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <array>

#include "picture.h"

using namespace kanvo;

namespace {

constexpr std::int16_t Width = 140, Height = 120, Gap = 16;

// Fills box number n (four to a row) with the current brush and frames it.
void Box(int n) {
  const auto x = static_cast<std::int16_t>(Gap + (n % 4) * (Width + Gap));
  const auto y = static_cast<std::int16_t>(Gap + (n / 4) * (Height + Gap));
  FillBox(x, y, static_cast<std::int16_t>(x + Width), static_cast<std::int16_t>(y + Height));
  SetPenColor(NamedColor[ColorWhite]);
  MovePen(x, y);
  DrawLineTo(static_cast<std::int16_t>(x + Width), y);
  DrawLineTo(static_cast<std::int16_t>(x + Width), static_cast<std::int16_t>(y + Height));
  DrawLineTo(x, static_cast<std::int16_t>(y + Height));
  DrawLineTo(x, y);
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo brushes");
  if (!IsGraphicsOpen()) return 1;

  // BrushBackground fills with the background colour, the others with the
  // brush's own colour; hatches leave the gaps between their lines alone.
  SetBackColor(NamedColor[ColorBlue]);
  const std::uint16_t styles[] = {BrushBackground,      BrushSolid,        BrushHorizontal,
                                  BrushVertical,        BrushCross,        BrushBackDiagonal,
                                  BrushForwardDiagonal, BrushDiagonalCross};
  int n = 0;
  for (std::uint16_t style : styles) {
    SetBrushStyle(style, NamedColor[ColorGold]);
    Box(n++);
  }

  // Patterns: row 0 first, the high bit leftmost; set bits take the colour,
  // clear bits the background colour of this moment.
  const std::array<std::uint8_t, 8> bricks = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
  SetBackColor(NamedColor[ColorRed]);
  SetBrushBits(bricks, NamedColor[ColorWhite]);
  Box(n++);
  const std::array<std::uint8_t, 8> checks = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
  SetBackColor(NamedColor[ColorBlack]);
  SetBrushBits(checks, NamedColor[ColorLightGreen]);
  Box(n++);

  // A hollow brush fills nothing: only the frame shows.
  SetBrushStyle(BrushHollow, NamedColor[ColorGold]);
  Box(n++);

  // The same hatch over gold, transparent on the left half and over an
  // opaque blue background (RasterOpaque) on the right half.
  SetBrushStyle(BrushSolid, NamedColor[ColorGold]);
  Box(n);
  const std::int16_t x = Gap + 3 * (Width + Gap), y = Gap + 2 * (Height + Gap);
  SetBrushStyle(BrushDiagonalCross, NamedColor[ColorRed]);
  FillBox(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1),
          static_cast<std::int16_t>(x + Width / 2), static_cast<std::int16_t>(y + Height - 1));
  SetBackColor(NamedColor[ColorBlue]);
  SetRasterMode(RasterCopy + RasterOpaque);
  FillBox(static_cast<std::int16_t>(x + Width / 2 + 1), static_cast<std::int16_t>(y + 1),
          static_cast<std::int16_t>(x + Width - 1), static_cast<std::int16_t>(y + Height - 1));
  SetRasterMode(RasterCopy);

  // scripts/pictures saves the page here for docs/images; otherwise a key
  // (or the close button) ends the program.
  if (!example::PictureTaken(0)) WaitKey();
  StopGraphics();
  return 0;
}
