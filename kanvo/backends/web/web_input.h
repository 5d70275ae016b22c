// A browser's keyboard and mouse events as the window messages the input
// hooks take on every platform: virtual-key codes, the characters a Windows
// keyboard types (code page 1252), mouse key flags and packed coordinates.
// Pure: the page's script hands over each event's fields (kanvo_web.js), and
// the caller keeps the state that goes with them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kanvo/core/hook_message.h"

namespace kanvo::web {

using core::HookMessage;

// The modifier bits an event carries from the page.
enum ModifierBits : std::uint32_t {
  ModShift = 1,
  ModControl = 2,
  ModAlt = 4,
};

// The key codes (KeyboardEvent.code) that have a virtual key, in the order
// the page numbers them: a key's number is its place here plus one, 0 for
// a code not listed. The page is given the list when a window opens.
std::span<const std::string_view> KeyCodes();

// A key press as the page reports it: its code's number, the character it
// types (KeyboardEvent.key when that is one character; 0 otherwise) and the
// modifier bits.
struct KeyPress {
  int Code = 0;
  char32_t Character = 0;
  std::uint32_t Modifiers = 0;
};

// What a key press does: the key it holds (the modifiers' left and right
// keys told apart; 0 for none), its key message (WM_SYSKEYDOWN while Alt is
// held without Control, and for F10), and the code page byte it types
// (-1 for none).
struct KeyResult {
  std::uint8_t HeldKey = 0;
  std::optional<HookMessage> Down;
  int Character = -1;
};
KeyResult TranslateKeyDown(const KeyPress& press);

// The key flags of a mouse message: the buttons held (KeyboardEvent.buttons
// bits: 1 left, 2 right, 4 middle, 8 back, 16 forward) and the modifiers.
std::uint32_t MouseKeyFlags(std::uint32_t buttons, std::uint32_t modifiers);

HookMessage MouseMoveMessage(int x, int y, std::uint32_t buttons, std::uint32_t modifiers);

// A button (MouseEvent.button: 0 left, 1 middle, 2 right) going down or up;
// buttons is the state after it. Nothing for the other buttons, whose
// messages never reach the hooks.
std::optional<HookMessage> MouseButtonMessage(int button, bool down, int x, int y,
                                              std::uint32_t buttons, std::uint32_t modifiers);

// How a wheel event measures its turn (WheelEvent.deltaMode).
enum class WheelUnit { Pixel = 0, Line = 1, Page = 2 };

// A vertical wheel turn of deltaY (positive: towards the user) as
// WM_MOUSEWHEEL: 120 per notch away from the user in the high word of the
// first parameter, the screen position in the second. A browser's notch is
// 100 pixels, 3 lines or one page. Nothing for no vertical turn.
std::optional<HookMessage> MouseWheelMessage(double deltaY, WheelUnit unit, int screenX,
                                             int screenY, std::uint32_t buttons,
                                             std::uint32_t modifiers);

}  // namespace kanvo::web
