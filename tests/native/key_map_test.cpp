// SDL's keys as Windows' virtual keys, key messages and typed characters.
// The expected values are Windows' virtual-key numbers and, for characters,
// what the Win32 build received under Wine for the same real keys.
#include <doctest/doctest.h>

#include <array>
#include <set>
#include <string>

#include "kanvo/backends/sdl2/sdl2_input.h"
#include "kanvo/core/code_page.h"
#include "kanvo/core/win32_numbers.h"

using namespace kanvo;
using sdl2::KeyDownCharacter;
using sdl2::VirtualKeyOf;

namespace {

struct Expected {
  SDL_Keycode Key;
  int VirtualKey;
};

// Written out from WinUser.h, one row per key, independently of the table
// under test.
constexpr Expected Keys[] = {
    {SDLK_a, 'A'},
    {SDLK_b, 'B'},
    {SDLK_c, 'C'},
    {SDLK_d, 'D'},
    {SDLK_e, 'E'},
    {SDLK_f, 'F'},
    {SDLK_g, 'G'},
    {SDLK_h, 'H'},
    {SDLK_i, 'I'},
    {SDLK_j, 'J'},
    {SDLK_k, 'K'},
    {SDLK_l, 'L'},
    {SDLK_m, 'M'},
    {SDLK_n, 'N'},
    {SDLK_o, 'O'},
    {SDLK_p, 'P'},
    {SDLK_q, 'Q'},
    {SDLK_r, 'R'},
    {SDLK_s, 'S'},
    {SDLK_t, 'T'},
    {SDLK_u, 'U'},
    {SDLK_v, 'V'},
    {SDLK_w, 'W'},
    {SDLK_x, 'X'},
    {SDLK_y, 'Y'},
    {SDLK_z, 'Z'},
    {SDLK_0, '0'},
    {SDLK_1, '1'},
    {SDLK_2, '2'},
    {SDLK_3, '3'},
    {SDLK_4, '4'},
    {SDLK_5, '5'},
    {SDLK_6, '6'},
    {SDLK_7, '7'},
    {SDLK_8, '8'},
    {SDLK_9, '9'},
    {SDLK_F1, 0x70},
    {SDLK_F2, 0x71},
    {SDLK_F3, 0x72},
    {SDLK_F4, 0x73},
    {SDLK_F5, 0x74},
    {SDLK_F6, 0x75},
    {SDLK_F7, 0x76},
    {SDLK_F8, 0x77},
    {SDLK_F9, 0x78},
    {SDLK_F10, 0x79},
    {SDLK_F11, 0x7A},
    {SDLK_F12, 0x7B},
    {SDLK_BACKSPACE, 0x08},     // VK_BACK
    {SDLK_TAB, 0x09},           // VK_TAB
    {SDLK_RETURN, 0x0D},        // VK_RETURN
    {SDLK_KP_ENTER, 0x0D},      // VK_RETURN, the extended one
    {SDLK_ESCAPE, 0x1B},        // VK_ESCAPE
    {SDLK_SPACE, 0x20},         // VK_SPACE
    {SDLK_PAUSE, 0x13},         // VK_PAUSE
    {SDLK_CAPSLOCK, 0x14},      // VK_CAPITAL
    {SDLK_PAGEUP, 0x21},        // VK_PRIOR
    {SDLK_PAGEDOWN, 0x22},      // VK_NEXT
    {SDLK_END, 0x23},           // VK_END
    {SDLK_HOME, 0x24},          // VK_HOME
    {SDLK_LEFT, 0x25},          // VK_LEFT
    {SDLK_UP, 0x26},            // VK_UP
    {SDLK_RIGHT, 0x27},         // VK_RIGHT
    {SDLK_DOWN, 0x28},          // VK_DOWN
    {SDLK_PRINTSCREEN, 0x2C},   // VK_SNAPSHOT
    {SDLK_INSERT, 0x2D},        // VK_INSERT
    {SDLK_DELETE, 0x2E},        // VK_DELETE
    {SDLK_LGUI, 0x5B},          // VK_LWIN
    {SDLK_RGUI, 0x5C},          // VK_RWIN
    {SDLK_APPLICATION, 0x5D},   // VK_APPS
    {SDLK_KP_MULTIPLY, 0x6A},   // VK_MULTIPLY
    {SDLK_KP_PLUS, 0x6B},       // VK_ADD
    {SDLK_KP_MINUS, 0x6D},      // VK_SUBTRACT
    {SDLK_KP_DIVIDE, 0x6F},     // VK_DIVIDE
    {SDLK_NUMLOCKCLEAR, 0x90},  // VK_NUMLOCK
    {SDLK_SCROLLLOCK, 0x91},    // VK_SCROLL
    {SDLK_LSHIFT, 0x10},
    {SDLK_RSHIFT, 0x10},  // VK_SHIFT
    {SDLK_LCTRL, 0x11},
    {SDLK_RCTRL, 0x11},  // VK_CONTROL
    {SDLK_LALT, 0x12},
    {SDLK_RALT, 0x12},          // VK_MENU
    {SDLK_SEMICOLON, 0xBA},     // VK_OEM_1
    {SDLK_EQUALS, 0xBB},        // VK_OEM_PLUS
    {SDLK_COMMA, 0xBC},         // VK_OEM_COMMA
    {SDLK_MINUS, 0xBD},         // VK_OEM_MINUS
    {SDLK_PERIOD, 0xBE},        // VK_OEM_PERIOD
    {SDLK_SLASH, 0xBF},         // VK_OEM_2
    {SDLK_BACKQUOTE, 0xC0},     // VK_OEM_3
    {SDLK_LEFTBRACKET, 0xDB},   // VK_OEM_4
    {SDLK_BACKSLASH, 0xDC},     // VK_OEM_5
    {SDLK_RIGHTBRACKET, 0xDD},  // VK_OEM_6
    {SDLK_QUOTE, 0xDE},         // VK_OEM_7
};

struct Keypad {
  SDL_Keycode Key;
  int WithNumLock, WithoutNumLock;
};

constexpr Keypad KeypadKeys[] = {
    {SDLK_KP_0, 0x60, 0x2D},       // VK_NUMPAD0, VK_INSERT
    {SDLK_KP_1, 0x61, 0x23},       // VK_END
    {SDLK_KP_2, 0x62, 0x28},       // VK_DOWN
    {SDLK_KP_3, 0x63, 0x22},       // VK_NEXT
    {SDLK_KP_4, 0x64, 0x25},       // VK_LEFT
    {SDLK_KP_5, 0x65, 0x0C},       // VK_CLEAR
    {SDLK_KP_6, 0x66, 0x27},       // VK_RIGHT
    {SDLK_KP_7, 0x67, 0x24},       // VK_HOME
    {SDLK_KP_8, 0x68, 0x26},       // VK_UP
    {SDLK_KP_9, 0x69, 0x21},       // VK_PRIOR
    {SDLK_KP_PERIOD, 0x6E, 0x2E},  // VK_DECIMAL, VK_DELETE
};

constexpr std::uint16_t None = KMOD_NONE, Shift = KMOD_LSHIFT, Control = KMOD_LCTRL,
                        Alt = KMOD_LALT, NumLock = KMOD_NUM;

}  // namespace

