// Text, fonts and anchors: the first program's house with captions in the
// ways WriteText can write them: faces and styles, sizes, directions, anchors,
// gaps between characters and an opaque background. A key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <utility>

#include "picture.h"

using namespace kanvo;

namespace {

void Write(std::int16_t x, std::int16_t y, std::string_view text) {
  MovePen(x, y);
  WriteText(text);
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo text");
  if (!IsGraphicsOpen()) return 1;

  // the house of examples/hello.cpp
  SetPenColor(NamedColor[ColorRed]);
  MovePen(220, 240);
  for (auto [x, y] : {std::pair{320, 140}, {420, 240}, {420, 400}, {220, 400}, {220, 240}})
    DrawLineTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  SetBrushStyle(BrushCross, NamedColor[ColorGold]);
  FloodArea(320, 300, NamedColor[ColorRed]);
  SetPenStyle(PenPattern, 0xF0F0, 1);
  MovePen(100, 420);
  DrawLineTo(540, 420);
  SetBrushStyle(BrushSolid, NamedColor[ColorBlue]);
  FillBox(520, 40, 580, 100);

  // the caption, centred over the house
  SetPenColor(NamedColor[ColorWhite]);
  SelectFont(FontArial, 0, 28);
  SetTextAnchor(TextCenter, TextTop);
  Write(320, 60, "Hello kanvo");

  // a label on the opaque background of the box's colour, anchored right
  SetRasterMode(RasterCopy + RasterOpaque);
  SetBackColor(NamedColor[ColorBlue]);
  SelectFont(FontCourier | FontBold, 0, 16);
  SetTextAnchor(TextRight, TextBaseline);
  Write(580, 120, " WriteText ");
  SetRasterMode(RasterCopy);

  // up the left wall, and down the right one
  SetPenColor(NamedColor[ColorLightGreen]);
  SelectFont(FontTimes | FontItalic, 90, 22);
  SetTextAnchor(TextCenter, TextBottom);
  Write(214, 320, "direction 90");
  SelectFont(FontTimes | FontItalic, 270, 22);
  Write(426, 320, "direction 270");

  // a line of styles, one after the other from the pen's position
  SetPenColor(NamedColor[ColorWhite]);
  SetTextAnchor(TextLeft, TextBaseline);
  MovePen(100, 455);
  SelectFont(FontArial, 0, 20);
  WriteText("plain, ");
  SelectFont(FontArial | FontBold, 0, 20);
  WriteText("bold, ");
  SelectFont(FontArial | FontUnderline, 0, 20);
  WriteText("underlined");
  SelectFont(FontArial, 0, 20);
  WriteText(" and ");
  SetTextGaps(4, 0, 0, 0);
  WriteText("spaced");

  // scripts/pictures saves the page here for docs/images; otherwise a key
  // (or the close button) ends the program.
  if (!example::PictureTaken(0)) WaitKey();
  StopGraphics();
  return 0;
}
