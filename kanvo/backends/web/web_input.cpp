#include "kanvo/backends/web/web_input.h"

#include <array>
#include <cmath>
#include <iterator>

#include "kanvo/core/code_page.h"
#include "kanvo/core/win32_numbers.h"

namespace kanvo::web {
namespace {

using core::VkBack, core::VkTab, core::VkClear, core::VkReturn, core::VkPause, core::VkCapital,
    core::VkEscape, core::VkSpace, core::VkPrior, core::VkNext, core::VkEnd, core::VkHome,
    core::VkLeft, core::VkUp, core::VkRight, core::VkDown, core::VkSnapshot, core::VkInsert,
    core::VkDelete, core::VkLeftWin, core::VkRightWin, core::VkApps, core::VkNumpad0,
    core::VkMultiply, core::VkAdd, core::VkSubtract, core::VkDecimal, core::VkDivide, core::VkF1,
    core::VkF10, core::VkNumLock, core::VkScroll, core::VkShift, core::VkControl, core::VkMenu,
    core::VkOem1, core::VkOemPlus, core::VkOemComma, core::VkOemMinus, core::VkOemPeriod,
    core::VkOem2, core::VkOem3, core::VkOem4, core::VkOem5, core::VkOem6, core::VkOem7;

struct KeyRow {
  std::string_view Code;
  std::uint32_t VirtualKey;
};

// The keys whose virtual key does not depend on Num Lock, by the place of
// the key on a US keyboard (KeyboardEvent.code). Windows names both keys of
// a modifier pair by one virtual key in key messages, and Enter's two keys
// by one.
constexpr KeyRow Keys[] = {
    {"KeyA", 'A'},
    {"KeyB", 'B'},
    {"KeyC", 'C'},
    {"KeyD", 'D'},
    {"KeyE", 'E'},
    {"KeyF", 'F'},
    {"KeyG", 'G'},
    {"KeyH", 'H'},
    {"KeyI", 'I'},
    {"KeyJ", 'J'},
    {"KeyK", 'K'},
    {"KeyL", 'L'},
    {"KeyM", 'M'},
    {"KeyN", 'N'},
    {"KeyO", 'O'},
    {"KeyP", 'P'},
    {"KeyQ", 'Q'},
    {"KeyR", 'R'},
    {"KeyS", 'S'},
    {"KeyT", 'T'},
    {"KeyU", 'U'},
    {"KeyV", 'V'},
    {"KeyW", 'W'},
    {"KeyX", 'X'},
    {"KeyY", 'Y'},
    {"KeyZ", 'Z'},
    {"Digit0", '0'},
    {"Digit1", '1'},
    {"Digit2", '2'},
    {"Digit3", '3'},
    {"Digit4", '4'},
    {"Digit5", '5'},
    {"Digit6", '6'},
    {"Digit7", '7'},
    {"Digit8", '8'},
    {"Digit9", '9'},
    {"F1", VkF1 + 0},
    {"F2", VkF1 + 1},
    {"F3", VkF1 + 2},
    {"F4", VkF1 + 3},
    {"F5", VkF1 + 4},
    {"F6", VkF1 + 5},
    {"F7", VkF1 + 6},
    {"F8", VkF1 + 7},
    {"F9", VkF1 + 8},
    {"F10", VkF1 + 9},
    {"F11", VkF1 + 10},
    {"F12", VkF1 + 11},
    {"Backspace", VkBack},
    {"Tab", VkTab},
    {"Enter", VkReturn},
    {"NumpadEnter", VkReturn},
    {"Escape", VkEscape},
    {"Space", VkSpace},
    {"Pause", VkPause},
    {"CapsLock", VkCapital},
    {"PageUp", VkPrior},
    {"PageDown", VkNext},
    {"End", VkEnd},
    {"Home", VkHome},
    {"ArrowLeft", VkLeft},
    {"ArrowUp", VkUp},
    {"ArrowRight", VkRight},
    {"ArrowDown", VkDown},
    {"PrintScreen", VkSnapshot},
    {"Insert", VkInsert},
    {"Delete", VkDelete},
    {"MetaLeft", VkLeftWin},
    {"MetaRight", VkRightWin},
    {"ContextMenu", VkApps},
    {"NumpadMultiply", VkMultiply},
    {"NumpadAdd", VkAdd},
    {"NumpadSubtract", VkSubtract},
    {"NumpadDivide", VkDivide},
    {"NumLock", VkNumLock},
    {"ScrollLock", VkScroll},
    {"ShiftLeft", VkShift},
    {"ShiftRight", VkShift},
    {"ControlLeft", VkControl},
    {"ControlRight", VkControl},
    {"AltLeft", VkMenu},
    {"AltRight", VkMenu},
    {"Semicolon", VkOem1},
    {"Equal", VkOemPlus},
    {"Comma", VkOemComma},
    {"Minus", VkOemMinus},
    {"Period", VkOemPeriod},
    {"Slash", VkOem2},
    {"Backquote", VkOem3},
    {"BracketLeft", VkOem4},
    {"Backslash", VkOem5},
    {"BracketRight", VkOem6},
    {"Quote", VkOem7},
};

// The keypad's keys: with Num Lock on the digits and the decimal point, off
// (or with Shift) the navigation keys printed on them.
struct KeypadRow {
  std::string_view Code;
  std::uint32_t Digit, Navigation;
};
constexpr KeypadRow Keypad[] = {
    {"Numpad0", VkNumpad0, VkInsert},       {"Numpad1", VkNumpad0 + 1, VkEnd},
    {"Numpad2", VkNumpad0 + 2, VkDown},     {"Numpad3", VkNumpad0 + 3, VkNext},
    {"Numpad4", VkNumpad0 + 4, VkLeft},     {"Numpad5", VkNumpad0 + 5, VkClear},
    {"Numpad6", VkNumpad0 + 6, VkRight},    {"Numpad7", VkNumpad0 + 7, VkHome},
    {"Numpad8", VkNumpad0 + 8, VkUp},       {"Numpad9", VkNumpad0 + 9, VkPrior},
    {"NumpadDecimal", VkDecimal, VkDelete},
};

constexpr std::size_t KeyCount = std::size(Keys), CodeCount = KeyCount + std::size(Keypad);

constexpr std::array<std::string_view, CodeCount> Codes = [] {
  std::array<std::string_view, CodeCount> codes{};
  std::size_t n = 0;
  for (const KeyRow& row : Keys) codes[n++] = row.Code;
  for (const KeypadRow& row : Keypad) codes[n++] = row.Code;
  return codes;
}();

std::string_view CodeOf(int number) {
  return number > 0 && static_cast<std::size_t>(number) <= CodeCount ? Codes[number - 1] : "";
}

// A keypad key types a digit (or the decimal point) exactly when Num Lock is
// in effect, which the browser's key value tells whatever its own lock flag
// says.
bool TypesDigit(char32_t c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; }

bool Held(std::uint32_t modifiers, ModifierBits which) { return (modifiers & which) != 0; }

// The virtual key of a press; 0 when Windows has none for it. Letters are
// the layout's: a key that types a letter is that letter's key.
std::uint32_t VirtualKeyOf(const KeyPress& press) {
  const std::string_view code = CodeOf(press.Code);
  if (code.empty()) return 0;
  const char32_t c = press.Character;
  if (code.starts_with("Key")) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= 'A' && c <= 'Z') return c;
  }
  for (const KeyRow& row : Keys) {
    if (row.Code == code) return row.VirtualKey;
  }
  for (const KeypadRow& row : Keypad) {
    if (row.Code == code) return TypesDigit(c) ? row.Digit : row.Navigation;
  }
  return 0;
}

