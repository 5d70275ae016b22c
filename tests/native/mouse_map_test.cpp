// SDL's mouse events as Windows' mouse messages: key flags, packed
// coordinates and wheel deltas, checked through the mouse module's own
// decoding where it reads them.
#include <doctest/doctest.h>

#include "kanvo/backends/sdl2/sdl2_input.h"
#include "kanvo/core/mouse_event.h"
#include "kanvo/core/win32_numbers.h"

using namespace kanvo;

namespace {

// Each constant is one bit of SDL's button state, so a case holding several buttons combines them
// with |, as in Left | Right | Middle.
constexpr std::uint32_t Left = SDL_BUTTON_LMASK, Right = SDL_BUTTON_RMASK,
                        Middle = SDL_BUTTON_MMASK, Extra1 = SDL_BUTTON_X1MASK,
                        Extra2 = SDL_BUTTON_X2MASK;

// Builds a wheel event with only the fields the translation may read: y and preciseY both carry
// the vertical notch count, x the horizontal notches, and direction whether the device reports
// reversed; all other fields stay zero.
SDL_MouseWheelEvent Wheel(int notches, bool flipped = false, int horizontal = 0) {
  SDL_MouseWheelEvent w{};
  w.type = SDL_MOUSEWHEEL;
  w.y = notches;
  w.x = horizontal;
  w.preciseY = static_cast<float>(notches);
  w.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return w;
}

}  // namespace

// Each SDL mask and each modifier side is checked alone against its MK_ value, then all together:
// the three buttons give 0x1 | 0x2 | 0x10 and Shift with Control adds 0x4 | 0x8, so 0x1F.
TEST_CASE("key flags: the buttons held after the event, Shift and Control") {
  struct Case {
    std::uint32_t Buttons;
    std::uint16_t Modifiers;
    std::uint32_t Flags;
  };
  const Case cases[] = {
      {0, KMOD_NONE, 0},
      {Left, KMOD_NONE, 0x0001},    // MK_LBUTTON
      {Right, KMOD_NONE, 0x0002},   // MK_RBUTTON
      {Middle, KMOD_NONE, 0x0010},  // MK_MBUTTON
      {Extra1, KMOD_NONE, 0x0020},  // MK_XBUTTON1
      {Extra2, KMOD_NONE, 0x0040},  // MK_XBUTTON2
      {0, KMOD_LSHIFT, 0x0004},     // MK_SHIFT
      {0, KMOD_RSHIFT, 0x0004},
      {0, KMOD_LCTRL, 0x0008},  // MK_CONTROL
      {0, KMOD_RCTRL, 0x0008},
      {0, KMOD_LALT | KMOD_NUM | KMOD_CAPS, 0},  // no flag for these
      {Left | Right | Middle, KMOD_SHIFT | KMOD_CTRL, 0x001F},
  };
  for (const Case& c : cases) {
    CAPTURE(c.Buttons);
    CAPTURE(c.Modifiers);
    CHECK(sdl2::MouseKeyFlags(c.Buttons, c.Modifiers) == c.Flags);
  }
  // and the mouse module reads them as its button bits
  CHECK(core::MouseButtonsFromKeyFlags(sdl2::MouseKeyFlags(Left | Middle, KMOD_LCTRL)) ==
        (MouseLeft | MouseMiddle | MouseControl));
}

// Only the low 16 bits of each coordinate are kept, x in the low word and y in the high: (50, 60)
// gives 60 << 16 | 50 = 0x003C0032, -10 becomes 0xFFF6 = 65526, and 70000 drops its bit 16,
// leaving 4464.
TEST_CASE("coordinates pack into 16 bits each, x low") {
  CHECK(core::PackPoint(0, 0) == 0);
  CHECK(core::PackPoint(50, 60) == 0x003C0032);
  CHECK(core::PackPoint(-10, 0) == 65526);
  // A y of -1 fills the high word, and the expected value is the 32-bit pattern 0xFFFF0000 widened
  // to intptr_t without sign extension.
  CHECK(core::PackPoint(0, -1) == static_cast<std::intptr_t>(0xFFFF0000u));
  CHECK(core::PackPoint(70000, 3) == ((3 << 16) | (70000 & 0xFFFF)));
}

