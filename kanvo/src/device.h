// The device interface: what the operations ask of the platform. One device
// is linked into each build (the GDI device and the Win32 window thread on
// Windows; the raster device and its window thread elsewhere), so these are
// plain functions with no virtual call on the drawing paths.
//
// Coordinates are device coordinates (the view origin already added).
// Colours are device colours (core::ColorRef): what MapColor gives, an RGB
// value or a palette index. Styles, raster operations, hatches and alignment
// flags are the GDI numbers of kanvo/core/win32_numbers.h.
//
// The page, attribute, drawing, text and palette calls, and MakeGLCurrent,
// take Graphics.Lock themselves, once, around their platform calls: they
// touch the contexts or pages that the window thread paints from. The
// window-thread calls, WalkLine, the font lookup and the other OpenGL calls
// touch neither and may take it or not. The operations never hold the lock
// while they call the device.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kanvo/core/geometry.h"
#include "kanvo/core/win32_numbers.h"

namespace kanvo::device {

// ---- The window thread --------------------------------------------------------
// At module start-up: the screen size (Graphics.Window.ScreenWidth/Height;
// natively left at 0 until an opening reads it) and how the process was asked
// to show its first window.
void InitPlatform();

// The frame sizes and, for driver 9, the desktop's depth; natively also the
// screen size, at the first opening that reaches a display.
core::ScreenMetrics ReadScreenMetrics(bool needDesktopBits);

// Starts the window thread, which creates the window of Graphics.Window's
// size, style and title. That thread makes the pages, calls the hooks with
// MessageCreate and sets Graphics.Window.IsOpen, or sets a failure status
// (-4) and ends. False when no thread could be started.
bool StartWindowThread();

// Waits for the window thread to end and releases it.
void JoinWindowThread();

// Lets go of a window thread that has not ended, without waiting: only while
// the process exits, when a thread that cannot answer must not hold it.
void AbandonWindowThread();

// True once the window thread has ended.
bool WindowThreadEnded();

// Shows the window on the screen and brings it to the front.
void ShowWindow();

// Asks the window thread to destroy the window and end. Destroying frees
// every object made for the window, calls the hooks with MessageDestroy,
// and ends the thread.
void CloseWindow();

// Has the window thread repaint the whole window from the shown page.
void RepaintWindow();

void SleepMilliseconds(std::uint32_t milliseconds);

// ---- Pages --------------------------------------------------------------------
// Selects the page that drawing goes to and gives it the current colour
// table in the palette modes.
void SelectDrawPage(std::uint16_t page);

// The pixels of a page, rows bottom-up and padded to four bytes, and its
// colour table (RGBQUAD words) in the palette modes. False when it cannot
// be read.
struct PageImage {
  std::int32_t Width = 0, Height = 0;
  std::uint8_t BitsPerPixel = 0;
  std::vector<std::uint32_t> Colors;
  std::vector<std::uint8_t> Pixels;
};
bool ReadPage(std::uint16_t page, PageImage& image);

// ---- Attributes of the drawing contexts ------------------------------------
void SetRasterOperation(core::Rop2 rop2, core::BackgroundMode backgroundMode);
void SetBackColor(core::ColorRef color);
void SetTextColor(core::ColorRef color);
void SelectPen(core::PenStyle style, int width, core::ColorRef color);
// As in LOGBRUSH; BrushStyle::Pattern takes the pattern of the last
// MakeBrushPattern.
void SelectBrush(core::BrushStyle kind, core::HatchStyle hatch, core::ColorRef color);
// An 8 x 8 pattern, row 0 first, the high bit leftmost: set bits in set,
// clear bits in clear.
void MakeBrushPattern(const std::array<std::uint8_t, 8>& rows, core::ColorRef set,
                      core::ColorRef clear);
// Clipping to a rectangle, corners included; none when clip is false.
void SetClip(bool clip, int x1, int y1, int x2, int y2);
void SetTextAlign(std::uint32_t align);
void SetTextGaps(int charExtra, int breakExtra);

// ---- Drawing ----------------------------------------------------------------------
// Moves the current position of both contexts.
void MoveTo(int x, int y);
// A line from the current position to (x, y), the end pixel left out, then
// that pixel in endColor when endPixel is set; both contexts end at (x, y).
void LineTo(int x, int y, bool endPixel, core::ColorRef endColor);
void SetPixel(int x, int y, core::ColorRef color);
// Calls visit for each point of the line as LineDDA walks it (the end point
// left out). Touches no context: visit takes the lock for what it draws.
void WalkLine(int x1, int y1, int x2, int y2, void (*visit)(int x, int y));
// The elliptic arc of the box (right and bottom exclusive), counterclockwise
// from the ray through the start point to the ray through the end point.
void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
// Fills the box, corners included, with the brush.
void FillBox(int left, int top, int right, int bottom);
// Fills with the brush from the seed out to pixels of the border colour.
void FloodFill(int x, int y, core::ColorRef border);

// ---- Palette ----------------------------------------------------------------------
// Makes the entries (RGB values) the logical palette, Graphics.Palette's
// colour table the drawn page's, and repaints. It calls RemapNamedColors
// once the new palette is in place (under the lock, before the contexts
// realize it), so the named colours follow the palette.
void ApplyPalette(const std::uint32_t* entries, std::uint16_t count);
// The index of the logical palette's entry nearest to an RGB value.
std::uint32_t NearestPaletteIndex(std::uint32_t rgb);

// ---- Fonts ------------------------------------------------------------------------
// Whether text can be drawn in a font family: it is installed, missing, or
// listed by the system without a file of it that loads (damaged; the file
// that would not load goes to `damagedFile`).
enum class FontFamilyState { Installed, Missing, Damaged };
FontFamilyState FindFontFamily(const char* family, std::string& damagedFile);

struct FontRequest {
  std::int32_t Height = 0;
  std::int32_t Escapement = 0;  // tenths of a degree
  std::int32_t Weight = 400;
  std::uint8_t Italic = 0, Underline = 0;
  char Face[32] = {};
};
void SelectFont(const FontRequest& font);

// ---- Text -------------------------------------------------------------------------
// Writes the text at (x, y), which becomes the current position of both
// contexts, with the selected font, alignment and gaps in the text colour,
// on a box of the background colour when the background mode is opaque.
// endX and endY receive the current position after it: moved along the text
// when the alignment has its update flag. False, drawing nothing, when no
// face at all can be had for the font.
bool WriteText(int x, int y, const char* text, int length, int& endX, int& endY);
// The size of the text in the selected font and gaps: its advance along its
// direction, character and break extras included (held to INT_MAX), and its
// cell height; 0 by 0 for no characters. False, with 0 by 0, when no face at
// all can be had for the font.
bool MeasureText(const char* text, int length, int& width, int& height);

// ---- OpenGL -----------------------------------------------------------------------
// Makes the window's and the page's contexts; false when either fails.
bool CreateGLContexts();
// Makes the window's (true) or the page's context current on this thread.
void MakeGLCurrent(bool window);
// Makes no context current and deletes both.
void DeleteGLContexts();
void SwapWindowBuffers();

// ---- Injected input -------------------------------------------------------------
// Queues a key or mouse message (MessageKeyUp for a key's release) as the
// window's own input, on a platform whose window takes injected input (the
// headless backend); false elsewhere, or with no window open.
bool InjectMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace kanvo::device
