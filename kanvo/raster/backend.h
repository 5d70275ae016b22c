// The window backends of the raster device: what it asks of a window system,
// and what a backend tells it back. The raster device draws the pages
// itself; a backend only opens a window of a size, shows a page converted
// into its pixels, turns its input into the window messages the hooks take,
// tells the screen's size and makes the window's OpenGL context.
//
// A backend is a record of plain functions (Backend below), chosen when the
// first window opens: the environment variable KANVO_BACKEND names one
// (Backends() lists them), the first of the list otherwise. Each backend
// lives in a folder of its own under kanvo/backends/ and includes no other
// backend; the raster device includes none of them, only this file. The
// headless backend (kanvo/backends/headless/) is the smallest complete one and
// the template for a new one.
//
// Threads. The window thread (kanvo/raster/window_thread.cpp) calls
// OpenWindow, ShowWindow, CloseWindow, WaitEvents, Present and the OpenGL
// context's making and deleting; the program's thread calls ReadScreen,
// MakeGLCurrent and SwapGLBuffers; any thread calls Wake. A backend
// delivers input only from within WaitEvents (or ShowWindow), so every
// input call below runs on the window thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kanvo/core/key_translate.h"

namespace kanvo::raster {

// A window to open: its client area's place on the screen and size, and
// whether it has a frame and caption (false: a pop-up without either).
struct WindowRequest {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Framed = true;
  const char* Title = "";  // 8-bit text of code page 1252
};

// How a presented pixel is laid out in its 32-bit word: 0x00RRGGBB (a
// desktop surface's), or the bytes R, G, B and 255 in that order (a
// browser canvas's image data).
enum class PixelLayout { Xrgb32, Rgba8 };

// Where a page is presented: rows of 32-bit words in the layout given,
// PitchBytes apart, as many as the page has. No pixels: nothing is to be
// shown.
struct PresentTarget {
  std::uint32_t* Pixels = nullptr;
  std::size_t PitchBytes = 0;
  PixelLayout Layout = PixelLayout::Xrgb32;
};

struct Backend {
  const char* Name;

  // The screen's size in pixels; false, with FailureReason set, when there
  // is no screen to open a window on.
  bool (*ReadScreen)(int& width, int& height);

  // Opens the window, hidden; false, with FailureReason set, when it cannot.
  // The request's client size is positive. clientWidth and clientHeight
  // receive the client size it got.
  bool (*OpenWindow)(const WindowRequest& request, int& clientWidth, int& clientHeight);
  // Shows the window and waits, a bounded time, until it is on the screen.
  void (*ShowWindow)();
  // Destroys the window and everything made for it.
  void (*CloseWindow)();

  // Waits at most timeoutMilliseconds for the window's events and hands them
  // on through the input calls below; returns early once Wake is called.
  void (*WaitEvents)(int timeoutMilliseconds);
  // Makes the window thread's WaitEvents return soon. Callable from any
  // thread at any time, with or without a window: it never blocks and never
  // reaches a window or a display.
  void (*Wake)();

  // The pixels a page of this size is presented into, then their showing.
  // BeginPresent is called without Graphics.Lock, the page converted into
  // the target under it, EndPresent called without it again.
  PresentTarget (*BeginPresent)(int width, int height);
  void (*EndPresent)();

  // The window's OpenGL context: made and deleted on the window thread,
  // then current (or not) on the program's thread, which swaps its buffers.
  bool (*CreateGLContext)();
  void (*DeleteGLContext)();
  void (*MakeGLCurrent)(bool current);
  void (*SwapGLBuffers)();

  // The program waits for a key while none is queued. A backend that no
  // user can type into answers as a user closing the window would;
  // null for the others.
  void (*WaitingForKey)();

  // Queues input a program injects (kanvo/headless.h) as the window's own:
  // a key or mouse message, MessageKeyUp for a key's release. Any thread.
  // False when no window is open; null for backends that take real input
  // only.
  bool (*Inject)(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
};

// The backends built into this library, the default first.
std::span<const Backend* const> Backends();

// ---- What a backend tells the window thread (window thread only) ----------
// A key or mouse message for the input hooks, with its two parameters.
void DeliverMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// The user asks to close the window (its close button, or the system).
void RequestClose();
// The window lost what it showed (exposed, resized): present the whole page.
void RepaintWhole();
// A key (its virtual key; the modifiers' left and right keys told apart as
// 0xA0 to 0xA5) went down or up; ReleaseKeys: the window lost the keyboard.
void SetKeyHeld(int virtualKey, bool held);
void ReleaseKeys();
// The modifier keys the next key messages are read with.
void SetModifiers(const core::Modifiers& modifiers);
// The mouse buttons now held, as the mouse flags of win32_numbers.h.
void SetMouseButtons(std::uint32_t flags);

}  // namespace kanvo::raster