TEST_CASE("moves and buttons become the window's mouse messages") {
  const sdl2::HookMessage move = sdl2::MouseMoveMessage(70, 80, Left, KMOD_LSHIFT);
  CHECK(move.Message == core::MessageMouseMove);
  CHECK(move.WParam == (core::MouseFlagLeft | core::MouseFlagShift));
  CHECK(move.LParam == core::PackPoint(70, 80));

  struct Case {
    std::uint8_t Button;
    bool Down;
    // The button state after the event: a press includes the pressed button, a release no longer
    // holds it, and the middle-button cases keep Left held to show that other buttons still reach
    // WParam.
    std::uint32_t ButtonsAfter;
    std::uint32_t Message;
  };
  const Case cases[] = {
      {SDL_BUTTON_LEFT, true, Left, core::MessageLeftDown},
      {SDL_BUTTON_LEFT, false, 0, core::MessageLeftUp},
      {SDL_BUTTON_RIGHT, true, Right, core::MessageRightDown},
      {SDL_BUTTON_RIGHT, false, 0, core::MessageRightUp},
      {SDL_BUTTON_MIDDLE, true, Middle | Left, core::MessageMiddleDown},
      {SDL_BUTTON_MIDDLE, false, Left, core::MessageMiddleUp},
  };
  for (const Case& c : cases) {
    CAPTURE(int{c.Button});
    CAPTURE(c.Down);
    const auto m = sdl2::MouseButtonMessage(c.Button, c.Down, 50, 60, c.ButtonsAfter, KMOD_NONE);
    REQUIRE(m.has_value());
    CHECK(m->Message == c.Message);
    CHECK(m->WParam == sdl2::MouseKeyFlags(c.ButtonsAfter, KMOD_NONE));
    CHECK(m->LParam == core::PackPoint(50, 60));
    // Decoding the message through the mouse module means a change to the packing on either side
    // fails here: the kind comes from the message number, X and Y from LParam.
    const MouseEvent e = core::MakeMouseEvent(core::MouseKindOfMessage(m->Message),
                                              static_cast<std::uint32_t>(m->WParam),
                                              static_cast<std::uint32_t>(m->LParam));
    CHECK(e.MouseKind == (c.Down ? MouseDown : MouseUp));
    CHECK(e.X == 50);
    CHECK(e.Y == 60);
  }
  // The extra buttons' messages never reach the hooks.
  CHECK_FALSE(sdl2::MouseButtonMessage(SDL_BUTTON_X1, true, 1, 1, Extra1, KMOD_NONE).has_value());
  CHECK_FALSE(sdl2::MouseButtonMessage(SDL_BUTTON_X2, false, 1, 1, 0, KMOD_NONE).has_value());
}

TEST_CASE("the wheel: 120 per notch in the high word, the screen position, the key flags") {
  struct Case {
    SDL_MouseWheelEvent Event;
    std::int16_t Delta;
  };
  // Each notch is 120 in the signed high word of WParam, and a flipped direction negates the
  // count: Wheel(-3, true) gives -3 × -120 = 360.
  const Case cases[] = {
      {Wheel(1), 120},        {Wheel(-1), -120}, {Wheel(2), 240},
      {Wheel(1, true), -120},  // a flipped wheel reports the other way round
      {Wheel(-3, true), 360},
  };
  // The low word carries the key flags, Right with Control, and must read back as MouseRight |
  // MouseControl.
  for (const Case& c : cases) {
    CAPTURE(c.Event.y);
    const auto m = sdl2::MouseWheelMessage(c.Event, 315, 420, Right, KMOD_LCTRL);
    REQUIRE(m.has_value());
    CHECK(m->Message == core::MessageMouseWheel);
    CHECK((m->WParam & 0xFFFF) == (core::MouseFlagRight | core::MouseFlagControl));
    CHECK(static_cast<std::int16_t>(m->WParam >> 16) == c.Delta);
    CHECK(m->LParam == core::PackPoint(315, 420));
    const MouseEvent e = core::MakeMouseEvent(MouseWheel, static_cast<std::uint32_t>(m->WParam),
                                              static_cast<std::uint32_t>(m->LParam));
    CHECK(e.WheelDelta == c.Delta);
    CHECK(e.MouseButtons == (MouseRight | MouseControl));
  }
  // a screen position left of the primary screen stays a 16-bit value
  const auto left = sdl2::MouseWheelMessage(Wheel(1), -10, 5, 0, KMOD_NONE);
  REQUIRE(left.has_value());
  // MakeMouseEvent reads X as an unsigned 16-bit value, so a position of -10 arrives as 65526
  // rather than as a negative number.
  CHECK(core::MakeMouseEvent(MouseWheel, static_cast<std::uint32_t>(left->WParam),
                             static_cast<std::uint32_t>(left->LParam))
            .X == 65526);
  // The horizontal wheel alone has no message the hooks get.
  CHECK_FALSE(sdl2::MouseWheelMessage(Wheel(0, false, 1), 0, 0, 0, KMOD_NONE).has_value());
}
