// The graphics module's state, in one record, and the routines its files
// share. Portable: the platform's handles live in the device's own record.
// Internal to the library; tests include it to look inside.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "kanvo/core/win32_numbers.h"
#include "kanvo/graphics.h"
#include "kanvo/src/lock.h"

namespace kanvo {

struct FontSlot {
  std::uint8_t Length = 0;  // 0: empty
  char Name[31] = {};
};

struct ViewRectangle {
  std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Clip = false;
};

// Kept trivially destructible: the module's shut-down runs while the process
// exits and must find the record intact.
struct GraphicsState {
  // Opening and closing. IsOpen and LastStatus carry the opening handshake
  // between the two threads.
  struct WindowPart {
    std::atomic<bool> IsOpen{false};
    std::atomic<std::int16_t> LastStatus{0};
    std::int16_t Driver = -1;
    std::int16_t Mode = 0;
    std::atomic<bool> PaletteMode{false};
    std::uint8_t BitsPerPixel = 0;
    std::uint16_t ColorCount = 0;
    std::int32_t ScreenWidth = 0, ScreenHeight = 0;
    std::int32_t CustomWidth = 0, CustomHeight = 0;
    std::int32_t Width = 0, Height = 0;  // outer size; 0 lets the system choose
    std::uint32_t Style = 0;
    char Title[256] = {};
    std::atomic<std::int32_t> MaxX{0}, MaxY{0};
    std::atomic<bool> CloseRequested{false};
    std::atomic<HookProc> KeyHook{nullptr}, MouseHook{nullptr};
    // Why the last opening or page saving failed, in the platform's words
    // (FailureReason); written before the status that reports the failure.
    char Reason[256] = {};
    // Set while the process exits: waits for the window thread are bounded.
    std::atomic<bool> Exiting{false};
  } Window;

  // Which page is drawn on and which is shown, and whether drawing shows at
  // once. Read by the window thread without the lock.
  struct PagesPart {
    std::atomic<std::uint16_t> Draw{0}, Show{0};
    std::atomic<bool> AutoRefresh{false}, DrawToWindow{false};
  } Pages;

  // Pen, view and raster state.
  struct PenPart {
    ColorValue Color = 0;
    ColorValue BackColor = 0;
    std::uint16_t Style = 0, Pattern = 0, Thickness = 1;
    ViewRectangle View;
    std::int32_t X = 0, Y = 0;  // the current position, in view coordinates
    std::uint32_t AspectX = 10000, AspectY = 10000;
  } Pen;

  struct BrushPart {
    std::uint16_t Style = 0;
    ColorValue Color = 0;
  } Brush;

  // The pages' colour table (RGBQUAD words: blue in the low byte) and the
  // size of the palette last applied.
  struct PalettePart {
    std::uint32_t ColorTable[256] = {};
    std::uint16_t AppliedCount = 0;
  } Palette;

  struct FontsPart {
    FontSlot Slots[15] = {};
  } Fonts;

  struct OpenGLPart {
    bool Available = false;
    bool TargetIsWindow = false;
  } GL;

  // Guards the devices' contexts, their selected objects and all pixel
  // output. Made at module start-up and never destroyed while the process
  // runs: a thread still drawing while another closes the window must find a
  // live lock.
  RecursiveLock Lock;
};
static_assert(std::is_trivially_destructible_v<GraphicsState>);

extern GraphicsState Graphics;

// Failures the platform rarely gives, made to happen by tests. Apart from
// the module's state: no operation sets them, and the operations alone read
// them, each in one place.
struct TestSwitchesState {
  bool RefuseOpenGL = false;          // the OpenGL contexts cannot be made
  bool RefuseWindowThread = false;    // the window thread cannot be started
  const char* MissingFace = nullptr;  // this font family is not installed
};
extern TestSwitchesState TestSwitches;

inline void SetStatus(std::int16_t status) { Graphics.Window.LastStatus.store(status); }

// Keeps why an opening or a page saving is failing (printf's format), in
// the platform's words where it gave any; FailureReason reads it.
void SetFailureReason(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ClearFailureReason();
// After an opening or a page saving: a failure the platform gave no words
// for keeps its status's text.
void KeepFailureReason();

// The start of every operation that needs the window: status 0, or -1 when
// the window is not open.
inline bool BeginOperation() {
  if (!Graphics.Window.IsOpen.load()) {
    SetStatus(StatusNotOpen);
    return false;
  }
  SetStatus(StatusOk);
  return true;
}

// View coordinates to device coordinates: the sum wraps in 16 bits, as the
// drawing coordinates are 16-bit values.
inline int DeviceX(std::int16_t x) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(x) +
                                   static_cast<std::uint16_t>(Graphics.Pen.View.X1));
}
inline int DeviceY(std::int16_t y) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(y) +
                                   static_cast<std::uint16_t>(Graphics.Pen.View.Y1));
}

// Internal routines shared between the module's files.
// A colour argument as the device takes it: an RGB value in direct colour, a
// palette index reduced by the applied palette's size in the palette modes.
core::ColorRef MapColor(ColorValue color);
void RemapNamedColors();
void CopyNamedColors();
void InitNamedColors();
bool InitFontSlots();
void SetupOpenGL();
void UpdateDrawToWindow();

}  // namespace kanvo
