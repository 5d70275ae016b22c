// Input for a window that no user can reach: the headless backend's
// (KANVO_BACKEND=headless), where a program draws and saves pages without
// any display. What is injected reaches the keyboard and mouse modules as a
// real window's input does: WaitKey, KeyAvailable, IsKeyDown, PollMouseEvent
// and the current mouse values see it, in order.
//
// Each call returns false, and queues nothing, unless a window of a backend
// that takes injected input is open (never on the Win32 build).
#pragma once

#include <cstdint>

#include "kanvo/mouse.h"

namespace kanvo {

// A key going down or up, by its virtual-key code (as IsKeyDown takes it).
// Going down it is held for IsKeyDown and queues what a press queues (0 and
// a code for the special keys, nothing for character keys, whose
// characters InjectCharacter types).
bool InjectKey(std::int32_t virtualKey, bool down);

// A typed character, which WaitKey returns as it is.
bool InjectCharacter(std::uint8_t character);

// A mouse event as PollMouseEvent returns it. For MouseDown and MouseUp the
// button bits name the one button pressed or released, beside Shift and
// Control; for MouseMove they are the buttons held. A wheel's position is
// the screen's, the others the window's.
bool InjectMouse(const MouseEvent& event);

}  // namespace kanvo