TEST_CASE("every key of the table has its Windows virtual key") {
  for (const Expected& e : Keys) {
    CAPTURE(SDL_GetKeyName(e.Key));
    CHECK(VirtualKeyOf(e.Key, None) == e.VirtualKey);
    // Num Lock and the modifiers change none of them.
    CHECK(VirtualKeyOf(e.Key, NumLock | Shift | Control | Alt) == e.VirtualKey);
  }
  // and the table has no row the list above lacks
  std::set<SDL_Keycode> listed;
  for (const Expected& e : Keys) listed.insert(e.Key);
  for (const sdl2::KeyRow& row : sdl2::KeyTable()) {
    CAPTURE(SDL_GetKeyName(row.Key));
    CHECK(listed.contains(row.Key));
  }
  CHECK(sdl2::KeyTable().size() == std::size(Keys));
}

TEST_CASE("keypad keys follow Num Lock, and Shift turns its digits back into navigation") {
  for (const Keypad& k : KeypadKeys) {
    CAPTURE(SDL_GetKeyName(k.Key));
    CHECK(VirtualKeyOf(k.Key, NumLock) == k.WithNumLock);
    CHECK(VirtualKeyOf(k.Key, None) == k.WithoutNumLock);
    CHECK(VirtualKeyOf(k.Key, NumLock | Shift) == k.WithoutNumLock);
    CHECK(VirtualKeyOf(k.Key, Control) == k.WithoutNumLock);
  }
  CHECK(sdl2::KeypadNavigationTable().size() == std::size(KeypadKeys));
}

