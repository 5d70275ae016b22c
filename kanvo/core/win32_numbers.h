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

// Virtual keys the library itself looks at.
inline constexpr std::uint32_t VkShift = 0x10;    // VK_SHIFT
inline constexpr std::uint32_t VkControl = 0x11;  // VK_CONTROL
inline constexpr std::uint32_t VkMenu = 0x12;     // VK_MENU, the Alt key

// Key flags in a mouse message's first parameter.
inline constexpr std::uint32_t MouseFlagLeft = 0x0001;     // MK_LBUTTON
inline constexpr std::uint32_t MouseFlagRight = 0x0002;    // MK_RBUTTON
inline constexpr std::uint32_t MouseFlagShift = 0x0004;    // MK_SHIFT
inline constexpr std::uint32_t MouseFlagControl = 0x0008;  // MK_CONTROL
inline constexpr std::uint32_t MouseFlagMiddle = 0x0010;   // MK_MBUTTON

// The two window styles: a captioned window with system menu and minimise
// box, or a frameless pop-up when only the client area fits the screen.
inline constexpr std::uint32_t CaptionedStyle =
    0x00CA0000;                                          // WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
inline constexpr std::uint32_t PopupStyle = 0x80000000;  // WS_POPUP

// Binary raster operations (SetROP2).
inline constexpr int RopBlack = 1;         // R2_BLACK
inline constexpr int RopNotMergePen = 2;   // R2_NOTMERGEPEN
inline constexpr int RopMaskNotPen = 3;    // R2_MASKNOTPEN
inline constexpr int RopNotCopyPen = 4;    // R2_NOTCOPYPEN
inline constexpr int RopMaskPenNot = 5;    // R2_MASKPENNOT
inline constexpr int RopNot = 6;           // R2_NOT
inline constexpr int RopXorPen = 7;        // R2_XORPEN
inline constexpr int RopNotMaskPen = 8;    // R2_NOTMASKPEN
inline constexpr int RopMaskPen = 9;       // R2_MASKPEN
inline constexpr int RopNotXorPen = 10;    // R2_NOTXORPEN
inline constexpr int RopNop = 11;          // R2_NOP
inline constexpr int RopMergeNotPen = 12;  // R2_MERGENOTPEN
inline constexpr int RopCopyPen = 13;      // R2_COPYPEN
inline constexpr int RopMergePenNot = 14;  // R2_MERGEPENNOT
inline constexpr int RopMergePen = 15;     // R2_MERGEPEN
inline constexpr int RopWhite = 16;        // R2_WHITE

// Background modes (SetBkMode).
inline constexpr int BackgroundTransparent = 1;  // TRANSPARENT
inline constexpr int BackgroundOpaque = 2;       // OPAQUE

// Pen styles (LOGPEN).
inline constexpr int PenStyleSolid = 0;       // PS_SOLID
inline constexpr int PenStyleDash = 1;        // PS_DASH
inline constexpr int PenStyleDot = 2;         // PS_DOT
inline constexpr int PenStyleDashDot = 3;     // PS_DASHDOT
inline constexpr int PenStyleDashDotDot = 4;  // PS_DASHDOTDOT
inline constexpr int PenStyleNull = 5;        // PS_NULL

// Brush styles and hatches (LOGBRUSH).
inline constexpr int BrushStyleSolid = 0;          // BS_SOLID
inline constexpr int BrushStyleHollow = 1;         // BS_HOLLOW
inline constexpr int BrushStyleHatched = 2;        // BS_HATCHED
inline constexpr int BrushStylePattern = 3;        // BS_PATTERN
inline constexpr int HatchStyleHorizontal = 0;     // HS_HORIZONTAL
inline constexpr int HatchStyleVertical = 1;       // HS_VERTICAL
inline constexpr int HatchStyleForward = 2;        // HS_FDIAGONAL
inline constexpr int HatchStyleBackward = 3;       // HS_BDIAGONAL
inline constexpr int HatchStyleCross = 4;          // HS_CROSS
inline constexpr int HatchStyleDiagonalCross = 5;  // HS_DIAGCROSS

// Text alignment flags (SetTextAlign).
inline constexpr std::uint32_t AlignUpdatePosition = 1;  // TA_UPDATECP
inline constexpr std::uint32_t AlignLeft = 0;            // TA_LEFT
inline constexpr std::uint32_t AlignRight = 2;           // TA_RIGHT
inline constexpr std::uint32_t AlignCenter = 6;          // TA_CENTER
inline constexpr std::uint32_t AlignTop = 0;             // TA_TOP
inline constexpr std::uint32_t AlignBottom = 8;          // TA_BOTTOM
inline constexpr std::uint32_t AlignBaseline = 24;       // TA_BASELINE

}  // namespace kanvo::core
