/*
 * Adapts kanvo's rasterizer to the Device interface that scripts are played through. Begin builds
 * a RasterSurface of the asked size and depth and a RasterContext over it, and the later calls
 * forward their arguments to that context, so Begin must have returned true before any other
 * method runs. Dda draws nothing and only logs the line walker's points; Copy and Finish move
 * pixel bytes into the Result.
 */
#include "raster_device.h"

#include <optional>
#include <vector>

#include "kanvo/core/raster.h"

namespace kanvo::diff {
namespace {

class RasterDevice final : public Device {
 public:
  // Each call replaces the surface and then re-creates the context for it; on a surface the
  // library reports invalid it returns false before the context is built.
  bool Begin(int width, int height, int bitsPerPixel) override {
    Page = core::RasterSurface(width, height, bitsPerPixel);
    if (!Page.IsValid()) return false;
    Context.emplace(Page);
    if (bitsPerPixel <= 8) {
      // The library's logical palette starts with all its entries black.
      const std::vector<std::uint32_t> black(std::size_t{1} << bitsPerPixel, 0);
      Context->SelectPalette(black);
    }
    return true;
  }

  void Palette(std::span<const std::uint32_t> colors) override {
    if (Page.BitsPerPixel() > 8) return;
    std::vector<std::uint32_t> table(Page.ColorTable().size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      // Table entries beyond the colours given repeat the first colour.
      const std::uint32_t c = colors[i < colors.size() ? i : 0];
      // The low and high colour bytes swap places, so 0x0000FF becomes 0xFF0000 in the surface's
      // table, while the context's palette gets the colours unchanged.
      table[i] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    Page.SetColorTable(table);
    Context->SelectPalette(colors);
  }

  void Rop2(int mode) override { Context->SetRop2(mode); }
  void BkMode(int mode) override { Context->SetBkMode(mode); }
  void BkColor(std::uint32_t color) override { Context->SetBkColor(color); }
  void Pen(const PenArgs& pen) override { Context->SelectPen({pen.Style, pen.Width, pen.Color}); }

  void Brush(const BrushArgs& brush) override {
    // The context builds pattern brushes from the pattern; every other kind is copied field by
    // field.
    if (brush.Kind == core::BrushPattern) {
      Context->SelectBrush(Context->MakePatternBrush(brush.Pattern));
      return;
    }
    core::RasterBrush b;
    b.Kind = brush.Kind;
    b.Hatch = brush.Hatch;
    b.Color = brush.Color;
    Context->SelectBrush(b);
  }

  void Clip(int left, int top, int right, int bottom) override {
    Context->SetClip({left, top, right, bottom});
  }
  void NoClip() override { Context->ClearClip(); }
  void Move(int x, int y) override { Context->MoveTo(x, y); }
  void LineTo(int x, int y) override { Context->LineTo(x, y); }
  void Pixel(int x, int y, std::uint32_t color) override { Context->SetPixelV(x, y, color); }

  void Dda(int x1, int y1, int x2, int y2, std::vector<std::uint64_t>& log) override {
    std::uint64_t count = 0, hash = 0;
    core::WalkLineDda(x1, y1, x2, y2, [&](int x, int y) {
      ++count;
      hash = HashPoint(hash, x, y);
    });
    // Count first, then hash: readers of the log take it as pairs in that order.
    log.push_back(count);
    log.push_back(hash);
  }

  void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) override {
    Context->Arc(left, top, right, bottom, xs, ys, xe, ye);
  }
  void FillRect(int left, int top, int right, int bottom) override {
    Context->FillRect({left, top, right, bottom});
  }
  void Flood(int x, int y, std::uint32_t color) override { Context->ExtFloodFill(x, y, color); }

  void Copy(Result& result) override {
    // The copy always goes through a 32-bit surface of the page's size, whatever the page's own
    // depth.
    core::RasterSurface target(Page.Width(), Page.Height(), 32);
    core::CopySurface(Page, target);
    result.Copy.assign(target.Pixels().begin(), target.Pixels().end());
  }

  void Finish(Result& result) override {
    result.Page.assign(Page.Pixels().begin(), Page.Pixels().end());
  }

 private:
  core::RasterSurface Page;
  std::optional<core::RasterContext> Context;
};

}  // namespace

std::unique_ptr<Device> MakeRasterDevice() { return std::make_unique<RasterDevice>(); }

}  // namespace kanvo::diff
