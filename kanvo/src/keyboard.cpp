// The keyboard module: the window's key messages into KeyRing on the window
// thread, WaitKey and KeyAvailable on the program's thread.
#include <type_traits>

#include "kanvo/graphics.h"
#include "kanvo/keyboard.h"
#include "kanvo/src/device.h"
#include "kanvo/src/input.h"

namespace kanvo {

// The window procedure may still call the handler while the process exits.
static_assert(std::is_trivially_destructible_v<KeyRingState>);

constinit KeyRingState KeyRing;

namespace {

constexpr std::uint32_t PollMilliseconds = 10;

}  // namespace

std::int32_t KeyHookHandler(void* /*window*/, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t /*lParam*/) {
  RecursiveLock& lock = KeyRing.Guard();
  switch (message) {
    case core::MessageCreate:
      lock.Create();
      KeyRing.Reset();
      break;
    case core::MessageDestroy:
      if (lock.Exists()) lock.Destroy();
      break;
    default:
      // Without a window there is no lock and nothing to queue for.
      if (lock.Exists()) {
        core::QueueKeyMessage(KeyRing, message, static_cast<std::uint32_t>(wParam),
                              device::ReadModifierKeys);
      }
      break;
  }
  return 0;
}

std::uint8_t WaitKey() {
  if (!IsGraphicsOpen()) return 0;
  while (KeyRing.Empty()) {
    device::WaitingForKey([] { return !KeyRing.Empty(); });
    device::SleepMilliseconds(PollMilliseconds);
    // Only this thread closes the window, but a closed window never queues.
    if (!IsGraphicsOpen()) return 0;
  }
  std::uint8_t b = 0;
  KeyRing.Pop(b);
  return b;
}

bool KeyAvailable() { return !KeyRing.Empty(); }

bool IsKeyDown(std::int32_t virtualKey) { return device::IsKeyHeld(virtualKey); }

}  // namespace kanvo

// Module start-up, after the graphics module's (which clears the hook slots).
// The anchor symbol keeps this object in programs that call nothing of the
// module.
extern "C" {
extern const int kanvo_keyboard_module;
const int kanvo_keyboard_module = 1;
}

__attribute__((constructor(202))) static void KeyboardModuleStartup() {
  kanvo::KeyHook().store(kanvo::KeyHookHandler);
}
