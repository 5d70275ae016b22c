// A first kanvo program: pens, brushes, a flood fill and a caption, then a
// key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <cstdio>
#include <utility>

using namespace kanvo;

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "Hello kanvo");
  if (!IsGraphicsOpen()) {  // no window: say why
    std::fprintf(stderr, "hello: cannot open a window: %s\n", FailureReason());
    return 1;
  }

  SetPenColor(NamedColor[ColorRed]);  // the outline of a house
  MovePen(220, 240);
  for (auto [x, y] : {std::pair{320, 140}, {420, 240}, {420, 400}, {220, 400}, {220, 240}})
    DrawLineTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  SetBrushStyle(BrushCross, NamedColor[ColorGold]);  // hatched inside
  FloodArea(320, 300, NamedColor[ColorRed]);
  SetPenStyle(PenPattern, 0xF0F0, 1);  // a dashed line under it
  MovePen(100, 420);
  DrawLineTo(540, 420);
  SetBrushStyle(BrushSolid, NamedColor[ColorBlue]);  // a box
  FillBox(520, 40, 580, 100);
  SetPenColor(NamedColor[ColorWhite]);  // a caption, centred over the house
  SelectFont(FontArial, 0, 28);         // Arial, 28 pixels high
  SetTextAnchor(TextCenter, TextTop);
  MovePen(320, 60);
  WriteText("Hello kanvo");

  WaitKey();
  StopGraphics();
  return 0;
}
