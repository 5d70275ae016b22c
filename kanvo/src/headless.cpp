// Input a program injects into a window no user can reach, as window
// messages the platform hands to the hooks.
#include "kanvo/headless.h"

#include "kanvo/core/mouse_event.h"
#include "kanvo/core/win32_numbers.h"
#include "kanvo/src/device.h"

namespace kanvo {

bool InjectKey(std::int32_t virtualKey, bool down) {
  if (virtualKey <= 0 || virtualKey > 255) return false;
  return device::InjectMessage(down ? core::MessageKeyDown : core::MessageKeyUp,
                               static_cast<std::uintptr_t>(virtualKey), 0);
}

bool InjectCharacter(std::uint8_t character) {
  return device::InjectMessage(core::MessageChar, character, 0);
}

bool InjectMouse(const MouseEvent& event) {
  const std::optional<core::MouseMessage> m = core::MessageForMouseEvent(event);
  return m && device::InjectMessage(m->Message, m->WParam, static_cast<std::intptr_t>(m->LParam));
}

}  // namespace kanvo
