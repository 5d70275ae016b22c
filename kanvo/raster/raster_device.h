// The raster device's record: four pages drawn by the rasterizer, and the
// drawing context on the page that drawing goes to. There is no window
// context: the window shows the shown page. The window thread makes and
// frees the pages; the program's thread draws; both under Graphics.Lock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "kanvo/core/raster.h"
#include "kanvo/core/win32_numbers.h"
#include "kanvo/src/device.h"

namespace kanvo::raster {

// What the draw page's context has been given, so that a context on another
// page draws alike. Defaults are those of a new device context.
struct RasterAttributes {
  core::Rop2 Rop2 = core::Rop2::CopyPen;
  core::BackgroundMode BackgroundMode = core::BackgroundMode::Opaque;
  core::ColorRef BackColor{0xFFFFFF};
  core::RasterPen Pen;
  core::RasterBrush Brush;
  core::RasterBrush Pattern;  // what MakeBrushPattern made last
  std::optional<core::RasterRect> Clip;
  int X = 0, Y = 0;
  bool HasPalette = false;
  std::vector<std::uint32_t> LogicalPalette;  // RGB values

  // What text is written with; no rasterizer call takes them.
  core::ColorRef TextColor{0};
  std::uint32_t TextAlign = 0;
  int CharExtra = 0, BreakExtra = 0;
  device::FontRequest Font;
};

struct RasterDevice {
  std::array<core::RasterSurface, 4> Pages;
  std::uint16_t DrawPage = 0;
  // On Pages[DrawPage]; none while there are no pages.
  std::optional<core::RasterContext> Context;
  RasterAttributes Attributes;
};

// Never destroyed: the module's shut-down may still close the window while
// the process exits.
RasterDevice& Raster();

// Makes the four pages of the window's client size and depth, the logical
// palette of a palette mode (all black) and a context on page 0 with the
// defaults. Window thread, under Graphics.Lock.
void CreatePages(int width, int height);

// Frees the pages and the context. Window thread, under Graphics.Lock.
void DestroyPages();

}  // namespace kanvo::raster
