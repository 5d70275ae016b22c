// The mouse module: the window's mouse messages into MouseRing and the current
// values on the window thread, the readers on the program's thread.
#include <type_traits>

#include "kanvo/graphics.h"
#include "kanvo/mouse.h"
#include "kanvo/src/input.h"

namespace kanvo {

// The window procedure may still call the handler while the process exits.
static_assert(std::is_trivially_destructible_v<MouseQueueState>);

constinit MouseQueueState MouseRing;
// The window whose creation the handler last saw.
constinit std::atomic<void*> MouseWindow{nullptr};

std::int32_t MouseHookHandler(void* window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  RecursiveLock& lock = MouseRing.Events.Guard();
  switch (message) {
    case core::MessageCreate:
      MouseWindow.store(window);
      lock.Create();
      MouseRing.Events.Reset();
      break;
    case core::MessageDestroy:
      if (lock.Exists()) lock.Destroy();
      break;
    default: {
      const std::uint16_t kind = core::MouseKindOfMessage(message);
      // Without a window there is no lock and nothing to record.
      if (kind != 0 && lock.Exists()) {
        core::PushMouseEvent(MouseRing, kind, static_cast<std::uint32_t>(wParam),
                             static_cast<std::uint32_t>(lParam));
      }
      break;
    }
  }
  return 0;
}

std::uint16_t CurrentMouseButtons() { return MouseRing.CurrentButtons.load(); }
std::uint16_t CurrentMouseX() { return MouseRing.CurrentX.load(); }
std::uint16_t CurrentMouseY() { return MouseRing.CurrentY.load(); }

bool PollMouseEvent(MouseEvent& event) {
  // Once the window is gone its lock is too, and nothing writes the ring any
  // more: what it left can be taken without the lock.
  if (MouseRing.Events.Guard().Exists()) return MouseRing.Events.Pop(event);
  return MouseRing.Events.Take(event);
}

}  // namespace kanvo

// Module start-up, after the graphics and keyboard modules'. The anchor
// symbol keeps this object in programs that call nothing of the module.
extern "C" {
extern const int kanvo_mouse_module;
const int kanvo_mouse_module = 1;
}

__attribute__((constructor(203))) static void MouseModuleStartup() {
  kanvo::MouseHook().store(kanvo::MouseHookHandler);
}
