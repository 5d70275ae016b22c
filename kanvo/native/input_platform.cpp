// The keyboard module's platform calls: the modifier keys as the key message
// being handled saw them, and whether a key is held now.
#include "kanvo/native/sdl_window.h"
#include "kanvo/src/input.h"

namespace kanvo::device {

core::Modifiers ReadModifierKeys() { return native::EventModifiers(); }

bool IsKeyHeld(int virtualKey) { return native::VirtualKeyHeld(virtualKey); }

}  // namespace kanvo::device
