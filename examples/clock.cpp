// An analogue clock of the local time: a dial with ticks and numbers, three
// hands drawn with pens of their own thickness, redrawn on a hidden page
// whenever the second changes. A key ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>

#include "picture.h"

using namespace kanvo;

namespace {

constexpr auto PollTime = std::chrono::milliseconds(50);
constexpr double Pi = 3.14159265358979323846;
constexpr std::int16_t CentreX = 320, CentreY = 240, Radius = 200;

// The point at `length` pixels from the centre towards the dial position
// `sixtieths` (0 is twelve o'clock, 15 three o'clock).
std::int16_t AtX(double sixtieths, double length) {
  return static_cast<std::int16_t>(std::lround(CentreX + length * std::sin(sixtieths * Pi / 30)));
}
std::int16_t AtY(double sixtieths, double length) {
  return static_cast<std::int16_t>(std::lround(CentreY - length * std::cos(sixtieths * Pi / 30)));
}

void Hand(double sixtieths, double length, std::uint16_t thickness, ColorValue color) {
  SetPenColor(color);
  SetPenStyle(PenSolid, 0, thickness);
  MovePen(CentreX, CentreY);
  DrawLineTo(AtX(sixtieths, length), AtY(sixtieths, length));
}

void DrawClock(const std::tm& now) {
  SetPenColor(NamedColor[ColorBlue]);
  SetPenStyle(PenSolid, 0, 5);
  DrawCircle(CentreX, CentreY, Radius);
  for (int tick = 0; tick < 60; ++tick) {
    const bool hour = tick % 5 == 0;
    SetPenStyle(PenSolid, 0, hour ? 3 : 1);
    MovePen(AtX(tick, Radius - 12), AtY(tick, Radius - 12));
    DrawLineTo(AtX(tick, Radius - (hour ? 30 : 20)), AtY(tick, Radius - (hour ? 30 : 20)));
  }

  // The numbers, centred on their places: the anchor puts the middle of the
  // text at the pen, and half its height lifts it to the middle.
  SetPenColor(NamedColor[ColorWhite]);
  SelectFont(FontArial | FontBold, 0, 26);
  SetTextAnchor(TextCenter, TextTop);
  for (int hour = 1; hour <= 12; ++hour) {
    const std::string number = std::to_string(hour);
    MovePen(AtX(hour * 5, Radius - 60),
            static_cast<std::int16_t>(AtY(hour * 5, Radius - 60) - TextHeight(number) / 2));
    WriteText(number);
  }

  const double seconds = now.tm_sec, minutes = now.tm_min + seconds / 60;
  Hand((now.tm_hour % 12 + minutes / 60) * 5, Radius * 0.5, 9, NamedColor[ColorGold]);
  Hand(minutes, Radius * 0.75, 5, NamedColor[ColorGold]);
  SetPenStyle(PenSolid, 0, 1);  // a red disc over the hands' ends
  SetPenColor(NamedColor[ColorRed]);
  DrawCircle(CentreX, CentreY, 6);
  SetBrushStyle(BrushSolid, NamedColor[ColorRed]);
  FloodArea(CentreX, CentreY, NamedColor[ColorRed]);
  Hand(seconds, Radius * 0.8, 1, NamedColor[ColorRed]);
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo clock");
  if (!IsGraphicsOpen()) return 1;

  std::int16_t shown = 0;
  std::time_t drawn = 0;
  while (!KeyAvailable() && !CloseRequested()) {
    const std::time_t now = std::time(nullptr);
    if (now != drawn) {  // a new second: a new frame
      drawn = now;
      const std::int16_t hidden = shown == 0 ? 1 : 0;
      SetDrawPage(hidden);
      ClearPage();
      DrawClock(*std::localtime(&now));
      SetShowPage(hidden);
      shown = hidden;
      if (example::PictureTaken(shown)) break;  // how docs/images gets this picture
    }
    std::this_thread::sleep_for(PollTime);
  }
  StopGraphics();
  return 0;
}
