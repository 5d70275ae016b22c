// kanvo graphics module: one window run by its own thread, four off-screen
// pages, a pen-and-brush drawing state, palettes, fonts and an OpenGL mode.
//
// Every operation is called on the program's thread. Operations that can fail
// set LastStatus() to StatusOk first and to one negative StatusCode on
// failure, then return without drawing; nothing throws. The comments here are
// reminders; docs/api.md is the reference of every operation.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace kanvo {

enum StatusCode : std::int16_t {
  StatusOk = 0,
  StatusNotOpen = -1,          // the window is not open
  StatusBadDriver = -2,        // StartGraphics: driver not 1, 2, 3 or 9
  StatusBadMode = -3,          // StartGraphics: unknown mode, or the window fits nowhere
  StatusNoWindow = -4,         // the window thread could not create the window
  StatusFontUnavailable = -5,  // a face missing or damaged, no free slot, or no face at all
  StatusFontSlotEmpty = -6,    // SelectFont: slot 15 or an empty slot
  StatusBadArgument = -7,      // an argument outside its table
  StatusNotPaletteMode = -8,   // ApplyPalette in direct colour
  StatusNoOpenGL = -9,         // the OpenGL contexts could not be made
  StatusAlreadyOpen = -10,     // StartGraphics while open
  StatusWriteFailed = -11,     // SavePage: the file could not be written
};

// A colour argument: an RGB value (red in the low byte) in direct colour, a
// palette index in the palette modes. NamedColor holds values that mean the
// same colour in every mode.
using ColorValue = std::uint32_t;

// ---- Named values --------------------------------------------------------
// Names for the numbers the operations take. They convert to those integer
// arguments, so SetBrushStyle(BrushCross, c) and SetBrushStyle(4, c) are the
// same call.

// Drivers of StartGraphics.
enum DriverNumber : std::int16_t {
  DriverDefault = 0,   // picks DriverDirect and ModeSystemSize, written back
  DriverMono = 1,      // 2 palette colours
  DriverColor16 = 2,   // 16 palette colours
  DriverColor256 = 3,  // 256 palette colours
  DriverDirect = 9,    // the desktop's direct colour
};

// Modes of StartGraphics: the client size.
enum ModeNumber : std::int16_t {
  Mode320x200 = 1,
  Mode640x200 = 2,
  Mode640x350 = 3,
  Mode640x480 = 4,
  Mode720x350 = 5,
  Mode800x600 = 6,
  Mode1024x768 = 7,
  Mode1280x1024 = 8,
  ModeSystemSize = 10,       // the size the system chooses
  ModeScreenLessFrame = 11,  // the screen less the window frame
  ModeFullScreen = 12,
  ModeCustom = 13,  // the size of SetCustomSize
};

// Raster modes of SetRasterMode; add RasterOpaque for an opaque background.
enum RasterModeNumber : std::int16_t {
  RasterCopy = 0,
  RasterXor = 1,
  RasterMerge = 2,
  RasterMask = 3,
  RasterNotCopy = 4,
  RasterNot = 5,
  RasterNotXor = 6,
  RasterNotMerge = 7,
  RasterNotMask = 8,
  RasterMaskNotPen = 9,
  RasterMergeNotPen = 10,
  RasterMaskPenNot = 11,
  RasterMergePenNot = 12,
  RasterBlack = 13,
  RasterWhite = 14,
  RasterNop = 15,
  RasterOpaque = 16,
};

// Pen styles of SetPenStyle.
enum PenStyleNumber : std::uint16_t {
  PenSolid = 0,
  PenDotted = 1,
  PenDashDot = 2,
  PenDashed = 3,
  PenDashDotDot = 4,
  PenPattern = 5,   // the 16-bit pattern, pixel by pixel
  PenEndPixel = 6,  // nothing but the end pixel
};

// Brush styles of SetBrushStyle.
enum BrushStyleNumber : std::uint16_t {
  BrushBackground = 0,  // solid in the background colour
  BrushSolid = 1,
  BrushHorizontal = 2,
  BrushVertical = 3,
  BrushCross = 4,
  BrushBackDiagonal = 5,
  BrushForwardDiagonal = 6,
  BrushDiagonalCross = 7,
  BrushPattern = 8,  // the pattern of SetBrushBits
  BrushHollow = 9,
};

// Anchors of SetTextAnchor.
enum TextHorizontalNumber : std::int16_t { TextLeft = 0, TextCenter = 1, TextRight = 2 };
enum TextVerticalNumber : std::int16_t { TextTop = 0, TextBottom = 1, TextBaseline = 2 };

// The font argument of SelectFont: a slot, plus any of the style bits. Slots
// 0..3 hold these four faces after every opening.
enum FontNumber : std::uint16_t {
  FontCourier = 0,    // "Courier New"
  FontSansSerif = 1,  // "MS Sans Serif"
  FontTimes = 2,      // "Times New Roman"
  FontArial = 3,      // "Arial"
  FontBold = 0x10,    // weight step 1: 700
  FontUnderline = 0x100,
  FontItalic = 0x1000,
};

