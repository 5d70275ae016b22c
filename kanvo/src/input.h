// The input modules' state and hook handlers, and the few platform calls
// they need. Internal to the library; tests include it to look inside.
#pragma once

#include <atomic>
#include <cstdint>

#include "kanvo/core/key_queue.h"
#include "kanvo/core/mouse_event.h"
#include "kanvo/src/lock.h"

namespace kanvo {

// Each queue's lock exists from the window's creation to its destruction,
// made and destroyed on the window thread.
using KeyRingState = core::KeyByteRing<RecursiveLock>;
using MouseQueueState = core::MouseQueue<RecursiveLock>;

extern KeyRingState KeyRing;
extern MouseQueueState MouseRing;
extern std::atomic<void*> MouseWindow;

std::int32_t KeyHookHandler(void* window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);
std::int32_t MouseHookHandler(void* window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);

namespace device {

// Which modifier keys were down when the key message being handled was
// sent; called on the window thread.
core::Modifiers ReadModifierKeys();

// Whether a key (a virtual-key code) is held down at this moment.
bool IsKeyHeld(int virtualKey);

// WaitKey is about to wait for a key with none queued. A platform whose
// window no user can type into answers with a close request, unless
// keyQueued, asked where input is handed on, says a key has come meanwhile.
void WaitingForKey(bool (*keyQueued)());

}  // namespace device
}  // namespace kanvo
