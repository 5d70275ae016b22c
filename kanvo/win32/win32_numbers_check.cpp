// The Win32 numbers that portable code writes down without <windows.h>,
// checked here once against the platform's own definitions.
#include <windows.h>

#include "kanvo/core/win32_numbers.h"
#include "kanvo/keyboard.h"
#include "kanvo/mouse.h"

namespace kanvo::core {

// Each assertion fails the build if a number that portable code writes down differs from the one
// <windows.h> defines, so that code can compare messages, keys and flags without including it.
static_assert(MessageCreate == WM_CREATE && MessageDestroy == WM_DESTROY);
static_assert(MessageClose == WM_CLOSE && MessageKeyDown == WM_KEYDOWN && MessageKeyUp == WM_KEYUP);
static_assert(MessageChar == WM_CHAR && MessageSysKeyDown == WM_SYSKEYDOWN);
// These eight are the messages the window procedure hands to the mouse hook. A mismatch here would
// make portable code misread which button moved.
static_assert(MessageMouseMove == WM_MOUSEMOVE && MessageLeftDown == WM_LBUTTONDOWN &&
              MessageLeftUp == WM_LBUTTONUP && MessageRightDown == WM_RBUTTONDOWN &&
              MessageRightUp == WM_RBUTTONUP && MessageMiddleDown == WM_MBUTTONDOWN &&
              MessageMiddleUp == WM_MBUTTONUP && MessageMouseWheel == WM_MOUSEWHEEL);
// The mouse buttons also have virtual-key codes, which GetAsyncKeyState accepts like any key.
static_assert(VkLeftButton == VK_LBUTTON && VkRightButton == VK_RBUTTON &&
              VkMiddleButton == VK_MBUTTON);
static_assert(VkBack == VK_BACK && VkTab == VK_TAB && VkClear == VK_CLEAR && VkReturn == VK_RETURN);
static_assert(VkShift == VK_SHIFT && VkControl == VK_CONTROL && VkMenu == VK_MENU);
static_assert(VkPause == VK_PAUSE && VkCapital == VK_CAPITAL && VkEscape == VK_ESCAPE &&
              VkSpace == VK_SPACE);
// Navigation keys are checked one by one because their codes are not one run that a single check
// could cover.
static_assert(VkPrior == VK_PRIOR && VkNext == VK_NEXT && VkEnd == VK_END && VkHome == VK_HOME &&
              VkLeft == VK_LEFT && VkUp == VK_UP && VkRight == VK_RIGHT && VkDown == VK_DOWN);
static_assert(VkSnapshot == VK_SNAPSHOT && VkInsert == VK_INSERT && VkDelete == VK_DELETE);
static_assert(VkLeftWin == VK_LWIN && VkRightWin == VK_RWIN && VkApps == VK_APPS);
static_assert(VkNumpad0 == VK_NUMPAD0 && VkMultiply == VK_MULTIPLY && VkAdd == VK_ADD &&
              VkSubtract == VK_SUBTRACT && VkDecimal == VK_DECIMAL && VkDivide == VK_DIVIDE);
static_assert(VkF1 == VK_F1 && VkF10 == VK_F10 && VkNumLock == VK_NUMLOCK && VkScroll == VK_SCROLL);
// The left and right variants are separate codes from VkShift, VkControl and VkMenu, so both sets
// are checked.
static_assert(VkLeftShift == VK_LSHIFT && VkRightShift == VK_RSHIFT &&
              VkLeftControl == VK_LCONTROL && VkRightControl == VK_RCONTROL &&
              VkLeftMenu == VK_LMENU && VkRightMenu == VK_RMENU);
// The OEM keys' characters depend on the keyboard layout; only their codes are fixed, and only the
// codes are checked.
static_assert(VkOem1 == VK_OEM_1 && VkOemPlus == VK_OEM_PLUS && VkOemComma == VK_OEM_COMMA &&
              VkOemMinus == VK_OEM_MINUS && VkOemPeriod == VK_OEM_PERIOD && VkOem2 == VK_OEM_2 &&
              VkOem3 == VK_OEM_3 && VkOem4 == VK_OEM_4 && VkOem5 == VK_OEM_5 &&
              VkOem6 == VK_OEM_6 && VkOem7 == VK_OEM_7);
// Mouse messages carry these bits in their wParam, so portable code tests buttons and modifiers
// with them.
static_assert(MouseFlagLeft == MK_LBUTTON && MouseFlagRight == MK_RBUTTON &&
              MouseFlagShift == MK_SHIFT && MouseFlagControl == MK_CONTROL &&
              MouseFlagMiddle == MK_MBUTTON && MouseFlagBack == MK_XBUTTON1 &&
              MouseFlagForward == MK_XBUTTON2);
// The exact combination is compared, so a style that adds or drops a flag fails here.
static_assert(CaptionedStyle == (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
static_assert(PopupStyle == WS_POPUP);
// A scoped enumerator does not convert to int on its own. N makes the cast so it can be compared
// with the platform's plain integer macros.
template <class Enum>
constexpr int N(Enum value) {
  return static_cast<int>(value);
}
// All sixteen ROP2 enumerators equal the R2_ codes, so casting one to int gives the value SetROP2
// takes.
static_assert(N(Rop2::Black) == R2_BLACK && N(Rop2::NotMergePen) == R2_NOTMERGEPEN &&
              N(Rop2::MaskNotPen) == R2_MASKNOTPEN && N(Rop2::NotCopyPen) == R2_NOTCOPYPEN &&
              N(Rop2::MaskPenNot) == R2_MASKPENNOT && N(Rop2::Not) == R2_NOT &&
              N(Rop2::XorPen) == R2_XORPEN && N(Rop2::NotMaskPen) == R2_NOTMASKPEN &&
              N(Rop2::MaskPen) == R2_MASKPEN && N(Rop2::NotXorPen) == R2_NOTXORPEN &&
              N(Rop2::Nop) == R2_NOP && N(Rop2::MergeNotPen) == R2_MERGENOTPEN &&
              N(Rop2::CopyPen) == R2_COPYPEN && N(Rop2::MergePenNot) == R2_MERGEPENNOT &&
              N(Rop2::MergePen) == R2_MERGEPEN && N(Rop2::White) == R2_WHITE);
static_assert(N(BackgroundMode::Transparent) == TRANSPARENT && N(BackgroundMode::Opaque) == OPAQUE);
// These values go straight into LOGPEN's lopnStyle in SelectPen.
static_assert(N(PenStyle::Solid) == PS_SOLID && N(PenStyle::Dash) == PS_DASH &&
              N(PenStyle::Dot) == PS_DOT && N(PenStyle::DashDot) == PS_DASHDOT &&
              N(PenStyle::DashDotDot) == PS_DASHDOTDOT && N(PenStyle::Null) == PS_NULL);
// BrushStyle::Pattern must match BS_PATTERN, because SelectBrush tests the kind against BS_PATTERN
// to put the pattern bitmap in lbHatch.
static_assert(N(BrushStyle::Solid) == BS_SOLID && N(BrushStyle::Hollow) == BS_HOLLOW &&
              N(BrushStyle::Hatched) == BS_HATCHED && N(BrushStyle::Pattern) == BS_PATTERN);
static_assert(N(HatchStyle::Horizontal) == HS_HORIZONTAL &&
              N(HatchStyle::Vertical) == HS_VERTICAL &&
              N(HatchStyle::ForwardDiagonal) == HS_FDIAGONAL &&
              N(HatchStyle::BackwardDiagonal) == HS_BDIAGONAL && N(HatchStyle::Cross) == HS_CROSS &&
              N(HatchStyle::DiagonalCross) == HS_DIAGCROSS);
// One sample index checks that the portable encoding of a palette-index colour has the same bits
// as the platform's macro.
static_assert(Bits(PaletteIndexColor(5)) == PALETTEINDEX(5));
static_assert(AlignUpdatePosition == TA_UPDATECP && AlignLeft == TA_LEFT &&
              AlignRight == TA_RIGHT && AlignCenter == TA_CENTER && AlignTop == TA_TOP &&
              AlignBottom == TA_BOTTOM && AlignBaseline == TA_BASELINE);

}  // namespace kanvo::core

// The public names of virtual keys that IsKeyDown takes, and of a notch of
// the wheel.
static_assert(kanvo::VirtualKeyBackspace == VK_BACK && kanvo::VirtualKeyEnter == VK_RETURN &&
              kanvo::VirtualKeyShift == VK_SHIFT && kanvo::VirtualKeyControl == VK_CONTROL &&
              kanvo::VirtualKeyEscape == VK_ESCAPE && kanvo::VirtualKeySpace == VK_SPACE &&
              kanvo::VirtualKeyLeft == VK_LEFT && kanvo::VirtualKeyUp == VK_UP &&
              kanvo::VirtualKeyRight == VK_RIGHT && kanvo::VirtualKeyDown == VK_DOWN);
// One notch is the wheel delta that a WM_MOUSEWHEEL message reports per step of the wheel.
static_assert(kanvo::WheelNotch == WHEEL_DELTA);
