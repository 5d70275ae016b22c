/*
 * Builds the Win32-style messages the input hooks receive: MouseKeyFlags folds held buttons and
 * modifiers into key-flag bits, PackPoint puts two coordinates into one parameter, and the three
 * message builders combine the two.
 */
#include "kanvo/core/hook_message.h"

#include "kanvo/core/win32_numbers.h"

namespace kanvo::core {

std::uint32_t MouseKeyFlags(const MouseHeld& held) {
  std::uint32_t flags = 0;
  if (held.Left) flags |= MouseFlagLeft;
  if (held.Right) flags |= MouseFlagRight;
  if (held.Middle) flags |= MouseFlagMiddle;
  if (held.Back) flags |= MouseFlagBack;
  if (held.Forward) flags |= MouseFlagForward;
  if (held.Shift) flags |= MouseFlagShift;
  if (held.Control) flags |= MouseFlagControl;
  return flags;
}

std::intptr_t PackPoint(int x, int y) {
  // Each coordinate is cut to 16 bits, so negative values wrap; e.g. x 10 and y -1 pack to
  // 0xFFFF000A.
  return static_cast<std::intptr_t>(static_cast<std::uint16_t>(x) |
                                    (std::uint32_t{static_cast<std::uint16_t>(y)} << 16));
}

HookMessage MouseMoveMessage(int x, int y, std::uint32_t keyFlags) {
  return {MessageMouseMove, keyFlags, PackPoint(x, y)};
}

HookMessage MouseButtonMessage(MouseButton button, bool down, int x, int y,
                               std::uint32_t keyFlags) {
  std::uint32_t message = 0;
  switch (button) {
    case MouseButton::Left: message = down ? MessageLeftDown : MessageLeftUp; break;
    case MouseButton::Right: message = down ? MessageRightDown : MessageRightUp; break;
    case MouseButton::Middle: message = down ? MessageMiddleDown : MessageMiddleUp; break;
  }
  return {message, keyFlags, PackPoint(x, y)};
}

HookMessage MouseWheelMessage(int delta, int screenX, int screenY, std::uint32_t keyFlags) {
  // The delta is cut to 16 bits and moved to the high word above the key flags; e.g. -120 becomes
  // 0xFF88 there.
  const auto high = std::uintptr_t{static_cast<std::uint16_t>(delta)} << 16;
  return {MessageMouseWheel, keyFlags | high, PackPoint(screenX, screenY)};
}

}  // namespace kanvo::core
