// Shared fixtures of the Win32 tests.
#pragma once

#include <windows.h>

#include <doctest/doctest.h>

#include <cstdint>
#include <mutex>

#include "kanvo/graphics.h"
#include "kanvo/src/state.h"
#include "kanvo/win32/gdi_device.h"

namespace test {

// The colours the tests draw with, as 0xBBGGRR.
namespace colors {
inline constexpr COLORREF Black = RGB(0, 0, 0);
inline constexpr COLORREF White = RGB(255, 255, 255);
inline constexpr COLORREF Red = RGB(255, 0, 0);
inline constexpr COLORREF Green = RGB(0, 255, 0);
inline constexpr COLORREF Blue = RGB(0, 0, 255);
}  // namespace colors

// The logical object (LOGBRUSH, LOGFONTA, LOGPEN) of the one of a kind
// (OBJ_BRUSH, OBJ_FONT, OBJ_PEN) selected into a context.
template <class Logical>
Logical SelectedObject(HDC dc, UINT kind) {
  Logical logical{};
  std::lock_guard lock(kanvo::Graphics.Lock);
  GetObjectA(GetCurrentObject(dc, kind), sizeof logical, &logical);
  return logical;
}

// A pixel whatever the clipping region: GetPixel may report a pixel outside
// it as CLR_INVALID (Wine does so on a window with an OpenGL pixel format).
inline COLORREF UnclippedPixel(HDC dc, int x, int y) {
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  const bool clipped = GetClipRgn(dc, clip) == 1;
  if (clipped) SelectClipRgn(dc, nullptr);
  const COLORREF color = GetPixel(dc, x, y);
  if (clipped) SelectClipRgn(dc, clip);
  DeleteObject(clip);
  return color;
}

// Pixels as 0xBBGGRR, read under the lock: the window thread paints into the
// window's context, and its BeginPaint changes that context's visible region.
inline COLORREF WindowPixel(int x, int y) {
  std::lock_guard lock(kanvo::Graphics.Lock);
  return UnclippedPixel(kanvo::Gdi.WindowDC, x, y);
}
inline COLORREF PagePixel(int x, int y) {
  std::lock_guard lock(kanvo::Graphics.Lock);
  return UnclippedPixel(kanvo::Gdi.PageDC, x, y);
}

// The palette index of a pixel of the DrawPage, from the DIB section's own
// bits (rows bottom-up, the leftmost pixel in the high bits).
inline int PageIndex(int x, int y) {
  std::lock_guard lock(kanvo::Graphics.Lock);
  GdiFlush();
  DIBSECTION dib{};
  REQUIRE(GetObjectA(kanvo::Gdi.Pages[kanvo::Graphics.Pages.Draw.load()], sizeof dib, &dib) ==
          sizeof dib);
  const BITMAP& bm = dib.dsBm;
  const int stride = (bm.bmWidth * bm.bmBitsPixel + 31) / 32 * 4;
  const auto* row = static_cast<const std::uint8_t*>(bm.bmBits) + (bm.bmHeight - 1 - y) * stride;
  switch (bm.bmBitsPixel) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
    default: return row[x];
  }
}

// The library keeps its colour table as RGBQUAD words (blue in the low
// byte); these convert between the two forms.
inline std::uint32_t TableEntry(RGBQUAD q) {
  return q.rgbBlue | q.rgbGreen << 8 | q.rgbRed << 16 | std::uint32_t{q.rgbReserved} << 24;
}
inline RGBQUAD TableQuad(std::uint32_t entry) {
  return RGBQUAD{static_cast<BYTE>(entry), static_cast<BYTE>(entry >> 8),
                 static_cast<BYTE>(entry >> 16), static_cast<BYTE>(entry >> 24)};
}

// Lets the window thread paint what is pending.
inline void Repaint(HWND window) { UpdateWindow(window); }

// Waits until the paints that showing the window caused have been handled, so
// that a test sees only the repaints it causes itself.
inline void Settle(HWND window) {
  for (int i = 0; i < 5; ++i) {
    UpdateWindow(window);
    Sleep(20);
  }
}

// Opens a window for one test case and closes it again, whatever the test did.
struct OpenWindow {
  explicit OpenWindow(std::int16_t driver = 9, std::int16_t mode = 4,
                      std::string_view title = "kanvo test") {
    std::int16_t d = driver, m = mode;
    kanvo::StartGraphics(d, m, title);
    REQUIRE(kanvo::IsGraphicsOpen());
    Settle(Window());
  }
  ~OpenWindow() {
    if (kanvo::IsGraphicsOpen()) kanvo::StopGraphics();
  }
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;

  HWND Window() const { return kanvo::Gdi.WindowHandle.load(); }
};

}  // namespace test
