// Font slots, fonts, text settings and text.
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>

#include "kanvo/core/win32_numbers.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace {

constexpr const char* DefaultFaces[] = {"Courier New", "MS Sans Serif", "Times New Roman", "Arial"};
static_assert(std::size(DefaultFaces) == 4);

constexpr std::size_t SlotCapacity = sizeof(FontSlot::Name);  // 31, the NUL included

// Alignment flags by anchor argument.
constexpr std::uint32_t HorizontalAlign[] = {
    core::AlignLeft,    // TextLeft
    core::AlignCenter,  // TextCenter
    core::AlignRight,   // TextRight
};
constexpr std::uint32_t VerticalAlign[] = {
    core::AlignTop,       // TextTop
    core::AlignBottom,    // TextBottom
    core::AlignBaseline,  // TextBaseline
};
static_assert(std::size(HorizontalAlign) == 3 && std::size(VerticalAlign) == 3);

device::FontFamilyState FindFamily(const std::string& family, std::string& damagedFile) {
  const char* missing = TestSwitches.MissingFace;
  if (missing != nullptr && family == missing) return device::FontFamilyState::Missing;
  return device::FindFontFamily(family.c_str(), damagedFile);
}

bool FamilyInstalled(const std::string& family) {
  std::string damagedFile;
  return FindFamily(family, damagedFile) == device::FontFamilyState::Installed;
}

// The stored string is the name and its NUL, cut to the slot's size.
void StoreFamily(FontSlot& slot, const std::string& family) {
  const std::size_t stored = std::min(family.size() + 1, SlotCapacity);
  std::memset(slot.Name, 0, SlotCapacity);
  std::memcpy(slot.Name, family.c_str(), stored);
  slot.Length = static_cast<std::uint8_t>(stored);
}

// Device coordinates back to view coordinates, wrapping in 16 bits as
// DeviceX and DeviceY do.
std::int16_t ViewX(int x) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(x) -
                                   static_cast<std::uint16_t>(Graphics.Pen.View.X1));
}
std::int16_t ViewY(int y) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(y) -
                                   static_cast<std::uint16_t>(Graphics.Pen.View.Y1));
}

// The platforms take a text's length as an int.
int TextLength(std::string_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

std::int16_t Saturate16(int value) {
  return static_cast<std::int16_t>(std::clamp(value, 0, 32767));
}

// The size of a text, or 0 by 0 for an empty one, a closed window or a
// font without any face.
void Measure(std::string_view text, int& width, int& height) {
  width = height = 0;
  if (!BeginOperation() || text.empty()) return;
  if (!device::MeasureText(text.data(), TextLength(text), width, height)) {
    SetStatus(StatusFontUnavailable);
  }
}

}  // namespace

std::int16_t RegisterFont(std::string_view name) {
  std::int16_t result = -1;
  if (!BeginOperation()) return result;
  // The platform wants a terminated name; the public limit is 255 characters.
  const std::string family(name.substr(0, 255));
  if (FamilyInstalled(family)) {
    for (std::int16_t i = 0; i < 15; ++i) {
      FontSlot& slot = Graphics.Fonts.Slots[i];
      if (slot.Length != 0) continue;
      StoreFamily(slot, family);
      result = i;
      break;
    }
  }
  if (result == -1) SetStatus(StatusFontUnavailable);
  return result;
}

// Each default face has its own slot, so a missing one leaves its slot empty
// and the others keep their numbers. Returns false when any is missing.
bool InitFontSlots() {
  for (FontSlot& slot : Graphics.Fonts.Slots) slot.Length = 0;
  bool all = true;
  for (std::size_t i = 0; i < std::size(DefaultFaces); ++i) {
    const std::string family(DefaultFaces[i]);
    std::string damagedFile;
    const device::FontFamilyState state = FindFamily(family, damagedFile);
    if (state == device::FontFamilyState::Installed) {
      StoreFamily(Graphics.Fonts.Slots[i], family);
      continue;
    }
    // The first face missing is the one named.
    if (all && state == device::FontFamilyState::Damaged) {
      SetFailureReason("the font face \"%s\" cannot be loaded from %s", family.c_str(),
                       damagedFile.c_str());
    } else if (all) {
      SetFailureReason("the font face \"%s\" is not installed", family.c_str());
    }
    all = false;
  }
  return all;
}

void SelectFont(std::uint16_t font, std::uint16_t direction, std::uint16_t size) {
  if (!BeginOperation()) return;
  const unsigned slot = font & 0xF;
  if (slot == 15 || Graphics.Fonts.Slots[slot].Length == 0) {
    SetStatus(StatusFontSlotEmpty);
    return;
  }
  device::FontRequest request;
  request.Height = size <= 5 ? size * 8 : size;
  request.Escapement = direction * 10;
  request.Weight = 400 + 300 * ((font >> 4) & 0xF);
  request.Italic = static_cast<std::uint8_t>((font >> 12) & 0xF);
  request.Underline = static_cast<std::uint8_t>((font >> 8) & 0xF);
  const FontSlot& stored = Graphics.Fonts.Slots[slot];
  std::memcpy(request.Face, stored.Name, std::min<std::size_t>(stored.Length, SlotCapacity));
  device::SelectFont(request);
}

void SetTextAnchor(std::int16_t horizontal, std::int16_t vertical) {
  if (!BeginOperation()) return;
  if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) {
    SetStatus(StatusBadArgument);
    return;
  }
  device::SetTextAlign(HorizontalAlign[horizontal] | VerticalAlign[vertical] |
                       core::AlignUpdatePosition);
}

void SetTextGaps(std::uint16_t charExtra, std::uint16_t breakExtra, std::uint16_t, std::uint16_t) {
  if (!BeginOperation()) return;
  device::SetTextGaps(charExtra, breakExtra);
}

void WriteText(std::string_view text) {
  if (!BeginOperation() || text.empty()) return;
  int endX = 0, endY = 0;
  const bool drawn = device::WriteText(DeviceX(static_cast<std::int16_t>(Graphics.Pen.X)),
                                       DeviceY(static_cast<std::int16_t>(Graphics.Pen.Y)),
                                       text.data(), TextLength(text), endX, endY);
  // The device reports where the alignment's update flag left the position.
  Graphics.Pen.X = ViewX(endX);
  Graphics.Pen.Y = ViewY(endY);
  if (!drawn) SetStatus(StatusFontUnavailable);
}

std::int16_t TextWidth(std::string_view text) {
  int width = 0, height = 0;
  Measure(text, width, height);
  return Saturate16(width);
}

std::int16_t TextHeight(std::string_view text) {
  int width = 0, height = 0;
  Measure(text, width, height);
  return Saturate16(height);
}

}  // namespace kanvo
