// The Win32 numbers that code without <windows.h> needs: the messages the
// hooks receive, virtual keys, mouse key flags, window styles and the GDI
// drawing constants the device interface passes on. Every platform speaks
// these numbers, so the input modules and the rasterizer work the same on
// all of them. kanvo/win32/win32_numbers_check.cpp checks each one against
// <windows.h>.
#pragma once

#include <cstdint>

namespace kanvo::core {

// Window messages handed to the hooks.
inline constexpr std::uint32_t MessageCreate = 0x0001;      // WM_CREATE
inline constexpr std::uint32_t MessageDestroy = 0x0002;     // WM_DESTROY
inline constexpr std::uint32_t MessageClose = 0x0010;       // WM_CLOSE
inline constexpr std::uint32_t MessageKeyDown = 0x0100;     // WM_KEYDOWN
inline constexpr std::uint32_t MessageKeyUp = 0x0101;       // WM_KEYUP
inline constexpr std::uint32_t MessageChar = 0x0102;        // WM_CHAR
inline constexpr std::uint32_t MessageSysKeyDown = 0x0104;  // WM_SYSKEYDOWN
inline constexpr std::uint32_t MessageMouseMove = 0x0200;   // WM_MOUSEMOVE
inline constexpr std::uint32_t MessageLeftDown = 0x0201;    // WM_LBUTTONDOWN
inline constexpr std::uint32_t MessageLeftUp = 0x0202;      // WM_LBUTTONUP
inline constexpr std::uint32_t MessageRightDown = 0x0204;   // WM_RBUTTONDOWN
inline constexpr std::uint32_t MessageRightUp = 0x0205;     // WM_RBUTTONUP
inline constexpr std::uint32_t MessageMiddleDown = 0x0207;  // WM_MBUTTONDOWN
inline constexpr std::uint32_t MessageMiddleUp = 0x0208;    // WM_MBUTTONUP
inline constexpr std::uint32_t MessageMouseWheel = 0x020A;  // WM_MOUSEWHEEL

// Virtual keys the library itself looks at: the modifiers, the mouse
// buttons and the keys a window backend reports (letters and digits are
// their upper-case characters).
inline constexpr std::uint32_t VkLeftButton = 0x01;    // VK_LBUTTON
inline constexpr std::uint32_t VkRightButton = 0x02;   // VK_RBUTTON
inline constexpr std::uint32_t VkMiddleButton = 0x04;  // VK_MBUTTON
inline constexpr std::uint32_t VkBack = 0x08;          // VK_BACK
inline constexpr std::uint32_t VkTab = 0x09;           // VK_TAB
inline constexpr std::uint32_t VkClear = 0x0C;         // VK_CLEAR
inline constexpr std::uint32_t VkReturn = 0x0D;        // VK_RETURN
inline constexpr std::uint32_t VkShift = 0x10;         // VK_SHIFT
inline constexpr std::uint32_t VkControl = 0x11;       // VK_CONTROL
inline constexpr std::uint32_t VkMenu = 0x12;          // VK_MENU, the Alt key
inline constexpr std::uint32_t VkPause = 0x13;         // VK_PAUSE
inline constexpr std::uint32_t VkCapital = 0x14;       // VK_CAPITAL
inline constexpr std::uint32_t VkEscape = 0x1B;        // VK_ESCAPE
inline constexpr std::uint32_t VkSpace = 0x20;         // VK_SPACE
inline constexpr std::uint32_t VkPrior = 0x21;         // VK_PRIOR, Page Up
inline constexpr std::uint32_t VkNext = 0x22;          // VK_NEXT, Page Down
inline constexpr std::uint32_t VkEnd = 0x23;           // VK_END
inline constexpr std::uint32_t VkHome = 0x24;          // VK_HOME
inline constexpr std::uint32_t VkLeft = 0x25;          // VK_LEFT
inline constexpr std::uint32_t VkUp = 0x26;            // VK_UP
inline constexpr std::uint32_t VkRight = 0x27;         // VK_RIGHT
inline constexpr std::uint32_t VkDown = 0x28;          // VK_DOWN
inline constexpr std::uint32_t VkSnapshot = 0x2C;      // VK_SNAPSHOT, Print Screen
inline constexpr std::uint32_t VkInsert = 0x2D;        // VK_INSERT
inline constexpr std::uint32_t VkDelete = 0x2E;        // VK_DELETE
inline constexpr std::uint32_t VkLeftWin = 0x5B;       // VK_LWIN
inline constexpr std::uint32_t VkRightWin = 0x5C;      // VK_RWIN
inline constexpr std::uint32_t VkApps = 0x5D;          // VK_APPS
inline constexpr std::uint32_t VkNumpad0 = 0x60;       // VK_NUMPAD0, then 1 to 9
inline constexpr std::uint32_t VkMultiply = 0x6A;      // VK_MULTIPLY
inline constexpr std::uint32_t VkAdd = 0x6B;           // VK_ADD
inline constexpr std::uint32_t VkSubtract = 0x6D;      // VK_SUBTRACT
inline constexpr std::uint32_t VkDecimal = 0x6E;       // VK_DECIMAL
inline constexpr std::uint32_t VkDivide = 0x6F;        // VK_DIVIDE
inline constexpr std::uint32_t VkF1 = 0x70;            // VK_F1, then F2 to F12
inline constexpr std::uint32_t VkF10 = 0x79;           // VK_F10
inline constexpr std::uint32_t VkNumLock = 0x90;       // VK_NUMLOCK
inline constexpr std::uint32_t VkScroll = 0x91;        // VK_SCROLL
inline constexpr std::uint32_t VkLeftShift = 0xA0;     // VK_LSHIFT
inline constexpr std::uint32_t VkRightShift = 0xA1;    // VK_RSHIFT
inline constexpr std::uint32_t VkLeftControl = 0xA2;   // VK_LCONTROL
inline constexpr std::uint32_t VkRightControl = 0xA3;  // VK_RCONTROL
inline constexpr std::uint32_t VkLeftMenu = 0xA4;      // VK_LMENU
inline constexpr std::uint32_t VkRightMenu = 0xA5;     // VK_RMENU
inline constexpr std::uint32_t VkOem1 = 0xBA;          // VK_OEM_1, ";" on a US keyboard
inline constexpr std::uint32_t VkOemPlus = 0xBB;       // VK_OEM_PLUS
inline constexpr std::uint32_t VkOemComma = 0xBC;      // VK_OEM_COMMA
inline constexpr std::uint32_t VkOemMinus = 0xBD;      // VK_OEM_MINUS
inline constexpr std::uint32_t VkOemPeriod = 0xBE;     // VK_OEM_PERIOD
inline constexpr std::uint32_t VkOem2 = 0xBF;          // VK_OEM_2, "/"
inline constexpr std::uint32_t VkOem3 = 0xC0;          // VK_OEM_3, "`"
inline constexpr std::uint32_t VkOem4 = 0xDB;          // VK_OEM_4, "["
inline constexpr std::uint32_t VkOem5 = 0xDC;          // VK_OEM_5, "\"
inline constexpr std::uint32_t VkOem6 = 0xDD;          // VK_OEM_6, "]"
inline constexpr std::uint32_t VkOem7 = 0xDE;          // VK_OEM_7, "'"

// Key flags in a mouse message's first parameter.
inline constexpr std::uint32_t MouseFlagLeft = 0x0001;     // MK_LBUTTON
inline constexpr std::uint32_t MouseFlagRight = 0x0002;    // MK_RBUTTON
inline constexpr std::uint32_t MouseFlagShift = 0x0004;    // MK_SHIFT
inline constexpr std::uint32_t MouseFlagControl = 0x0008;  // MK_CONTROL
inline constexpr std::uint32_t MouseFlagMiddle = 0x0010;   // MK_MBUTTON
inline constexpr std::uint32_t MouseFlagBack = 0x0020;     // MK_XBUTTON1
inline constexpr std::uint32_t MouseFlagForward = 0x0040;  // MK_XBUTTON2

// The two window styles: a captioned window with system menu and minimise
// box, or a frameless pop-up when only the client area fits the screen.
inline constexpr std::uint32_t CaptionedStyle =
    0x00CA0000;                                          // WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
inline constexpr std::uint32_t PopupStyle = 0x80000000;  // WS_POPUP

// The GDI drawing constants, each set a type of its own: the compiler keeps
// them apart from each other and from the public named values (the public
// BrushPattern is 8, a GDI pattern brush BrushStyle::Pattern, 3).

// Binary raster operations (SetROP2). The number less one is the
// operation's truth table: bit 2 · pen + destination.
enum class Rop2 : int {
  Black = 1,         // R2_BLACK
  NotMergePen = 2,   // R2_NOTMERGEPEN
  MaskNotPen = 3,    // R2_MASKNOTPEN
  NotCopyPen = 4,    // R2_NOTCOPYPEN
  MaskPenNot = 5,    // R2_MASKPENNOT
  Not = 6,           // R2_NOT
  XorPen = 7,        // R2_XORPEN
  NotMaskPen = 8,    // R2_NOTMASKPEN
  MaskPen = 9,       // R2_MASKPEN
  NotXorPen = 10,    // R2_NOTXORPEN
  Nop = 11,          // R2_NOP
  MergeNotPen = 12,  // R2_MERGENOTPEN
  CopyPen = 13,      // R2_COPYPEN
  MergePenNot = 14,  // R2_MERGEPENNOT
  MergePen = 15,     // R2_MERGEPEN
  White = 16,        // R2_WHITE
};

// Background modes (SetBkMode).
enum class BackgroundMode : int {
  Transparent = 1,  // TRANSPARENT
  Opaque = 2,       // OPAQUE
};

// Pen styles (LOGPEN).
enum class PenStyle : int {
  Solid = 0,       // PS_SOLID
  Dash = 1,        // PS_DASH
  Dot = 2,         // PS_DOT
  DashDot = 3,     // PS_DASHDOT
  DashDotDot = 4,  // PS_DASHDOTDOT
  Null = 5,        // PS_NULL
};

// Brush styles and hatches (LOGBRUSH).
enum class BrushStyle : int {
  Solid = 0,    // BS_SOLID
  Hollow = 1,   // BS_HOLLOW
  Hatched = 2,  // BS_HATCHED
  Pattern = 3,  // BS_PATTERN
};
enum class HatchStyle : int {
  Horizontal = 0,        // HS_HORIZONTAL
  Vertical = 1,          // HS_VERTICAL
  ForwardDiagonal = 2,   // HS_FDIAGONAL
  BackwardDiagonal = 3,  // HS_BDIAGONAL
  Cross = 4,             // HS_CROSS
  DiagonalCross = 5,     // HS_DIAGCROSS
};

// A GDI colour (COLORREF): an RGB value, red in the low byte, or, with the
// palette-index flag in the top byte, an entry of the logical palette. A
// type of its own, apart from the other 32-bit colours: the public
// ColorValue (an RGB value or a bare palette index), a page's pixel values
// and its colour table's 0x00RRGGBB entries.
enum class ColorRef : std::uint32_t {};
inline constexpr std::uint32_t PaletteIndexFlag = 0x01000000;
constexpr std::uint32_t Bits(ColorRef color) { return static_cast<std::uint32_t>(color); }
constexpr ColorRef PaletteIndexColor(std::uint32_t index) {
  return ColorRef{PaletteIndexFlag | index};
}

// Text alignment flags (SetTextAlign).
inline constexpr std::uint32_t AlignUpdatePosition = 1;  // TA_UPDATECP
inline constexpr std::uint32_t AlignLeft = 0;            // TA_LEFT
inline constexpr std::uint32_t AlignRight = 2;           // TA_RIGHT
inline constexpr std::uint32_t AlignCenter = 6;          // TA_CENTER
inline constexpr std::uint32_t AlignTop = 0;             // TA_TOP
inline constexpr std::uint32_t AlignBottom = 8;          // TA_BOTTOM
inline constexpr std::uint32_t AlignBaseline = 24;       // TA_BASELINE

}  // namespace kanvo::core
