// Keyboard input: the arrow keys move a box, the other keys type a line of
// text (Backspace takes a character back). Esc or the close button ends it.
// The program sleeps in WaitKey until a key comes, and draws only then.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <string>

using namespace kanvo;

namespace {

constexpr std::int16_t Step = 20, Size = 40, TextTopY = 400;

struct Scene {
  std::int16_t X = 300, Y = 160;  // the box's top-left corner
  std::string Typed;
};

// Draws the scene on the hidden page and shows it: returns the page now shown.
std::int16_t Show(const Scene& scene, std::int16_t shown) {
  const std::int16_t hidden = shown == 0 ? 1 : 0;
  SetDrawPage(hidden);
  ClearPage();
  SetBrushStyle(BrushSolid, NamedColor[ColorGold]);
  FillBox(scene.X, scene.Y, static_cast<std::int16_t>(scene.X + Size),
          static_cast<std::int16_t>(scene.Y + Size));

  SetPenColor(NamedColor[ColorBlue]);  // the line the text sits on
  MovePen(20, TextTopY - 8);
  DrawLineTo(620, TextTopY - 8);
  SetPenColor(NamedColor[ColorWhite]);
  SelectFont(FontCourier, 0, 24);
  SetTextAnchor(TextLeft, TextTop);
  MovePen(20, TextTopY);
  WriteText(scene.Typed + "_");  // left-anchored text moves the pen to its end
  SetShowPage(hidden);
  return hidden;
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo keyboard");
  if (!IsGraphicsOpen()) return 1;

  Scene scene;
  std::int16_t shown = Show(scene, 0);
  for (;;) {
    const std::uint8_t key = WaitKey();
    if (key == ExtendedPrefix) {  // a special key: its code follows
      const std::uint8_t code = WaitKey();
      if (code == CloseKeyCode) break;  // the close button, or Alt+F4
      if (code == KeyLeft && scene.X >= Step) scene.X -= Step;
      if (code == KeyRight && scene.X + Size + Step <= WindowMaxX()) scene.X += Step;
      if (code == KeyUp && scene.Y >= Step) scene.Y -= Step;
      if (code == KeyDown && scene.Y + Size + Step < TextTopY - 8) scene.Y += Step;
    } else if (key == KeyEscape) {
      break;
    } else if (key == KeyBackspace) {
      if (!scene.Typed.empty()) scene.Typed.pop_back();
    } else if (key >= ' ' && scene.Typed.size() < 40) {
      scene.Typed += static_cast<char>(key);
    }
    shown = Show(scene, shown);
  }
  StopGraphics();
  return 0;
}
