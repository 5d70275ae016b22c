// Window messages for the input hooks as a backend makes them from its
// platform's events, so that every backend hands the hooks the parameters a
// Win32 window procedure gets. Pure: each backend turns its own button
// numbers and modifier state into these terms.
#pragma once

#include <cstdint>

namespace kanvo::core {

// One message for a hook, with its two parameters.
struct HookMessage {
  std::uint32_t Message = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
};

// The buttons and modifier keys held at a mouse event.
struct MouseHeld {
  bool Left = false, Right = false, Middle = false, Back = false, Forward = false;
  bool Shift = false, Control = false;
};

// The key flags of a mouse message's first parameter.
std::uint32_t MouseKeyFlags(const MouseHeld& held);

// Two coordinates as one message parameter: x in the low word, y in the
// high word, each as 16 bits.
std::intptr_t PackPoint(int x, int y);

// The buttons that have messages of their own; the others' never reach the
// hooks.
enum class MouseButton { Left, Right, Middle };

HookMessage MouseMoveMessage(int x, int y, std::uint32_t keyFlags);

// A button going down or up; keyFlags are the state after it.
HookMessage MouseButtonMessage(MouseButton button, bool down, int x, int y, std::uint32_t keyFlags);

// A vertical wheel turn of delta (120 a notch away from the user) at a
// screen position.
HookMessage MouseWheelMessage(int delta, int screenX, int screenY, std::uint32_t keyFlags);

}  // namespace kanvo::core
