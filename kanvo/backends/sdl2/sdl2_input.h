// SDL's keyboard and mouse events as the window messages the input hooks
// take on every platform: virtual-key codes, the characters a Windows
// keyboard types, mouse key flags and packed coordinates. Pure: the caller
// supplies the modifier and button state that goes with each event.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <span>

#include "kanvo/core/hook_message.h"

namespace kanvo::sdl2 {

using core::HookMessage;

// One row of the key table: an SDL key and the virtual key Windows reports
// for it.
struct KeyRow {
  SDL_Keycode Key;
  std::uint8_t VirtualKey;
};

// Every SDL key that has a virtual key of its own, whatever Num Lock says.
std::span<const KeyRow> KeyTable();

// The keypad's keys that stand for navigation keys while Num Lock is off
// (or Shift is held with it on): the SDL key and that virtual key.
std::span<const KeyRow> KeypadNavigationTable();

// The modifiers a keypad key's press is to be read with. SDL's Num Lock
// flag follows the Num Lock key's presses and can part from the keyboard's
// real state; the key's text tells the truth: a digit (or point) typed means
// Num Lock is in effect, no text without Control or Alt means it is not.
// nextText is the text event that follows the press, if any.
std::uint16_t KeypadModifiers(SDL_Keycode key, std::uint16_t modifiers, const char* nextText);

// The virtual key of an SDL key with these modifiers; 0 when Windows has
// none for it.
std::uint8_t VirtualKeyOf(SDL_Keycode key, std::uint16_t modifiers);

// The key message of a key press: WM_SYSKEYDOWN while Alt is held without
// Control, and for F10; WM_KEYDOWN otherwise. Nothing for keys without a
// virtual key.
std::optional<HookMessage> KeyDownMessage(SDL_Keycode key, std::uint16_t modifiers);

// The character a Windows keyboard types with a key press itself, for the
// keys whose characters SDL's text events leave out: control characters,
// Enter, Escape, Backspace, Tab, and everything typed with Control held.
// -1 for none. While Alt is held Windows types nothing that reaches the
// window, with or without Control.
int KeyDownCharacter(SDL_Keycode key, std::uint16_t modifiers);

// Whether text typed with these modifiers reaches the window: with Control
// or Alt held only KeyDownCharacter's characters do.
bool TextReachesWindow(std::uint16_t modifiers);

// The key flags of a mouse message: the buttons held after the event (an
// SDL_BUTTON mask), Shift and Control.
std::uint32_t MouseKeyFlags(std::uint32_t buttons, std::uint16_t modifiers);

HookMessage MouseMoveMessage(int x, int y, std::uint32_t buttons, std::uint16_t modifiers);

// A button going down or up; buttons is the state after it. Nothing for
// buttons Windows has no message of these for.
std::optional<HookMessage> MouseButtonMessage(std::uint8_t button, bool down, int x, int y,
                                              std::uint32_t buttons, std::uint16_t modifiers);

// A vertical wheel turn: 120 per notch away from the user in the high word
// of the first parameter, the cursor's screen position in the second.
// Nothing for a turn of the horizontal wheel alone.
std::optional<HookMessage> MouseWheelMessage(const SDL_MouseWheelEvent& wheel, int screenX,
                                             int screenY, std::uint32_t buttons,
                                             std::uint16_t modifiers);

}  // namespace kanvo::sdl2