TEST_CASE("a keypad key's text says whether Num Lock is in effect") {
  struct Case {
    SDL_Keycode Key;
    std::uint16_t Modifiers;
    const char* Text;
    int VirtualKey;
  };
  const Case cases[] = {
      // a digit typed: Num Lock is on, whatever SDL's flag says
      {SDLK_KP_7, None, "7", 0x67},
      {SDLK_KP_7, NumLock, "7", 0x67},
      {SDLK_KP_PERIOD, None, ".", 0x6E},
      {SDLK_KP_PERIOD, None, ",", 0x6E},
      // nothing typed: it is off
      {SDLK_KP_7, NumLock, nullptr, 0x24},
      {SDLK_KP_5, None, nullptr, 0x0C},
      // with Control or Alt the text may be missing for other reasons: the flag decides
      {SDLK_KP_7, Control | NumLock, nullptr, 0x67},
      {SDLK_KP_7, Control, nullptr, 0x24},
      {SDLK_KP_3, Alt | NumLock, nullptr, 0x63},
      // other keys keep their modifiers
      {SDLK_a, Shift, "A", 'A'},
      {SDLK_KP_PLUS, None, "+", 0x6B},
  };
  for (const Case& c : cases) {
    CAPTURE(SDL_GetKeyName(c.Key));
    CAPTURE(c.Modifiers);
    const std::uint16_t m = sdl2::KeypadModifiers(c.Key, c.Modifiers, c.Text);
    CHECK(VirtualKeyOf(c.Key, m) == c.VirtualKey);
  }
  CHECK(sdl2::KeypadModifiers(SDLK_a, Shift | Control, "a") == (Shift | Control));
  // the character Control makes of a keypad digit follows the same reading
  CHECK(KeyDownCharacter(SDLK_KP_7, sdl2::KeypadModifiers(SDLK_KP_7, Control | NumLock, nullptr)) ==
        31);
}

TEST_CASE("keys Windows has no virtual key for make no message") {
  for (SDL_Keycode key : {SDLK_UNKNOWN, SDLK_MODE, SDLK_AUDIONEXT, SDLK_F13, SDLK_EXCLAIM}) {
    CAPTURE(SDL_GetKeyName(key));
    CHECK(VirtualKeyOf(key, None) == 0);
    CHECK_FALSE(sdl2::KeyDownMessage(key, None).has_value());
  }
}

TEST_CASE("a key press is WM_SYSKEYDOWN with Alt alone held, and for F10") {
  struct Case {
    SDL_Keycode Key;
    std::uint16_t Modifiers;
    std::uint32_t Message;
  };
  const Case cases[] = {
      {SDLK_a, None, core::MessageKeyDown},          {SDLK_a, Shift, core::MessageKeyDown},
      {SDLK_a, Control, core::MessageKeyDown},       {SDLK_a, Alt, core::MessageSysKeyDown},
      {SDLK_a, KMOD_RALT, core::MessageSysKeyDown},  {SDLK_a, Alt | Shift, core::MessageSysKeyDown},
      {SDLK_a, Alt | Control, core::MessageKeyDown}, {SDLK_F4, Alt, core::MessageSysKeyDown},
      {SDLK_LALT, Alt, core::MessageSysKeyDown},  // Alt itself, held by its own press
      {SDLK_F10, None, core::MessageSysKeyDown},     {SDLK_F10, Shift, core::MessageSysKeyDown},
      {SDLK_F9, None, core::MessageKeyDown},
  };
  for (const Case& c : cases) {
    CAPTURE(SDL_GetKeyName(c.Key));
    CAPTURE(c.Modifiers);
    const auto message = sdl2::KeyDownMessage(c.Key, c.Modifiers);
    REQUIRE(message.has_value());
    CHECK(message->Message == c.Message);
    CHECK(message->WParam == VirtualKeyOf(c.Key, c.Modifiers));
    CHECK(message->LParam == 0);
  }
}

