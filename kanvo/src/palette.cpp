// Palettes, the pages' colour table and the named colours.
#include "kanvo/core/palette_tables.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {

ColorValue NamedColor[256];

void ReadStandardPalette(PaletteRecord& pal) {
  const auto& window = Graphics.Window;
  pal.count = window.PaletteMode.load() ? window.ColorCount : 256;
  for (std::uint16_t i = 0; i < pal.count; ++i) pal.colors[i] = core::StandardPalette[i];
  if (window.Driver == DriverMono) {
    pal.colors[0] = core::Rgb(0, 0, 0);
    pal.colors[1] = core::Rgb(255, 255, 255);
  }
}

void ApplyPalette(const PaletteRecord& pal) {
  if (!BeginOperation()) return;
  const auto& window = Graphics.Window;
  if (!window.PaletteMode.load()) {
    SetStatus(StatusNotPaletteMode);
    return;
  }
  // Without entry 0 there is nothing to fill the table's unused entries with.
  if (pal.count == 0 || pal.count > window.ColorCount) {
    SetStatus(StatusBadArgument);
    return;
  }
  std::uint32_t* table = Graphics.Palette.ColorTable;
  for (std::uint16_t i = 0; i < pal.count; ++i) {
    // An RGB value keeps red in its low byte; a table entry keeps blue there.
    const std::uint32_t c = pal.colors[i] & 0xFFFFFF;
    table[i] = (c & 0x00FF00) | (c & 0xFF) << 16 | (c >> 16 & 0xFF);
  }
  for (std::uint16_t i = pal.count; i < window.ColorCount; ++i) table[i] = table[0];
  device::ApplyPalette(pal.colors.data(), pal.count);
  Graphics.Palette.AppliedCount = pal.count;
}

void CopyNamedColors() {
  for (int n = 0; n < 256; ++n) NamedColor[n] = core::NamedColorRGB[n];
}

void RemapNamedColors() {
  for (int n = 0; n < 256; ++n) NamedColor[n] = device::NearestPaletteIndex(core::NamedColorRGB[n]);
}

// The named colours are one array, so their numbers need no binding; the
// start-up gives them and the applied count their values before any opening.
void InitNamedColors() {
  for (ColorValue& color : NamedColor) color = 0;
  Graphics.Palette.AppliedCount = 0;
}

}  // namespace kanvo
