// The device's pages, attributes, drawing, palette and fonts on the
// rasterizer. Each call holds Graphics.Lock once; drawing on the shown page
// while it is shown at once only marks it for the window thread to present.
#include "kanvo/raster/raster_device.h"

#include <cstring>
#include <mutex>
#include <span>

#include "kanvo/raster/window_thread.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace raster {

RasterDevice& Raster() {
  static RasterDevice* const device = new RasterDevice;
  return *device;
}

namespace {

using Guard = std::lock_guard<RecursiveLock>;

// A fresh context on the draw page, given everything the last one had.
void RebuildContext(RasterDevice& d) {
  const RasterAttributes& a = d.Attributes;
  core::RasterContext& c = d.Context.emplace(d.Pages[d.DrawPage]);
  if (a.HasPalette) c.SelectPalette(a.LogicalPalette);
  c.SetRop2(a.Rop2);
  c.SetBkMode(a.BackgroundMode);
  c.SetBkColor(a.BackColor);
  c.SelectPen(a.Pen);
  c.SelectBrush(a.Brush);
  if (a.Clip) c.SetClip(*a.Clip);
  c.MoveTo(a.X, a.Y);
}

// The page's colour table from the palette modes' current colours.
void LoadColorTable(core::RasterSurface& page) {
  if (!Graphics.Window.PaletteMode.load()) return;
  page.SetColorTable(
      std::span<const std::uint32_t>(Graphics.Palette.ColorTable, Graphics.Window.ColorCount));
}

// Runs a drawing call on the draw page; the window shows it within a frame
// when the draw page is shown at once.
template <class Draw>
void DrawOnPage(Draw draw) {
  {
    Guard lock(Graphics.Lock);
    RasterDevice& d = Raster();
    if (!d.Context) return;
    draw(d.Attributes, *d.Context);
  }
  if (Graphics.Pages.DrawToWindow.load(std::memory_order_relaxed)) NoteShownPageDrawn();
}

// Changes what is kept of an attribute and, when there is one, the context.
template <class Change>
void ChangeAttribute(Change change) {
  Guard lock(Graphics.Lock);
  RasterDevice& d = Raster();
  core::RasterContext* context = d.Context ? &*d.Context : nullptr;
  change(d.Attributes, context);
}

}  // namespace

void CreatePages(int width, int height) {
  RasterDevice& d = Raster();
  const auto& window = Graphics.Window;
  const bool paletteMode = window.PaletteMode.load();
  const int bits = paletteMode ? window.BitsPerPixel : 32;
  d.Context.reset();
  for (core::RasterSurface& page : d.Pages) page = core::RasterSurface(width, height, bits);
  d.DrawPage = 0;
  d.Attributes = RasterAttributes{};
  // A palette mode's logical palette starts with all its entries black.
  d.Attributes.HasPalette = paletteMode;
  if (paletteMode) d.Attributes.LogicalPalette.assign(window.ColorCount, 0);
  RebuildContext(d);
}

void DestroyPages() {
  RasterDevice& d = Raster();
  d.Context.reset();
  for (core::RasterSurface& page : d.Pages) page = core::RasterSurface();
  d.DrawPage = 0;
  d.Attributes = RasterAttributes{};
}

}  // namespace raster

namespace device {

using raster::Raster;
using raster::RasterAttributes;
using raster::RasterDevice;
using Guard = std::lock_guard<RecursiveLock>;

void SelectDrawPage(std::uint16_t page) {
  Guard lock(Graphics.Lock);
  RasterDevice& d = Raster();
  if (!d.Context || page >= d.Pages.size()) return;
  Graphics.Pages.Draw.store(page);
  d.DrawPage = page;
  raster::LoadColorTable(d.Pages[page]);
  raster::RebuildContext(d);
}

bool ReadPage(std::uint16_t page, PageImage& image) {
  Guard lock(Graphics.Lock);
  const RasterDevice& d = Raster();
  if (page >= d.Pages.size() || !d.Pages[page].IsValid()) return false;
  const core::RasterSurface& surface = d.Pages[page];
  image.Width = surface.Width();
  image.Height = surface.Height();
  image.BitsPerPixel = static_cast<std::uint8_t>(surface.BitsPerPixel());
  image.Colors.assign(surface.ColorTable().begin(), surface.ColorTable().end());
  image.Pixels.assign(surface.Pixels().begin(), surface.Pixels().end());
  return true;
}

void SetRasterOperation(core::Rop2 rop2, core::BackgroundMode backgroundMode) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext* c) {
    a.Rop2 = rop2;
    a.BackgroundMode = backgroundMode;
    if (c != nullptr) {
      c->SetRop2(rop2);
      c->SetBkMode(backgroundMode);
    }
  });
}

