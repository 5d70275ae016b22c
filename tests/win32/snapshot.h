// A copy of everything the graphics and input modules keep, to show that an
// operation changed nothing (or only what it is meant to), field by field.
#pragma once

#include <windows.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "kanvo/graphics.h"
#include "kanvo/src/input.h"
#include "kanvo/src/state.h"
#include "kanvo/win32/gdi_device.h"

namespace test {

// Copies the raw object representation, so arrays and records without their own operator== can
// still be compared with ==, as vectors.
template <class T>
std::vector<unsigned char> Bytes(const T& value) {
  std::vector<unsigned char> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// Name, then how to read the field. Atomics are loaded; arrays and records
// are compared byte for byte.
#define KANVO_SNAPSHOT_FIELDS(FIELD)                           \
  FIELD(IsOpen, Graphics.Window.IsOpen.load())                 \
  FIELD(PaletteMode, Graphics.Window.PaletteMode.load())       \
  FIELD(Driver, Graphics.Window.Driver)                        \
  FIELD(Mode, Graphics.Window.Mode)                            \
  FIELD(CustomWidth, Graphics.Window.CustomWidth)              \
  FIELD(CustomHeight, Graphics.Window.CustomHeight)            \
  FIELD(WindowWidth, Graphics.Window.Width)                    \
  FIELD(WindowHeight, Graphics.Window.Height)                  \
  FIELD(WindowStyle, Graphics.Window.Style)                    \
  FIELD(BitsPerPixel, Graphics.Window.BitsPerPixel)            \
  FIELD(ColorCount, Graphics.Window.ColorCount)                \
  FIELD(WindowHandle, Gdi.WindowHandle.load())                 \
  FIELD(Title, std::string(Graphics.Window.Title))             \
  FIELD(ThreadHandle, Gdi.ThreadHandle)                        \
  FIELD(MaxX, Graphics.Window.MaxX.load())                     \
  FIELD(MaxY, Graphics.Window.MaxY.load())                     \
  FIELD(WindowDC, Gdi.WindowDC)                                \
  FIELD(PageDC, Gdi.PageDC)                                    \
  FIELD(PatternDC, Gdi.PatternDC)                              \
  FIELD(Pages, Bytes(Gdi.Pages))                               \
  FIELD(DrawPage, Graphics.Pages.Draw.load())                  \
  FIELD(ShowPage, Graphics.Pages.Show.load())                  \
  FIELD(AutoRefresh, Graphics.Pages.AutoRefresh.load())        \
  FIELD(DrawToWindow, Graphics.Pages.DrawToWindow.load())      \
  FIELD(ColorTable, Bytes(Graphics.Palette.ColorTable))        \
  FIELD(CurrentPalette, Gdi.CurrentPalette)                    \
  FIELD(CurrentPen, Gdi.CurrentPen)                            \
  FIELD(CurrentBrush, Gdi.CurrentBrush)                        \
  FIELD(CurrentFont, Gdi.CurrentFont)                          \
  FIELD(PatternBitmap, Gdi.PatternBitmap)                      \
  FIELD(ClipRegion, Gdi.ClipRegion)                            \
  FIELD(CloseRequested, Graphics.Window.CloseRequested.load()) \
  FIELD(KeyHook, Graphics.Window.KeyHook.load())               \
  FIELD(MouseHook, Graphics.Window.MouseHook.load())           \
  FIELD(PenColor, Graphics.Pen.Color)                          \
  FIELD(BackColor, Graphics.Pen.BackColor)                     \
  FIELD(LineStyle, Graphics.Pen.Style)                         \
  FIELD(LinePattern, Graphics.Pen.Pattern)                     \
  FIELD(LineThickness, Graphics.Pen.Thickness)                 \
  FIELD(ViewRect, Bytes(Graphics.Pen.View))                    \
  FIELD(CurrentX, Graphics.Pen.X)                              \
  FIELD(CurrentY, Graphics.Pen.Y)                              \
  FIELD(AspectX, Graphics.Pen.AspectX)                         \
  FIELD(AspectY, Graphics.Pen.AspectY)                         \
  FIELD(BrushStyle, Graphics.Brush.Style)                      \
  FIELD(BrushColor, Graphics.Brush.Color)                      \
  FIELD(AppliedColorCount, Graphics.Palette.AppliedCount)      \
  FIELD(FontSlots, Bytes(Graphics.Fonts.Slots))                \
  FIELD(GLAvailable, Graphics.GL.Available)                    \
  FIELD(GLTarget, Graphics.GL.TargetIsWindow)                  \
  FIELD(WindowGLContext, Gdi.WindowGLContext)                  \
  FIELD(PageGLContext, Gdi.PageGLContext)                      \
  FIELD(NamedColors, Bytes(kanvo::NamedColor))                 \
  FIELD(KeyReadPos, kanvo::KeyRing.ReadPos())                  \
  FIELD(KeyWritePos, kanvo::KeyRing.WritePos())                \
  FIELD(MouseReadPos, kanvo::MouseRing.Events.ReadPos())       \
  FIELD(MouseWritePos, kanvo::MouseRing.Events.WritePos())     \
  FIELD(MouseButtons, kanvo::MouseRing.CurrentButtons.load())  \
  FIELD(MouseX, kanvo::MouseRing.CurrentX.load())              \
  FIELD(MouseY, kanvo::MouseRing.CurrentY.load())              \
  FIELD(CurrentContext, wglGetCurrentContext())                \
  FIELD(GdiObjects, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))

using kanvo::Gdi;
using kanvo::Graphics;

// Each FIELD entry in the list becomes a member, a read in Take and a comparison in Differences. A
// new field therefore needs only one line in the list, and the three always stay in step. The GDI
// object count and the current OpenGL context are included, so an operation that leaks or frees a
// GDI object, or leaves a context current, shows up as a difference even though it touches no
// library field.
struct Snapshot {
// The member's type is the type of its read expression. A load() gives the atomic's value type,
// Bytes gives a byte vector, and Title becomes a std::string copy. A plain member access such as
// Graphics.Window.Driver gives the member's declared type, so each member holds a value rather
// than a reference.
#define KANVO_SNAPSHOT_MEMBER(name, read) decltype(read) name;
  KANVO_SNAPSHOT_FIELDS(KANVO_SNAPSHOT_MEMBER)
#undef KANVO_SNAPSHOT_MEMBER

  static Snapshot Take() {
    // Reads every field once, in list order, into a fresh Snapshot. Values such as the ring
    // positions and mouse state can move between two Takes if input arrives, independent of the
    // operation under test.
    Snapshot s;
#define KANVO_SNAPSHOT_READ(name, read) s.name = read;
    KANVO_SNAPSHOT_FIELDS(KANVO_SNAPSHOT_READ)
#undef KANVO_SNAPSHOT_READ
    return s;
  }

  // Names of the fields in which the two differ.
  std::string Differences(const Snapshot& other) const {
    // Builds a comma-separated list of names, e.g. "DrawPage, GdiObjects"; an empty result means
    // the snapshots are equal.
    std::string names;
#define KANVO_SNAPSHOT_DIFF(name, read) \
  if (!(name == other.name)) names += std::string(names.empty() ? "" : ", ") + #name;
    // Uses !(a == b) so that each member type needs only operator==.
    KANVO_SNAPSHOT_FIELDS(KANVO_SNAPSHOT_DIFF)
#undef KANVO_SNAPSHOT_DIFF
    return names;
  }
};

}  // namespace test
