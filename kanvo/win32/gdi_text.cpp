// The GDI device's text: TextOutA on the window's and the page's context,
// GetTextExtentPoint32A for the size.
//
// What GDI does with the contexts' settings, as observed under Wine 8 with
// the Liberation faces:
// - The alignment's update flag moves the current position by the text's
//   advance: to its end for left alignment, to its start for right alignment,
//   not at all for centred text; along the text's direction (upward at 90
//   degrees). The vertical anchor does not change where it ends.
// - The character extra follows every character, the last one included, in
//   the drawn text and in the measured size alike.
// - The break extra goes to the font's break character. Wine reports '!' (33)
//   as the break character of the Liberation faces, so under Wine the extra
//   lands after each '!', not after spaces, again in both the drawing and
//   the size.
// - Text ignores the raster operation: its pixels are always copied. On a
//   32-bit page the edges are anti-aliased (15 shades between the background
//   and the text colour); on palette pages every pixel is the text colour's
//   index or left alone.
// GDI's font mapper gives every request a face, so text always has one.
#include <mutex>

#include "kanvo/src/device.h"
#include "kanvo/src/state.h"
#include "kanvo/win32/gdi_device.h"
#include "kanvo/win32/gdi_draw.h"

namespace kanvo::device {

bool WriteText(int x, int y, const char* text, int length, int& endX, int& endY) {
  const bool onWindow = Graphics.Pages.DrawToWindow.load();
  POINT end{x, y};
  // The page's context is the last one drawn on, so its position is the one
  // kept.
  DrawOnBoth([&](HDC dc) {
    MoveToEx(dc, x, y, nullptr);
    TextOutA(dc, x, y, text, length);
    GetCurrentPositionEx(dc, &end);
  });
  // Both contexts share the pen position, as after a line.
  if (!onWindow) {
    std::lock_guard lock(Graphics.Lock);
    if (Gdi.WindowDC != nullptr) MoveToEx(Gdi.WindowDC, end.x, end.y, nullptr);
  }
  endX = end.x;
  endY = end.y;
  return true;
}

bool MeasureText(const char* text, int length, int& width, int& height) {
  SIZE size{};
  {
    std::lock_guard lock(Graphics.Lock);
    if (Gdi.PageDC != nullptr) GetTextExtentPoint32A(Gdi.PageDC, text, length, &size);
  }
  width = size.cx;
  height = size.cy;
  return true;
}

}  // namespace kanvo::device
