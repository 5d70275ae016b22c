/*
 * Maps between window mouse messages and MouseEvents in both directions. MakeMouseEvent turns a
 * message's parameters into an event via MouseButtonsFromKeyFlags, MessageForMouseEvent rebuilds a
 * message from an event for input a program makes up, and MouseKindOfMessage decides which
 * messages are recorded at all. ButtonFlags is the one table of flag-to-bit pairs that both
 * directions read.
 */
#include "kanvo/core/mouse_event.h"

#include <iterator>

namespace kanvo::core {
namespace {

struct FlagBit {
  std::uint32_t Flag;
  std::uint16_t Bit;
};
// Back and forward have no entry here, so their flags are lost when converting either way.
constexpr FlagBit ButtonFlags[] = {
    {MouseFlagLeft, MouseLeft},   {MouseFlagRight, MouseRight},     {MouseFlagMiddle, MouseMiddle},
    {MouseFlagShift, MouseShift}, {MouseFlagControl, MouseControl},
};
static_assert(std::size(ButtonFlags) == 5);

struct MessageKind {
  std::uint32_t Message;
  std::uint16_t Kind;
};
// The kind says nothing of which button moved; only the key flags in the parameters carry that.
constexpr MessageKind MouseMessages[] = {
    {MessageMouseMove, MouseMove}, {MessageLeftDown, MouseDown},    {MessageLeftUp, MouseUp},
    {MessageRightDown, MouseDown}, {MessageRightUp, MouseUp},       {MessageMiddleDown, MouseDown},
    {MessageMiddleUp, MouseUp},    {MessageMouseWheel, MouseWheel},
};
static_assert(std::size(MouseMessages) == 8);

}  // namespace

std::uint16_t MouseKindOfMessage(std::uint32_t message) {
  for (const MessageKind& m : MouseMessages) {
    if (m.Message == message) return m.Kind;
  }
  return 0;
}

std::uint16_t MouseButtonsFromKeyFlags(std::uint32_t flags) {
  std::uint16_t buttons = 0;
  for (const FlagBit& f : ButtonFlags) {
    if ((flags & f.Flag) != 0) buttons = static_cast<std::uint16_t>(buttons | f.Bit);
  }
  return buttons;
}

std::optional<MouseMessage> MessageForMouseEvent(const MouseEvent& event) {
  std::uint32_t flags = 0;
  for (const FlagBit& f : ButtonFlags) {
    if ((event.MouseButtons & f.Bit) != 0) flags |= f.Flag;
  }
  MouseMessage m;
  m.LParam = static_cast<std::uint32_t>(event.X) | (static_cast<std::uint32_t>(event.Y) << 16);
  switch (event.MouseKind) {
    case MouseMove: m.Message = MessageMouseMove; break;
    case MouseWheel:
      m.Message = MessageMouseWheel;
      // E.g. a delta of -120 becomes 0xFF88 in the high word, the layout MakeMouseEvent reads
      // back.
      flags |= static_cast<std::uint32_t>(static_cast<std::uint16_t>(event.WheelDelta)) << 16;
      break;
    case MouseDown:
    case MouseUp: {
      // The button's messages, down then up, by its bit.
      struct ButtonMessages {
        std::uint16_t Bit;
        std::uint32_t Flag, Down, Up;
      };
      constexpr ButtonMessages Buttons[] = {
          {MouseLeft, MouseFlagLeft, MessageLeftDown, MessageLeftUp},
          {MouseRight, MouseFlagRight, MessageRightDown, MessageRightUp},
          {MouseMiddle, MouseFlagMiddle, MessageMiddleDown, MessageMiddleUp},
      };
      const ButtonMessages* button = nullptr;
      for (const ButtonMessages& b : Buttons) {
        // The first button in left, right, middle order wins; e.g. bits for right and middle pick
        // right.
        if (button == nullptr && (event.MouseButtons & b.Bit) != 0) button = &b;
      }
      if (button == nullptr) return std::nullopt;
      const bool down = event.MouseKind == MouseDown;
      m.Message = down ? button->Down : button->Up;
      // All button flags are cleared so the message names only its own button, which is held after
      // a press and not after a release; Shift and Control stay.
      flags &= MouseFlagShift | MouseFlagControl;
      if (down) flags |= button->Flag;
      break;
    }
    default: return std::nullopt;
  }
  m.WParam = flags;
  return m;
}

MouseEvent MakeMouseEvent(std::uint16_t kind, std::uint32_t wParam, std::uint32_t lParam) {
  MouseEvent event;
  event.MouseKind = kind;
  event.MouseButtons = MouseButtonsFromKeyFlags(wParam);
  event.X = static_cast<std::uint16_t>(lParam & 0xFFFF);
  event.Y = static_cast<std::uint16_t>(lParam >> 16);
  if (kind == MouseWheel) {
    // The rotation is the high word read as a signed number.
    const std::uint32_t d = wParam >> 16;
    // E.g. a high word of 65416 gives 65416 - 65536 = -120.
    event.WheelDelta = static_cast<std::int16_t>(d < 32768 ? static_cast<std::int32_t>(d)
                                                           : static_cast<std::int32_t>(d) - 65536);
  }
  return event;
}

}  // namespace kanvo::core