TEST_CASE("the characters a key press types itself, as the Win32 build receives them") {
  struct Case {
    SDL_Keycode Key;
    std::uint16_t Modifiers;
    int Character;  // -1: none
  };
  const Case cases[] = {
      // typed whatever Shift says
      {SDLK_RETURN, None, 13},
      {SDLK_RETURN, Shift, 13},
      {SDLK_KP_ENTER, None, 13},
      {SDLK_BACKSPACE, None, 8},
      {SDLK_BACKSPACE, Shift, 8},
      {SDLK_BACKSPACE, Control, 8},
      {SDLK_TAB, None, 9},
      {SDLK_TAB, Shift, 9},
      {SDLK_TAB, Control, -1},
      {SDLK_TAB, Control | Shift, -1},
      {SDLK_ESCAPE, None, 27},
      {SDLK_ESCAPE, Shift, 27},
      {SDLK_ESCAPE, Control, 27},
      // Control makes control characters
      {SDLK_RETURN, Control, 10},
      {SDLK_KP_ENTER, Control, 10},
      {SDLK_a, Control, 1},
      {SDLK_c, Control, 3},
      {SDLK_z, Control, 26},
      {SDLK_a, Control | Shift, 1},
      {SDLK_LEFTBRACKET, Control, 27},
      {SDLK_BACKSLASH, Control, 28},
      {SDLK_RIGHTBRACKET, Control, 29},
      {SDLK_SPACE, Control, 32},
      {SDLK_2, Control | Shift, 0},
      {SDLK_6, Control | Shift, 30},
      {SDLK_MINUS, Control | Shift, 31},
      // and none for these
      {SDLK_1, Control, -1},
      {SDLK_2, Control, -1},
      {SDLK_5, Control, -1},
      {SDLK_6, Control, -1},
      {SDLK_8, Control, -1},
      {SDLK_MINUS, Control, -1},
      {SDLK_SLASH, Control, -1},
      {SDLK_QUOTE, Control, -1},
      // the keypad's characters go through with Control
      {SDLK_KP_PLUS, Control, '+'},
      {SDLK_KP_7, Control | NumLock, 31},
      {SDLK_KP_7, Control, -1},
      // text the text events bring
      {SDLK_a, None, -1},
      {SDLK_a, Shift, -1},
      {SDLK_SPACE, None, -1},
      {SDLK_KP_7, NumLock, -1},
      // Alt types nothing that reaches the window, with Control or not
      {SDLK_a, Alt, -1},
      {SDLK_a, Alt | Control, -1},
      {SDLK_ESCAPE, Alt, -1},
      {SDLK_BACKSPACE, Alt, -1},
      {SDLK_RETURN, Alt, -1},
      {SDLK_TAB, Alt, -1},
      {SDLK_SPACE, Alt, -1},
      // keys that type nothing
      {SDLK_F1, None, -1},
      {SDLK_LEFT, Control, -1},
      {SDLK_PAUSE, Control, -1},
  };
  for (const Case& c : cases) {
    CAPTURE(SDL_GetKeyName(c.Key));
    CAPTURE(c.Modifiers);
    CHECK(KeyDownCharacter(c.Key, c.Modifiers) == c.Character);
  }
}

TEST_CASE("typed text reaches the window only without Control and Alt") {
  CHECK(sdl2::TextReachesWindow(None));
  CHECK(sdl2::TextReachesWindow(Shift | NumLock | KMOD_CAPS));
  CHECK(sdl2::TextReachesWindow(KMOD_MODE));  // AltGr
  CHECK_FALSE(sdl2::TextReachesWindow(Control));
  CHECK_FALSE(sdl2::TextReachesWindow(KMOD_RCTRL));
  CHECK_FALSE(sdl2::TextReachesWindow(Alt));
  CHECK_FALSE(sdl2::TextReachesWindow(Alt | Control));
}

TEST_CASE("typed text becomes the bytes of Windows code page 1252") {
  struct Case {
    const char* Utf8;
    std::basic_string<std::uint8_t> Bytes;
  };
  const Case cases[] = {
      {"a", {'a'}},
      {"Hello, 1~", {'H', 'e', 'l', 'l', 'o', ',', ' ', '1', '~'}},
      {"\xC3\xA9", {233}},  // é
      {"\xC3\x9F", {223}},  // ß
      {"\xC2\xA0\xC3\xBF", {160, 255}},
      {"\xE2\x82\xAC", {128}},               // €
      {"\xE2\x80\x9C\xC5\x93", {147, 156}},  // “ œ
      {"\xD0\x96", {'?'}},                   // Cyrillic Zhe: not in the code page
      {"\xF0\x9F\x98\x80", {'?'}},           // an emoji
      {"\xC2\x81", {0x81}},                  // one of the code page's five unassigned bytes
      {"\xC2\x85", {'?'}},                   // a C1 control it lacks
      {"\xFF"
       "a",
       {'?', 'a'}},     // not UTF-8
      {"\xC3", {'?'}},  // cut short
  };
  for (const Case& c : cases) {
    CAPTURE(c.Utf8);
    std::array<std::uint8_t, 32> out{};
    const std::size_t n = core::TextToCodePage(c.Utf8, out);
    CHECK(std::basic_string<std::uint8_t>(out.data(), n) == c.Bytes);
  }
  // never past the room given
  std::array<std::uint8_t, 2> small{};
  CHECK(core::TextToCodePage("abcdef", small) == 2);
  CHECK(small[1] == 'b');
}

TEST_CASE("an 8-bit title becomes UTF-8, and back the same bytes") {
  struct Case {
    std::string CodePage, Utf8;
  };
  const Case cases[] = {
      {"Kanvo 1.1", "Kanvo 1.1"},
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80 \x99 \xFF", "\xE2\x82\xAC \xE2\x84\xA2 \xC3\xBF"},
      {"\x81", "\xC2\x81"},
      {"", ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.CodePage);
    CHECK(core::CodePageToUtf8(c.CodePage) == c.Utf8);
  }
  // every byte but NUL survives the trip through UTF-8
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::array<std::uint8_t, 256> back{};
  const std::size_t n = core::TextToCodePage(core::CodePageToUtf8(all), back);
  REQUIRE(n == all.size());
  CHECK(std::string(back.begin(), back.begin() + n) == all);
}
