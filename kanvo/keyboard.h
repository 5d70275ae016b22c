// kanvo keyboard module: the graphics window's key messages as a byte stream.
// An ordinary character is one byte; a special key is 0 followed by its code;
// the close button and Alt+F4 give 0, 107. At most 31 bytes wait; when more
// arrive the oldest entry is dropped.
#pragma once

#include <cstdint>

namespace kanvo {

inline constexpr std::uint8_t ExtendedPrefix = 0;
inline constexpr std::uint8_t CloseKeyCode = 107;

// Bytes of keys that give a control character rather than a letter.
enum KeyCharacter : std::uint8_t {
  KeyBackspace = 8,
  KeyTab = 9,
  KeyEnter = 13,
  KeyEscape = 27,
};

// Codes that follow ExtendedPrefix for special keys pressed alone (with
// Shift, Control or Alt some of them give other codes).
enum ExtendedKeyCode : std::uint8_t {
  KeyF1 = 59,  // F1..F10 are 59..68
  KeyF10 = 68,
  KeyHome = 71,
  KeyUp = 72,
  KeyPageUp = 73,
  KeyLeft = 75,
  KeyRight = 77,
  KeyEnd = 79,
  KeyDown = 80,
  KeyPageDown = 81,
  KeyInsert = 82,
  KeyDelete = 83,
};

// Virtual-key codes of IsKeyDown; a letter's or digit's code is its capital
// character ('A', '7').
enum VirtualKeyNumber : std::int32_t {
  VirtualKeyBackspace = 8,
  VirtualKeyEnter = 13,
  VirtualKeyShift = 16,
  VirtualKeyControl = 17,
  VirtualKeyEscape = 27,
  VirtualKeySpace = 32,
  VirtualKeyLeft = 37,
  VirtualKeyUp = 38,
  VirtualKeyRight = 39,
  VirtualKeyDown = 40,
};

// The oldest queued byte, waiting (in 10 ms steps) for one; 0 at once when
// the graphics window is not open.
std::uint8_t WaitKey();

// True when at least one byte is queued.
bool KeyAvailable();

// Whether the key with this virtual-key code (VK_LEFT is 37, 'A' is 65) is
// held down at this moment, window or no window. Unlike the queue it sees
// keys as they are, so a program that polls once a frame may miss a tap.
bool IsKeyDown(std::int32_t virtualKey);

}  // namespace kanvo