// Targets of SelectGLTarget.
inline constexpr bool GLTargetPage = false;
inline constexpr bool GLTargetWindow = true;

// Numbers of NamedColor entries: NamedColor[ColorBlue] is blue in every mode.
enum NamedColorNumber : std::uint8_t {
  ColorBlack = 12,
  ColorBlue = 15,
  ColorGold = 100,
  ColorGreen = 105,
  ColorLightGreen = 128,
  ColorRed = 207,
  ColorWhite = 250,
};

// An input hook: called on the window thread with the window procedure's own
// four arguments; its result becomes the window procedure's result.
using HookProc = std::int32_t (*)(void* window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam);

// ---- Window lifecycle -------------------------------------------------------

// Opens the window of a driver (DriverNumber) and mode (ModeNumber); driver 0
// picks the defaults and writes them back. An empty title gives "Kanvo 1.1".
// Status 0, -2, -3, -4, -5 (a default face is missing or its file does not
// load; the window works),
// -9 (the window works, OpenGL does not), -10.
void StartGraphics(std::int16_t& driver, std::int16_t& mode, std::string_view title);

// Closes the window and waits for the window thread to end. Status 0 or -1.
void StopGraphics();

// Stores the default driver 9 and mode 10; touches nothing else.
void PickDefaultMode(std::int16_t& driver, std::int16_t& mode);

bool IsGraphicsOpen();

// Restores the default pen, colours, brush, font, text settings, view, raster
// mode and aspect factors.
void ResetDrawingState();

// Status of the last operation: a StatusCode.
std::int16_t LastStatus();

// A constant English text for each status code ("the window is not open"
// for -1); "unknown status" for other values.
const char* StatusText(std::int16_t status);

// Why the last StartGraphics or SavePage failed: the platform's own words
// where it gave any (the display that could not be opened, the face that is
// missing, the system's error for a file), otherwise the status's text.
// Empty after one that succeeded; kept until the next of the two.
const char* FailureReason();

// The client size of mode 13 at the next opening; sizes that are not
// positive make that opening fail with -3. Sets no status.
void SetCustomSize(std::int32_t width, std::int32_t height);

// ---- Pages and the window ---------------------------------------------------

enum RefreshMode : std::int16_t { RefreshManual = 0, RefreshAuto = 1, RefreshNow = 2 };

// Pages are numbered 0 to 3; any other number means page 0. Status 0 or -1.
void SetDrawPage(std::int16_t page);
void SetShowPage(std::int16_t page);  // also repaints the whole window from it

// 0: stop drawing into the window at once; 1: draw into it again (repaints);
// 2: show now (repaint from the shown page, or swap buffers when the window
// is the OpenGL target). Other values do nothing.
void RefreshScreen(std::int16_t how);

// Writes page 0..3 as a PNG file when the name ends in ".png" (any case):
// RGB, or indexed with the page's colour table in the palette modes; any
// other name gets a Windows bitmap file of the page's depth, with its colour
// table in the palette modes. Status 0, -1, -7 (page outside 0..3), -11 (the
// file could not be created or written; a partial file is removed).
void SavePage(std::int16_t page, std::string_view fileName);

// Largest x and y of the client area of the current or last window; 0 before
// the first. Never fail.
std::int16_t WindowMaxX();
std::int16_t WindowMaxY();

// Set by the close button or the system menu; the window stays open. Cleared
// by StartGraphics.
bool CloseRequested();

// Slots through which the window procedure hands keyboard and mouse messages
// to the input modules; filled by their start-up.
std::atomic<HookProc>& KeyHook();
std::atomic<HookProc>& MouseHook();

// ---- Pen, lines and pixels --------------------------------------------------
// Coordinates are view coordinates: (0, 0) is the view's top-left corner.

// Sets the view (corners included) and moves the pen to its (0, 0); with clip,
// drawing outside it is cut off. Status 0, -1, -7 (x1 > x2 or y1 > y2).
void SetView(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip);

// 0..15 choose the raster operation (copy, xor, merge, mask, not-copy, not,
// not-xor, not-merge, not-mask, mask-not-pen, merge-not-pen, mask-pen-not,
// merge-pen-not, black, white, nop); adding 16 makes the background opaque.
// Status 0, -1, -7.
void SetRasterMode(std::int16_t mode);

// Radius factors of DrawArc, 10000 meaning 1. Works while closed; no status.
void SetAspectFactors(std::uint16_t xFactor, std::uint16_t yFactor);

void SetBackColor(ColorValue color);

// Also the text colour. The colour is stored even while the window is closed.
void SetPenColor(ColorValue color);

// Styles: 0 solid, 1 dotted, 2 dash-dot, 3 dashed, 4 dash-dot-dot, 5 the
// 16-bit pattern pixel by pixel (bit 0 first), 6 nothing but the end pixel.
// Status 0, -1, -7.
void SetPenStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness);

