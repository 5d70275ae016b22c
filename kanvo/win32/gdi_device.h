// The GDI device's own record: the window, its thread and every GDI and WGL
// object made for it. Internal to the library; tests include it to look
// inside.
#pragma once

#include <windows.h>

#include <atomic>
#include <type_traits>

namespace kanvo {

struct GdiDeviceState {
  std::atomic<HWND> WindowHandle{nullptr};
  HANDLE ThreadHandle = nullptr;

  // The window's own context, and memory contexts for the drawn page and for
  // building the pattern brush's bitmap.
  HDC WindowDC = nullptr;
  HDC PageDC = nullptr;
  HDC PatternDC = nullptr;
  HBITMAP Pages[4] = {};

  // The stock objects the contexts came with, put back before the contexts
  // go, and the objects made here.
  HPALETTE SavedPalette = nullptr;
  HPEN SavedPen = nullptr;
  HBRUSH SavedBrush = nullptr;
  HFONT SavedFont = nullptr;
  HBITMAP SavedBitmap = nullptr;
  HPALETTE CurrentPalette = nullptr;
  HPEN CurrentPen = nullptr;
  HBRUSH CurrentBrush = nullptr;
  HFONT CurrentFont = nullptr;
  HBITMAP PatternBitmap = nullptr;
  HRGN ClipRegion = nullptr;

  HGLRC WindowGLContext = nullptr;
  HGLRC PageGLContext = nullptr;
};
static_assert(std::is_trivially_destructible_v<GdiDeviceState>);

extern GdiDeviceState Gdi;

// The window procedure of the window class.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kanvo
