// The web backend's translation of a page's key and mouse events into the
// window messages of the Win32 build (the typed-keys test in the browser
// checks 85 keys end to end; these are the rules a US keyboard there does
// not reach).
#include <doctest/doctest.h>

#include <algorithm>
#include <string_view>

#include "kanvo/backends/web/web_input.h"
#include "kanvo/core/win32_numbers.h"

using namespace kanvo;
using namespace kanvo::web;

namespace {

// The page's number of a key code.
int Code(std::string_view code) {
  const auto codes = KeyCodes();
  const auto at = std::find(codes.begin(), codes.end(), code);
  REQUIRE(at != codes.end());
  return static_cast<int>(at - codes.begin()) + 1;
}

}  // namespace

TEST_CASE("key presses: virtual keys, messages and characters") {
  // Message 0: none; Key: its virtual key.
  struct Case {
    std::string_view Code;
    char32_t Character;
    std::uint32_t Modifiers;
    std::uint8_t Held;
    std::uint32_t Message, Key;
    int Typed;
  };
  constexpr std::uint32_t Down = core::MessageKeyDown, System = core::MessageSysKeyDown;
  constexpr std::uint32_t F10 = core::VkF1 + 9, Numpad7 = core::VkNumpad0 + 7;
  const Case cases[] = {
      // a layout's letter is its own key, wherever it sits
      {"KeyQ", U'a', 0, 'A', Down, 'A', 'a'},
      {"KeyA", U'Q', ModShift, 'Q', Down, 'Q', 'Q'},
      // digits by their place, whatever they type
      {"Digit1", U'&', 0, '1', Down, '1', '&'},
      // Alt: the system key message and no character; F10 is a system key
      {"KeyA", U'a', ModAlt, 'A', System, 'A', -1},
      {"F10", 0, 0, F10, System, F10, -1},
      {"KeyA", U'a', ModAlt | ModControl, 'A', Down, 'A', -1},
      // the modifiers held by their own side, named by the pair's key
      {"ShiftRight", 0, ModShift, core::VkRightShift, Down, core::VkShift, -1},
      {"ControlLeft", 0, ModControl, core::VkLeftControl, Down, core::VkControl, -1},
      // the keypad by what it types: Num Lock on, or off
      {"Numpad7", U'7', 0, Numpad7, Down, Numpad7, '7'},
      {"Numpad7", 0, 0, core::VkHome, Down, core::VkHome, -1},
      {"NumpadDecimal", U',', 0, core::VkDecimal, Down, core::VkDecimal, ','},
      // Control's characters of the keypad and of letters
      {"Numpad8", U'8', ModControl, core::VkNumpad0 + 8, Down, core::VkNumpad0 + 8, 127},
      {"KeyZ", U'z', ModControl, 'Z', Down, 'Z', 26},
      // characters of code page 1252, and those it lacks, from no known key
      {"", U'\u20ac', 0, 0, 0, 0, 0x80},
      {"", U'\u4e2d', 0, 0, 0, 0, '?'},
  };
  for (const Case& c : cases) {
    CAPTURE(c.Code);
    CAPTURE(static_cast<std::uint32_t>(c.Character));
    const KeyResult r =
        TranslateKeyDown({c.Code.empty() ? 0 : Code(c.Code), c.Character, c.Modifiers});
    CHECK(r.HeldKey == c.Held);
    CHECK(r.Character == c.Typed);
    if (c.Message == 0) {
      CHECK_FALSE(r.Down.has_value());
      continue;
    }
    REQUIRE(r.Down.has_value());
    CHECK(r.Down->Message == c.Message);
    CHECK(r.Down->WParam == c.Key);
  }
  // a code the page does not know types what its key types, and holds nothing
  CHECK(TranslateKeyDown({9999, U'x', 0}).Character == 'x');
  CHECK(TranslateKeyDown({9999, U'x', 0}).HeldKey == 0);
}

TEST_CASE("mouse buttons, flags and the wheel's notches") {
  CHECK(MouseKeyFlags(1 | 2 | 4, ModShift | ModControl) ==
        (core::MouseFlagLeft | core::MouseFlagRight | core::MouseFlagMiddle | core::MouseFlagShift |
         core::MouseFlagControl));
  CHECK(MouseKeyFlags(8 | 16, ModAlt) == (0x20u | 0x40u));
  const auto down = MouseButtonMessage(2, true, 3, 4, 2, 0);
  REQUIRE(down.has_value());
  CHECK(down->Message == core::MessageRightDown);
  CHECK(down->LParam == core::PackPoint(3, 4));
  CHECK_FALSE(MouseButtonMessage(3, true, 0, 0, 8, 0).has_value());
  CHECK(core::PackPoint(-1, 2) == 0x0002FFFF);

  struct Wheel {
    double DeltaY;
    WheelUnit Unit;
    int Delta;  // 0: no message
  };
  const Wheel wheels[] = {{-100, WheelUnit::Pixel, 120}, {100, WheelUnit::Pixel, -120},
                          {-50, WheelUnit::Pixel, 60},   {-3, WheelUnit::Line, 120},
                          {1, WheelUnit::Page, -120},    {0, WheelUnit::Pixel, 0},
                          {0.2, WheelUnit::Pixel, 0}};
  for (const Wheel& w : wheels) {
    CAPTURE(w.DeltaY);
    const auto m = MouseWheelMessage(w.DeltaY, w.Unit, 10, 20, 1, 0);
    if (w.Delta == 0) {
      CHECK_FALSE(m.has_value());
      continue;
    }
    REQUIRE(m.has_value());
    CHECK(static_cast<std::int16_t>(m->WParam >> 16) == w.Delta);
    CHECK((m->WParam & 0xFFFF) == core::MouseFlagLeft);
    CHECK(m->LParam == core::PackPoint(10, 20));
  }
}
