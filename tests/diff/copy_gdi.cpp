// The Win32 build's copy of the draw page as the window's paint makes it: a
// BitBlt from the page's context, here into a 32-bit bitmap.
#include <mutex>

#include "kanvo/src/state.h"
#include "kanvo/win32/gdi_device.h"
#include "player.h"

namespace kanvo::diff {

std::vector<std::uint8_t> CopyDrawPage() {
  std::lock_guard lock(Graphics.Lock);
  const int width = Graphics.Window.MaxX.load() + 1, height = Graphics.Window.MaxY.load() + 1;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ saved = SelectObject(dc, target);
  BitBlt(dc, 0, 0, width, height, Gdi.PageDC, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* bytes = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> copy(bytes, bytes + 4 * static_cast<std::size_t>(width) * height);
  // The screen shows a pixel's colour; the word's fourth byte is no part of it.
  for (std::size_t i = 3; i < copy.size(); i += 4) copy[i] = 0;
  SelectObject(dc, saved);
  DeleteDC(dc);
  DeleteObject(target);
  return copy;
}

}  // namespace kanvo::diff
