#include "player.h"

#include <vector>

namespace kanvo::diff {

Result Play(const Script& script, Device& device) {
  Result result;
  result.Id = script.Id;
  bool begun = false;
  for (const Call& call : script.Calls) {
    std::vector<int> a;
    for (std::int64_t v : call.Args) a.push_back(static_cast<int>(v));
    const auto color = [&](std::size_t i) { return static_cast<std::uint32_t>(call.Args[i]); };
    if (call.What == Op::Surface) {
      if (begun) break;  // one surface per script
      begun = device.Begin(a[0], a[1], a[2]);
      if (!begun) return result;
      result.Width = a[0];
      result.Height = a[1];
      result.BitsPerPixel = a[2];
      continue;
    }
    if (!begun) return result;
    switch (call.What) {
      case Op::Surface: break;
      case Op::Palette: {
        std::vector<std::uint32_t> colors;
        for (std::size_t i = 1; i < call.Args.size(); ++i) colors.push_back(color(i));
        device.Palette(colors);
        break;
      }
      case Op::Rop2: device.Rop2(a[0]); break;
      case Op::BkMode: device.BkMode(a[0]); break;
      case Op::BkColor: device.BkColor(color(0)); break;
      case Op::Pen: device.Pen(PenArgs{a[0], a[1], color(2)}); break;
      case Op::Brush: {
        BrushArgs brush;
        brush.Kind = a[0];
        brush.Hatch = a[1];
        brush.Color = color(2);
        if (call.Args.size() == 67) {
          for (int i = 0; i < 64; ++i) brush.Pattern[i] = color(3 + i);
        }
        device.Brush(brush);
        break;
      }
      case Op::Clip: device.Clip(a[0], a[1], a[2], a[3]); break;
      case Op::NoClip: device.NoClip(); break;
      case Op::Move: device.Move(a[0], a[1]); break;
      case Op::LineTo: device.LineTo(a[0], a[1]); break;
      case Op::Pixel: device.Pixel(a[0], a[1], color(2)); break;
      case Op::Dda: device.Dda(a[0], a[1], a[2], a[3], result.DdaLog); break;
      case Op::Arc: device.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
      case Op::FillRect: device.FillRect(a[0], a[1], a[2], a[3]); break;
      case Op::Flood: device.Flood(a[0], a[1], color(2)); break;
      case Op::Copy: device.Copy(result); break;
    }
  }
  if (begun) device.Finish(result);
  return result;
}

}  // namespace kanvo::diff
