/*
 * Turns SDL keyboard and mouse events into the Windows-style hook messages and characters the core
 * takes, mostly by table lookup. Keys holds every key whose virtual key is fixed, and the two
 * keypad tables hold the keypad's keys with Num Lock on and off. VirtualKeyOf tries Keys first and
 * then picks a keypad table from the modifiers, so the modifiers a keypad press is read with
 * should come from KeypadModifiers before KeyDownMessage or KeyDownCharacter sees them. The mouse
 * functions build their flags from SDL's button mask and modifiers and leave the packing to the
 * core's builders. No state is kept between calls.
 */
#include "kanvo/backends/sdl2/sdl2_input.h"

#include <array>

#include "kanvo/core/win32_numbers.h"

namespace kanvo::sdl2 {
namespace {

// The virtual keys, by their Windows names.
using core::VkBack, core::VkTab, core::VkClear, core::VkReturn, core::VkPause, core::VkCapital,
    core::VkEscape, core::VkSpace, core::VkPrior, core::VkNext, core::VkEnd, core::VkHome,
    core::VkLeft, core::VkUp, core::VkRight, core::VkDown, core::VkSnapshot, core::VkInsert,
    core::VkDelete, core::VkLeftWin, core::VkRightWin, core::VkApps, core::VkNumpad0,
    core::VkMultiply, core::VkAdd, core::VkSubtract, core::VkDecimal, core::VkDivide, core::VkF1,
    core::VkF10, core::VkNumLock, core::VkScroll, core::VkOem1, core::VkOemPlus, core::VkOemComma,
    core::VkOemMinus, core::VkOemPeriod, core::VkOem2, core::VkOem3, core::VkOem4, core::VkOem5,
    core::VkOem6, core::VkOem7;

// Each of these stands for both the left and the right key of its pair in the table below.
constexpr auto Shift = static_cast<std::uint16_t>(core::VkShift);
constexpr auto Control = static_cast<std::uint16_t>(core::VkControl);
constexpr auto Menu = static_cast<std::uint16_t>(core::VkMenu);

// The keys whose virtual key does not depend on Num Lock. Letters and
// digits are named by their unshifted character, so a layout's letters keep
// their own virtual keys as they do on Windows.
constexpr std::array<KeyRow, 93> Keys = [] {
  // Filled in order: 26 letters, 10 digits, 12 function keys, then the 45 named rows, which makes
  // the 93 the array is sized for.
  std::array<KeyRow, 93> rows{};
  std::size_t n = 0;
  // SDL names a letter key by its lower-case character and Windows by the upper case, so 'q' gives
  // 'Q'.
  for (int c = 'a'; c <= 'z'; ++c) rows[n++] = {c, static_cast<std::uint8_t>(c - 'a' + 'A')};
  // A digit's virtual key is its own character, so '7' gives '7'.
  for (int c = '0'; c <= '9'; ++c) rows[n++] = {c, static_cast<std::uint8_t>(c)};
  // SDL's F1 to F12 keycodes and the Windows F1 to F12 keys each run in a row, so F5 is SDLK_F1 +
  // 4 and VkF1 + 4.
  for (int f = 0; f < 12; ++f) rows[n++] = {SDLK_F1 + f, static_cast<std::uint8_t>(VkF1 + f)};
  const KeyRow named[] = {
      {SDLK_BACKSPACE, VkBack},
      {SDLK_TAB, VkTab},
      {SDLK_RETURN, VkReturn},
      {SDLK_KP_ENTER, VkReturn},  // the same key to Windows, told apart only by a flag
      {SDLK_ESCAPE, VkEscape},
      {SDLK_SPACE, VkSpace},
      {SDLK_PAUSE, VkPause},
      {SDLK_CAPSLOCK, VkCapital},
      {SDLK_PAGEUP, VkPrior},
      {SDLK_PAGEDOWN, VkNext},
      {SDLK_END, VkEnd},
      {SDLK_HOME, VkHome},
      {SDLK_LEFT, VkLeft},
      {SDLK_UP, VkUp},
      {SDLK_RIGHT, VkRight},
      {SDLK_DOWN, VkDown},
      {SDLK_PRINTSCREEN, VkSnapshot},
      {SDLK_INSERT, VkInsert},
      {SDLK_DELETE, VkDelete},
      {SDLK_LGUI, VkLeftWin},
      {SDLK_RGUI, VkRightWin},
      {SDLK_APPLICATION, VkApps},
      {SDLK_KP_MULTIPLY, VkMultiply},
      {SDLK_KP_PLUS, VkAdd},
      {SDLK_KP_MINUS, VkSubtract},
      {SDLK_KP_DIVIDE, VkDivide},
      {SDLK_NUMLOCKCLEAR, VkNumLock},
      {SDLK_SCROLLLOCK, VkScroll},
      // Windows names both keys of a pair by one virtual key in key messages
      {SDLK_LSHIFT, Shift},
      {SDLK_RSHIFT, Shift},
      {SDLK_LCTRL, Control},
      {SDLK_RCTRL, Control},
      {SDLK_LALT, Menu},
      {SDLK_RALT, Menu},
      // punctuation of a US keyboard
      {SDLK_SEMICOLON, VkOem1},
      {SDLK_EQUALS, VkOemPlus},
      {SDLK_COMMA, VkOemComma},
      {SDLK_MINUS, VkOemMinus},
      {SDLK_PERIOD, VkOemPeriod},
      {SDLK_SLASH, VkOem2},
      {SDLK_BACKQUOTE, VkOem3},
      {SDLK_LEFTBRACKET, VkOem4},
      {SDLK_BACKSLASH, VkOem5},
      {SDLK_RIGHTBRACKET, VkOem6},
      {SDLK_QUOTE, VkOem7},
  };
  for (const KeyRow& row : named) rows[n++] = row;
  if (n != rows.size()) throw "the table's size is off";  // stops the compilation
  return rows;
}();

// The keypad with Num Lock on: digits and the decimal point.
constexpr std::array<KeyRow, 11> KeypadDigits = {{
    {SDLK_KP_0, VkNumpad0},
    {SDLK_KP_1, VkNumpad0 + 1},
    {SDLK_KP_2, VkNumpad0 + 2},
    {SDLK_KP_3, VkNumpad0 + 3},
    {SDLK_KP_4, VkNumpad0 + 4},
    {SDLK_KP_5, VkNumpad0 + 5},
    {SDLK_KP_6, VkNumpad0 + 6},
    {SDLK_KP_7, VkNumpad0 + 7},
    {SDLK_KP_8, VkNumpad0 + 8},
    {SDLK_KP_9, VkNumpad0 + 9},
    {SDLK_KP_PERIOD, VkDecimal},
}};

// The same keys with Num Lock off: the navigation keys printed on them.
constexpr std::array<KeyRow, 11> KeypadNavigation = {{
    {SDLK_KP_0, VkInsert},
    {SDLK_KP_1, VkEnd},
    {SDLK_KP_2, VkDown},
    {SDLK_KP_3, VkNext},
    {SDLK_KP_4, VkLeft},
    {SDLK_KP_5, VkClear},
    {SDLK_KP_6, VkRight},
    {SDLK_KP_7, VkHome},
    {SDLK_KP_8, VkUp},
    {SDLK_KP_9, VkPrior},
    {SDLK_KP_PERIOD, VkDelete},
}};

// A linear search that returns the first row whose key matches. Keys are unique in each table, but
// virtual keys are not: SDLK_RETURN and SDLK_KP_ENTER both give VkReturn. 0 means the key was not
// found.
std::uint8_t Find(std::span<const KeyRow> rows, SDL_Keycode key) {
  for (const KeyRow& row : rows) {
    if (row.Key == key) return row.VirtualKey;
  }
  return 0;
}

// A group such as KMOD_SHIFT covers both keys of its pair, so holding either side counts.
bool Held(std::uint16_t modifiers, SDL_Keymod which) { return (modifiers & which) != 0; }

// Num Lock's keypad digits; Shift turns them into navigation keys for as
// long as it is held.
bool KeypadTypesDigits(std::uint16_t modifiers) {
  // Example: with Num Lock on and Shift held, KP_8 reads as VkUp, not as VkNumpad0 + 8.
  return Held(modifiers, KMOD_NUM) && !Held(modifiers, KMOD_SHIFT);
}

// What Control makes of a keypad character: the X keyboard's control
// characters for '2' to '8' and '/', as the Win32 build receives them.
int ControlKeypadCharacter(char c) {
  // '2' gives 0, as Control+@ does. '3' to '7' count up from 27, so '5' gives 29. '8' gives 127.
  // Every other character, '1' or '9' among them, comes back unchanged.
  if (c == '2') return 0;
  if (c >= '3' && c <= '7') return c - '3' + 27;
  if (c == '8') return 127;
  if (c == '/') return 31;
  return c;
}

}  // namespace

// Spans over the constexpr arrays, which live for the whole program.
std::span<const KeyRow> KeyTable() { return Keys; }
std::span<const KeyRow> KeypadNavigationTable() { return KeypadNavigation; }

std::uint16_t KeypadModifiers(SDL_Keycode key, std::uint16_t modifiers, const char* nextText) {
  // Only the keypad's digits and point are corrected; every other key keeps the modifiers it came
  // with.
  if (Find(KeypadDigits, key) == 0) return modifiers;
  const bool typed = nextText != nullptr && ((nextText[0] >= '0' && nextText[0] <= '9') ||
                                             nextText[0] == '.' || nextText[0] == ',');
  // Example: KP_4 with Shift held, followed by the text "4", comes back with Num Lock set and
  // Shift cleared, so VirtualKeyOf reads it as VkNumpad0 + 4.
  if (typed) return static_cast<std::uint16_t>((modifiers | KMOD_NUM) & ~KMOD_SHIFT);
  // With Control or Alt held the text may be left out for other reasons.
  if (Held(modifiers, KMOD_CTRL) || Held(modifiers, KMOD_ALT)) return modifiers;
  // No text and no Control or Alt: the key typed nothing, so Num Lock is taken as off and KP_4
  // reads as VkLeft.
  return static_cast<std::uint16_t>(modifiers & ~KMOD_NUM);
}

std::uint8_t VirtualKeyOf(SDL_Keycode key, std::uint16_t modifiers) {
  // Keys comes first because its rows never depend on the modifiers. Only keys missing from it
  // fall through to a keypad table, and a key that is in neither gives 0.
  if (const std::uint8_t vk = Find(Keys, key); vk != 0) return vk;
  return Find(KeypadTypesDigits(modifiers) ? std::span<const KeyRow>(KeypadDigits)
                                           : std::span<const KeyRow>(KeypadNavigation),
              key);
}

std::optional<HookMessage> KeyDownMessage(SDL_Keycode key, std::uint16_t modifiers) {
  const std::uint8_t vk = VirtualKeyOf(key, modifiers);
  if (vk == 0) return std::nullopt;
  // Example: Alt+X gives the system message, Control+Alt+X the plain one, and F10 gives the system
  // message with no modifier held.
  const bool system = (Held(modifiers, KMOD_ALT) && !Held(modifiers, KMOD_CTRL)) || vk == VkF10;
  return HookMessage{system ? core::MessageSysKeyDown : core::MessageKeyDown, vk, 0};
}

int KeyDownCharacter(SDL_Keycode key, std::uint16_t modifiers) {
  if (Held(modifiers, KMOD_ALT)) return -1;
  const bool control = Held(modifiers, KMOD_CTRL);
  const bool shift = Held(modifiers, KMOD_SHIFT);
  switch (key) {
    case SDLK_RETURN:
    // Control+Enter types a line feed (10), Enter alone a carriage return (13).
    case SDLK_KP_ENTER: return control ? 10 : 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_ESCAPE: return 27;
    // Control+Tab types nothing.
    case SDLK_TAB: return control ? -1 : 9;
    default: break;
  }
  // Without Control the text events carry every other character.
  if (!control) return -1;
  // SDL's letter keycodes are lower-case characters, so Control+C gives 'c' - 'a' + 1 = 3.
  if (key >= 'a' && key <= 'z') return key - 'a' + 1;
  switch (key) {
    case SDLK_LEFTBRACKET: return 27;
    case SDLK_BACKSLASH: return 28;
    case SDLK_RIGHTBRACKET: return 29;
    case SDLK_SPACE: return ' ';
    case SDLK_2: return shift ? 0 : -1;       // Control+@
    case SDLK_6: return shift ? 30 : -1;      // Control+^
    case SDLK_MINUS: return shift ? 31 : -1;  // Control+_
    case SDLK_KP_DIVIDE: return ControlKeypadCharacter('/');
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    default: break;
  }
  // Only the keypad's digits and point are left here. They type only while Num Lock is in effect
  // and Shift is not held, so with Control they type nothing otherwise.
  if (!KeypadTypesDigits(modifiers)) return -1;
  if (key == SDLK_KP_PERIOD) return '.';
  if (key == SDLK_KP_0) return '0';
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    // SDL's KP_1 to KP_9 run in a row. Control+KP_5 goes through ControlKeypadCharacter('5') and
    // gives 29, while Control+KP_1 gives '1' unchanged.
    return ControlKeypadCharacter(static_cast<char>('1' + (key - SDLK_KP_1)));
  }
  return -1;
}