// The key a press holds: a modifier's own side, as GetAsyncKeyState tells.
std::uint32_t HeldKeyOf(std::string_view code, std::uint32_t virtualKey) {
  if (code == "ShiftLeft") return core::VkLeftShift;
  if (code == "ShiftRight") return core::VkRightShift;
  if (code == "ControlLeft") return core::VkLeftControl;
  if (code == "ControlRight") return core::VkRightControl;
  if (code == "AltLeft") return core::VkLeftMenu;
  if (code == "AltRight") return core::VkRightMenu;
  return virtualKey;
}

// What Control makes of a keypad character: the control characters the
// Win32 build receives for '2' to '8' and '/'.
int ControlKeypadCharacter(char c) {
  if (c == '2') return 0;
  if (c >= '3' && c <= '7') return c - '3' + 27;
  if (c == '8') return 127;
  if (c == '/') return 31;
  return c;
}

// The character a press types, as a Windows keyboard types it: -1 for none.
int CharacterOf(const KeyPress& press, std::uint32_t virtualKey) {
  const std::string_view code = CodeOf(press.Code);
  const std::uint32_t m = press.Modifiers;
  // While Alt is held nothing typed reaches the window, Control or not.
  if (Held(m, ModAlt)) return -1;
  const bool control = Held(m, ModControl), shift = Held(m, ModShift);
  if (code == "Enter" || code == "NumpadEnter") return control ? 10 : 13;
  if (code == "Backspace") return 8;
  if (code == "Escape") return 27;
  if (code == "Tab") return control ? -1 : 9;
  const char32_t c = press.Character;
  if (!control) return c >= 0x20 && c != 0x7F ? core::CodePageByte(c) : -1;
  if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<int>(virtualKey - 'A' + 1);
  if (code == "BracketLeft") return 27;
  if (code == "Backslash") return 28;
  if (code == "BracketRight") return 29;
  if (code == "Space") return ' ';
  if (code == "Digit2") return shift ? 0 : -1;   // Control+@
  if (code == "Digit6") return shift ? 30 : -1;  // Control+^
  if (code == "Minus") return shift ? 31 : -1;   // Control+_
  if (code == "NumpadDivide") return ControlKeypadCharacter('/');
  if (code == "NumpadMultiply") return '*';
  if (code == "NumpadSubtract") return '-';
  if (code == "NumpadAdd") return '+';
  if (!code.starts_with("Numpad") || !TypesDigit(c)) return -1;
  if (c == '.' || c == ',') return '.';
  return ControlKeypadCharacter(static_cast<char>(c));
}

}  // namespace

