/*
 * Plays one script through the library's own entry points. The Surface call opens a window of a
 * custom size with the driver for the page depth. Each later call maps onto one device or library
 * call. At the end every readable page and colour table goes into the Result before graphics stop.
 * The raster mode and background mode are tracked here because the device always takes them
 * together, and LineDDA walks add up in a file-scope Walk that the visitor updates.
 */
#include "player.h"

#include <array>

#include "kanvo/core/win32_numbers.h"
#include "kanvo/graphics.h"
#include "kanvo/src/device.h"

namespace kanvo::diff {
namespace {

// The window's driver for a page depth.
std::int16_t DriverFor(int bitsPerPixel) {
  // Depths 1, 4 and 8 get their own drivers; every other depth, such as 32, is direct colour.
  switch (bitsPerPixel) {
    case 1: return DriverMono;
    case 4: return DriverColor16;
    case 8: return DriverColor256;
    default: return DriverDirect;
  }
}

// The points LineDDA gives, as the device's visitor reports them.
struct Walk {
  std::uint64_t Count = 0, Hash = 0;
};
// The visitor receives only x and y, so the walk lives at file scope and is reset before each
// walk.
Walk CurrentWalk;
void CountPoint(int x, int y) {
  ++CurrentWalk.Count;
  CurrentWalk.Hash = HashPoint(CurrentWalk.Hash, x, y);
}

bool Open(int width, int height, int bitsPerPixel) {
  // The size is set before StartGraphics, which opens in the custom mode.
  SetCustomSize(width, height);
  std::int16_t driver = DriverFor(bitsPerPixel), mode = ModeCustom;
  StartGraphics(driver, mode, "kanvo differential test");
  // Success is judged by whether graphics are open afterwards.
  return IsGraphicsOpen();
}

void ReadPages(Result& result) {
  // Pages that cannot be read are skipped, leaving their slots empty; width, height and depth come
  // from the pages that could be read.
  for (std::uint16_t page = 0; page < 4; ++page) {
    device::PageImage image;
    if (!device::ReadPage(page, image)) continue;
    result.Width = image.Width;
    result.Height = image.Height;
    result.BitsPerPixel = image.BitsPerPixel;
    result.Pages[page] = std::move(image.Pixels);
    result.Tables[page] = std::move(image.Colors);
  }
}

}  // namespace

Result Play(const Script& script) {
  Result result;
  result.Id = script.Id;
  bool open = false;
  // The raster operation and background mode go to the device together; the
  // opening leaves them at copy, transparent.
  auto rop2 = core::Rop2::CopyPen;
  auto backgroundMode = core::BackgroundMode::Transparent;
  for (const Call& call : script.Calls) {
    std::vector<int> a;
    // Coordinates and small numbers are narrowed to int, while colours are read from the 64-bit
    // originals through color.
    for (std::int64_t v : call.Args) a.push_back(static_cast<int>(v));
    // The script's numbers as the device's types: GDI numbers and COLORREFs.
    const auto color = [&](std::size_t i) {
      // The full 32 bits are kept, so palette-index colours, 0x1000000 plus an index, keep their
      // high byte.
      return core::ColorRef{static_cast<std::uint32_t>(call.Args[i])};
    };
    if (call.What == Op::Surface) {
      // A second Surface ends the script; the result holds the first window's pages.
      if (open) break;  // one window per script
      open = Open(a[0], a[1], a[2]);
      // A window that fails to open gives a result carrying only the Id.
      if (!open) return result;
      continue;
    }
    // A drawing call before any Surface ends the script with an empty result.
    if (!open) return result;
    switch (call.What) {
      case Op::Surface: break;
      case Op::Palette: {
        PaletteRecord palette;
        // The count goes through as written even when it exceeds the mode's entries, while at most
        // colors.size() colours are copied.
        palette.count = static_cast<std::uint16_t>(a[0]);
        for (std::size_t i = 1; i < call.Args.size() && i <= palette.colors.size(); ++i) {
          palette.colors[i - 1] = static_cast<std::uint32_t>(call.Args[i]);
        }
        ApplyPalette(palette);
        break;
      }
      case Op::Rop2:
        rop2 = static_cast<core::Rop2>(a[0]);
        // Both modes go to the device on every change of either one.
        device::SetRasterOperation(rop2, backgroundMode);
        break;
      case Op::BkMode:
        backgroundMode = static_cast<core::BackgroundMode>(a[0]);
        device::SetRasterOperation(rop2, backgroundMode);
        break;
      case Op::BkColor: device::SetBackColor(color(0)); break;
      case Op::Pen: device::SelectPen(static_cast<core::PenStyle>(a[0]), a[1], color(2)); break;
      case Op::Brush:
        device::SelectBrush(static_cast<core::BrushStyle>(a[0]),
                            static_cast<core::HatchStyle>(a[1]), color(2));
        break;
      case Op::Pattern: {
        std::array<std::uint8_t, 8> rows{};
        // Arguments 0 to 7 are the pattern's rows; 8 and 9 are its two colours.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(a[i]);
        device::MakeBrushPattern(rows, color(8), color(9));
        device::SelectBrush(core::BrushStyle::Pattern, core::HatchStyle::Horizontal, color(8));
        break;
      }
      // Right and bottom are exclusive in the script, included by the device.
      case Op::Clip: device::SetClip(true, a[0], a[1], a[2] - 1, a[3] - 1); break;
      case Op::NoClip: device::SetClip(false, 0, 0, 0, 0); break;
      case Op::Move: device::MoveTo(a[0], a[1]); break;
      case Op::LineTo: device::LineTo(a[0], a[1], false, core::ColorRef{0}); break;
      case Op::Pixel: device::SetPixel(a[0], a[1], color(2)); break;
      case Op::Dda:
        CurrentWalk = {};
        // Count then hash, in the same order as the GDI device's log, so the two logs compare
        // entry by entry.
        device::WalkLine(a[0], a[1], a[2], a[3], CountPoint);
        result.DdaLog.push_back(CurrentWalk.Count);
        result.DdaLog.push_back(CurrentWalk.Hash);
        break;
      case Op::Arc: device::Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
      // The same exclusive-to-inclusive conversion as for Clip.
      case Op::FillRect: device::FillBox(a[0], a[1], a[2] - 1, a[3] - 1); break;
      case Op::Flood: device::FloodFill(a[0], a[1], color(2)); break;
      // A later Copy replaces an earlier one, so only the last is kept.
      case Op::Copy: result.Copy = CopyDrawPage(); break;
      case Op::Page: SetDrawPage(static_cast<std::int16_t>(a[0])); break;
      case Op::Show: SetShowPage(static_cast<std::int16_t>(a[0])); break;
      case Op::View:
        SetView(static_cast<std::int16_t>(a[0]), static_cast<std::int16_t>(a[1]),
                static_cast<std::int16_t>(a[2]), static_cast<std::int16_t>(a[3]), a[4] != 0);
        break;
    }
  }
  // The pages are read while the window still exists, before StopGraphics.
  if (open) {
    ReadPages(result);
    StopGraphics();
  }
  return result;
}

}  // namespace kanvo::diff