void MovePen(std::int16_t x, std::int16_t y);

// Draws from the pen position to (x, y), end pixel included for thickness 1,
// and moves the pen there.
void DrawLineTo(std::int16_t x, std::int16_t y);

void PlotPixel(std::int16_t x, std::int16_t y, ColorValue color);

// ---- Brushes, shapes and fills ----------------------------------------------

// Styles: 0 solid in the background colour, 1 solid, 2 horizontal, 3 vertical,
// 4 cross, 5 backward diagonal, 6 forward diagonal, 7 diagonal cross hatch,
// 8 the pattern of SetBrushBits, 9 hollow. Status 0, -1, -7.
void SetBrushStyle(std::uint16_t style, ColorValue color);

// An 8 x 8 pattern, row 0 first, the high bit leftmost: set bits in color,
// clear bits in the background colour; selects it as brush style 8.
void SetBrushBits(std::array<std::uint8_t, 8> pattern, ColorValue color);

// An elliptic arc counterclockwise from startAngle to endAngle (degrees, 0
// pointing right) with the current pen. Under aspect factors other than
// 10000/10000 the radii are scaled by 10000/factor; a factor of 0 leaves its
// radius uncorrected.
void DrawArc(std::int16_t x, std::int16_t y, std::uint16_t startAngle, std::uint16_t endAngle,
             std::uint16_t xRadius, std::uint16_t yRadius);
void DrawCircle(std::int16_t x, std::int16_t y, std::uint16_t radius);

// Fills the rectangle, corners included, with the brush. Status 0, -1, -7.
void FillBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Fills outward from the seed with the brush up to pixels of the border colour.
void FloodArea(std::int16_t x, std::int16_t y, ColorValue border);

// Paints the view (ClearView) or the whole page (ClearPage) in the background
// colour; the brush and, for ClearPage, the view stay as they were.
void ClearView();
void ClearPage();

// ---- Palette and colour tables ----------------------------------------------

struct PaletteRecord {
  std::uint16_t count = 0;
  std::array<std::uint32_t, 256> colors{};  // red in bits 0-7, green 8-15, blue 16-23
};

// The start palette of the current mode (the 256-entry list while closed).
// Works while closed; no status.
void ReadStandardPalette(PaletteRecord& pal);

// Loads a palette. Status 0, -1, -8 (direct colour), -7 (count 0 or more
// entries than the mode has).
void ApplyPalette(const PaletteRecord& pal);

// Colour values by number: RGB values in direct colour, the nearest palette
// index in palette modes. [12] black, [15] blue, [105] green, [128] light
// green, [250] white. All 0 until the first window opens.
extern ColorValue NamedColor[256];

// ---- Text and fonts ---------------------------------------------------------

// Enters an installed face into the first free of 15 slots; returns the slot
// or -1. A face whose files do not load counts as not installed. Status 0,
// -1, -5.
std::int16_t RegisterFont(std::string_view name);

// font: bits 0-3 slot, 4-7 weight step (400 + 300 n), 8-11 underline, 12-15
// italic. direction in degrees; size up to 5 is multiplied by 8, larger sizes
// are pixels. Status 0, -1, -6.
void SelectFont(std::uint16_t font, std::uint16_t direction, std::uint16_t size);

// horizontal: 0 left, 1 centre, 2 right; vertical: 0 top, 1 bottom,
// 2 baseline. Text starts at and advances the pen position. Status 0, -1, -7.
void SetTextAnchor(std::int16_t horizontal, std::int16_t vertical);

// Extra pixels between characters and at a word break; the last two
// arguments have no effect.
void SetTextGaps(std::uint16_t charExtra, std::uint16_t breakExtra, std::uint16_t third,
                 std::uint16_t fourth);

// Writes an 8-bit text at the pen position in the pen colour, with the
// selected font, direction, anchor and gaps; behind it a box of the
// background colour when the raster mode's background is opaque. Clipped to
// the view when it clips. Left-anchored text moves the pen to its end,
// right-anchored text to its start, centred text leaves it. An empty text
// draws nothing. Natively a font whose face does not load is drawn in the
// nearest face fontconfig offers that does. Status 0, -1, -5 (no face at
// all loads: nothing drawn).
void WriteText(std::string_view text);

// The advance of the text along its direction, gaps included, and the height
// of its cell, in pixels, held to 32767; 0 for an empty text. Status 0, -1 or
// -5 (no face at all loads), returning 0 for either.
std::int16_t TextWidth(std::string_view text);
std::int16_t TextHeight(std::string_view text);

// ---- OpenGL -----------------------------------------------------------------

// Makes the window's (true) or the page's (false) OpenGL context current on
// the calling thread; the view is kept. Status -9 without OpenGL, otherwise 0
// (or -1 when the window is closed).
void SelectGLTarget(bool window);

}  // namespace kanvo
