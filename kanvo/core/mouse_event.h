// Mouse messages to MouseEvents, and the mouse module's event queue. Pure:
// the lock type comes from the caller.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "kanvo/core/ring.h"
#include "kanvo/core/win32_numbers.h"
#include "kanvo/mouse.h"

namespace kanvo::core {

// The MouseKind a message is recorded as; 0 for messages that are not.
std::uint16_t MouseKindOfMessage(std::uint32_t message);

// The key flags of a mouse message's first parameter as MouseButtons bits.
std::uint16_t MouseButtonsFromKeyFlags(std::uint32_t flags);

// The event a message with these parameters records.
MouseEvent MakeMouseEvent(std::uint16_t kind, std::uint32_t wParam, std::uint32_t lParam);

// A mouse message and its two parameters.
struct MouseMessage {
  std::uint32_t Message = 0;
  std::uint32_t WParam = 0, LParam = 0;
};

// The message that records an event like this one, for input made up by a
// program: a press or release is of the first button the event names (left,
// right, middle), held in the message's flags after a press and not after a
// release. Nothing for an event of no kind, or a press or release naming no
// button.
std::optional<MouseMessage> MessageForMouseEvent(const MouseEvent& event);

// The queue and the values of the last event. The current values are read
// without the lock, so they are atomic.
template <class Lock>
struct MouseQueue {
  Ring<MouseEvent, 16, Lock> Events;
  std::atomic<std::uint16_t> CurrentButtons{0};
  std::atomic<std::uint16_t> CurrentX{0};
  std::atomic<std::uint16_t> CurrentY{0};
  std::atomic<std::int16_t> CurrentWheel{0};
};

// Stores one event and makes it the current one, under the lock; a full
// queue drops its oldest event.
template <class Lock>
void PushMouseEvent(MouseQueue<Lock>& queue, std::uint16_t kind, std::uint32_t wParam,
                    std::uint32_t lParam) {
  const MouseEvent event = MakeMouseEvent(kind, wParam, lParam);
  queue.Events.Locked([&](Ring<MouseEvent, 16, Lock>& ring) {
    queue.CurrentButtons.store(event.MouseButtons);
    queue.CurrentX.store(event.X);
    queue.CurrentY.store(event.Y);
    queue.CurrentWheel.store(event.WheelDelta);
    if (ring.Put(event)) ring.DropOldest();
  });
}

}  // namespace kanvo::core