std::span<const std::string_view> KeyCodes() { return Codes; }

KeyResult TranslateKeyDown(const KeyPress& press) {
  KeyResult result;
  const std::uint32_t vk = VirtualKeyOf(press);
  result.Character = CharacterOf(press, vk);
  if (vk == 0) return result;
  result.HeldKey = static_cast<std::uint8_t>(HeldKeyOf(CodeOf(press.Code), vk));
  const bool system =
      (Held(press.Modifiers, ModAlt) && !Held(press.Modifiers, ModControl)) || vk == VkF10;
  result.Down = HookMessage{system ? core::MessageSysKeyDown : core::MessageKeyDown, vk, 0};
  return result;
}

std::uint32_t MouseKeyFlags(std::uint32_t buttons, std::uint32_t modifiers) {
  return core::MouseKeyFlags({
      .Left = (buttons & 1) != 0,
      .Right = (buttons & 2) != 0,
      .Middle = (buttons & 4) != 0,
      .Back = (buttons & 8) != 0,
      .Forward = (buttons & 16) != 0,
      .Shift = Held(modifiers, ModShift),
      .Control = Held(modifiers, ModControl),
  });
}

HookMessage MouseMoveMessage(int x, int y, std::uint32_t buttons, std::uint32_t modifiers) {
  return core::MouseMoveMessage(x, y, MouseKeyFlags(buttons, modifiers));
}

std::optional<HookMessage> MouseButtonMessage(int button, bool down, int x, int y,
                                              std::uint32_t buttons, std::uint32_t modifiers) {
  core::MouseButton which{};
  switch (button) {
    case 0: which = core::MouseButton::Left; break;
    case 1: which = core::MouseButton::Middle; break;
    case 2: which = core::MouseButton::Right; break;
    default: return std::nullopt;
  }
  return core::MouseButtonMessage(which, down, x, y, MouseKeyFlags(buttons, modifiers));
}

std::optional<HookMessage> MouseWheelMessage(double deltaY, WheelUnit unit, int screenX,
                                             int screenY, std::uint32_t buttons,
                                             std::uint32_t modifiers) {
  const double perNotch = unit == WheelUnit::Pixel ? 100 : unit == WheelUnit::Line ? 3 : 1;
  const auto delta = static_cast<int>(std::lround(-deltaY / perNotch * 120));
  if (delta == 0) return std::nullopt;
  return core::MouseWheelMessage(delta, screenX, screenY, MouseKeyFlags(buttons, modifiers));
}

}  // namespace kanvo::web
