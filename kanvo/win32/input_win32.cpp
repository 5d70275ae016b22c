// The keyboard state the input modules read, from User32.
#include <windows.h>

#include "kanvo/src/input.h"

namespace kanvo::device {

namespace {
bool IsDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }
}  // namespace

core::Modifiers ReadModifierKeys() {
  core::Modifiers m;
  m.Shift = IsDown(VK_SHIFT);
  m.Control = IsDown(VK_CONTROL);
  m.Alt = IsDown(VK_MENU);
  return m;
}

bool IsKeyHeld(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// A real window's user answers a wait.
void WaitingForKey(bool (*)()) {}

// Windows windows take their input from their users alone.
bool InjectMessage(std::uint32_t, std::uintptr_t, std::intptr_t) { return false; }

}  // namespace kanvo::device
