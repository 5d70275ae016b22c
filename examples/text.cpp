// The README's picture of text: the first program's house with captions in
// the ways WriteText can write them, saved with SavePage as a PNG file.
//
//     text_picture [FILE]        (default: text.png)
#include <kanvo/graphics.h>

#include <utility>

using namespace kanvo;

namespace {

constexpr std::uint16_t Arial = 3, Times = 2, Courier = 0;
constexpr std::uint16_t Bold = 0x10, Underlined = 0x100, Italic = 0x1000;

void Write(std::int16_t x, std::int16_t y, std::string_view text) {
  MovePen(x, y);
  WriteText(text);
}

}  // namespace

int main(int argc, char** argv) {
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
  SelectFont(Arial, 0, 28);
  SetTextAnchor(TextCenter, TextTop);
  Write(320, 60, "Hello kanvo");

  // a label on the opaque background of the box's colour, anchored right
  SetRasterMode(RasterCopy + RasterOpaque);
  SetBackColor(NamedColor[ColorBlue]);
  SelectFont(Courier | Bold, 0, 16);
  SetTextAnchor(TextRight, TextBaseline);
  Write(580, 120, " WriteText ");
  SetRasterMode(RasterCopy);

  // up the left wall, and down the right one
  SetPenColor(NamedColor[ColorLightGreen]);
  SelectFont(Times | Italic, 90, 22);
  SetTextAnchor(TextCenter, TextBottom);
  Write(214, 320, "direction 90");
  SelectFont(Times | Italic, 270, 22);
  Write(426, 320, "direction 270");

  // a line of styles, one after the other from the pen's position
  SetPenColor(NamedColor[ColorWhite]);
  SetTextAnchor(TextLeft, TextBaseline);
  MovePen(100, 455);
  SelectFont(Arial, 0, 20);
  WriteText("plain, ");
  SelectFont(Arial | Bold, 0, 20);
  WriteText("bold, ");
  SelectFont(Arial | Underlined, 0, 20);
  WriteText("underlined");
  SelectFont(Arial, 0, 20);
  WriteText(" and ");
  SetTextGaps(4, 0, 0, 0);
  WriteText("spaced");

  SavePage(0, argc > 1 ? argv[1] : "text.png");
  const bool saved = LastStatus() == StatusOk;
  StopGraphics();
  return saved ? 0 : 1;
}