void SetBackColor(core::ColorRef color) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext* c) {
    a.BackColor = color;
    if (c != nullptr) c->SetBkColor(color);
  });
}

void SetTextColor(core::ColorRef color) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext*) { a.TextColor = color; });
}

void SelectPen(core::PenStyle style, int width, core::ColorRef color) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext* c) {
    a.Pen = core::RasterPen{style, width, color};
    if (c != nullptr) c->SelectPen(a.Pen);
  });
}

void SelectBrush(core::BrushStyle kind, core::HatchStyle hatch, core::ColorRef color) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext* c) {
    if (kind == core::BrushStyle::Pattern) {
      a.Brush = a.Pattern;
    } else {
      a.Brush = core::RasterBrush{};
      a.Brush.Kind = kind;
      a.Brush.Hatch = hatch;
      a.Brush.Color = color;
    }
    if (c != nullptr) c->SelectBrush(a.Brush);
  });
}

void MakeBrushPattern(const std::array<std::uint8_t, 8>& rows, core::ColorRef set,
                      core::ColorRef clear) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext* c) {
    if (c == nullptr) return;
    std::array<core::ColorRef, 64> colors{};
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool bit = ((rows[row] >> (7 - column)) & 1) != 0;  // the high bit leftmost
        colors[row * 8 + column] = bit ? set : clear;
      }
    }
    // A bitmap of the draw page's format painted pixel by pixel: its pixels
    // keep the colours they get now, whatever colours the page has later.
    a.Pattern = c->MakePatternBrush(colors);
  });
}

void SetClip(bool clip, int x1, int y1, int x2, int y2) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext* c) {
    if (clip) {
      a.Clip = core::RasterRect{x1, y1, x2 + 1, y2 + 1};  // corners included
      if (c != nullptr) c->SetClip(*a.Clip);
    } else {
      a.Clip.reset();
      if (c != nullptr) c->ClearClip();
    }
  });
}

void SetTextAlign(std::uint32_t align) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext*) { a.TextAlign = align; });
}

void SetTextGaps(int charExtra, int breakExtra) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext*) {
    a.CharExtra = charExtra;
    a.BreakExtra = breakExtra;
  });
}

void MoveTo(int x, int y) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext* c) {
    a.X = x;
    a.Y = y;
    if (c != nullptr) c->MoveTo(x, y);
  });
}

void LineTo(int x, int y, bool endPixel, core::ColorRef endColor) {
  raster::DrawOnPage([&](RasterAttributes& a, core::RasterContext& c) {
    c.LineTo(x, y);
    if (endPixel) c.SetPixelV(x, y, endColor);
    a.X = x;
    a.Y = y;
  });
}

void SetPixel(int x, int y, core::ColorRef color) {
  raster::DrawOnPage([&](RasterAttributes&, core::RasterContext& c) { c.SetPixelV(x, y, color); });
}

void WalkLine(int x1, int y1, int x2, int y2, void (*visit)(int x, int y)) {
  core::WalkLineDda(x1, y1, x2, y2, [visit](int x, int y) { visit(x, y); });
}

void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  raster::DrawOnPage([&](RasterAttributes&, core::RasterContext& c) {
    c.Arc(left, top, right, bottom, startX, startY, endX, endY);
  });
}

void FillBox(int left, int top, int right, int bottom) {
  raster::DrawOnPage([&](RasterAttributes&, core::RasterContext& c) {
    c.FillRect(core::RasterRect{left, top, right + 1, bottom + 1});  // corners included
  });
}

void FloodFill(int x, int y, core::ColorRef border) {
  raster::DrawOnPage(
      [&](RasterAttributes&, core::RasterContext& c) { c.ExtFloodFill(x, y, border); });
}

void ApplyPalette(const std::uint32_t* entries, std::uint16_t count) {
  {
    Guard lock(Graphics.Lock);
    RasterDevice& d = Raster();
    if (!d.Context) return;
    d.Attributes.LogicalPalette.assign(entries, entries + count);
    d.Attributes.HasPalette = true;
    raster::LoadColorTable(d.Pages[d.DrawPage]);
    d.Context->SelectPalette(d.Attributes.LogicalPalette);
    RemapNamedColors();
  }
  RepaintWindow();
}

// As GetNearestPaletteIndex: the first entry at the least squared distance.
std::uint32_t NearestPaletteIndex(std::uint32_t rgb) {
  Guard lock(Graphics.Lock);
  return core::NearestColorIndex(Raster().Attributes.LogicalPalette, rgb);
}

void SelectFont(const FontRequest& font) {
  raster::ChangeAttribute([&](RasterAttributes& a, core::RasterContext*) { a.Font = font; });
}

}  // namespace device
}  // namespace kanvo