bool TextReachesWindow(std::uint16_t modifiers) {
  // Shift alone never holds text back; Control or Alt always does.
  return !Held(modifiers, KMOD_CTRL) && !Held(modifiers, KMOD_ALT);
}

std::uint32_t MouseKeyFlags(std::uint32_t buttons, std::uint16_t modifiers) {
  // Each SDL_BUTTON mask is tested on its own. Alt does not appear among the flags, and the flags'
  // layout is left to core::MouseKeyFlags.
  return core::MouseKeyFlags({
      .Left = (buttons & SDL_BUTTON_LMASK) != 0,
      .Right = (buttons & SDL_BUTTON_RMASK) != 0,
      .Middle = (buttons & SDL_BUTTON_MMASK) != 0,
      .Back = (buttons & SDL_BUTTON_X1MASK) != 0,
      .Forward = (buttons & SDL_BUTTON_X2MASK) != 0,
      .Shift = Held(modifiers, KMOD_SHIFT),
      .Control = Held(modifiers, KMOD_CTRL),
  });
}

HookMessage MouseMoveMessage(int x, int y, std::uint32_t buttons, std::uint16_t modifiers) {
  return core::MouseMoveMessage(x, y, MouseKeyFlags(buttons, modifiers));
}

std::optional<HookMessage> MouseButtonMessage(std::uint8_t button, bool down, int x, int y,
                                              std::uint32_t buttons, std::uint16_t modifiers) {
  core::MouseButton which{};
  switch (button) {
    case SDL_BUTTON_LEFT: which = core::MouseButton::Left; break;
    case SDL_BUTTON_RIGHT: which = core::MouseButton::Right; break;
    case SDL_BUTTON_MIDDLE: which = core::MouseButton::Middle; break;
    // Back and forward (X1 and X2) give no message here, though MouseKeyFlags still reports them
    // as held in other messages.
    default: return std::nullopt;
  }
  return core::MouseButtonMessage(which, down, x, y, MouseKeyFlags(buttons, modifiers));
}

std::optional<HookMessage> MouseWheelMessage(const SDL_MouseWheelEvent& wheel, int screenX,
                                             int screenY, std::uint32_t buttons,
                                             std::uint16_t modifiers) {
  // Only the vertical turn is read, so an event that only turns the horizontal wheel has y of 0
  // and is dropped below. With FLIPPED, SDL reports y reversed, and negating it restores the
  // physical direction.
  int notches = wheel.y;
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0) return std::nullopt;
  // Example: y of -2 becomes -240.
  return core::MouseWheelMessage(notches * 120, screenX, screenY,
                                 MouseKeyFlags(buttons, modifiers));
}

}  // namespace kanvo::sdl2
