// Plays a script on a device: the platform's GDI or kanvo's rasterizer.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "script.h"

namespace kanvo::diff {

// Logical pen and brush as the script gives them (LOGPEN, LOGBRUSH fields).
struct PenArgs {
  int Style = 0, Width = 0;
  std::uint32_t Color = 0;
};
struct BrushArgs {
  int Kind = 0, Hatch = 0;  // kind: 0 solid, 1 hollow, 2 hatched, 3 pattern
  std::uint32_t Color = 0;
  std::array<std::uint32_t, 64> Pattern{};  // row 0 first, set with SetPixelV
};

class Device {
 public:
  virtual ~Device() = default;
  // False when the surface cannot be made; the script then leaves an empty result.
  virtual bool Begin(int width, int height, int bitsPerPixel) = 0;
  virtual void Palette(std::span<const std::uint32_t> colors) = 0;
  virtual void Rop2(int mode) = 0;
  virtual void BkMode(int mode) = 0;
  virtual void BkColor(std::uint32_t color) = 0;
  virtual void Pen(const PenArgs& pen) = 0;
  virtual void Brush(const BrushArgs& brush) = 0;
  virtual void Clip(int left, int top, int right, int bottom) = 0;
  virtual void NoClip() = 0;
  virtual void Move(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Pixel(int x, int y, std::uint32_t color) = 0;
  // Appends the number of points and the hash of their sequence.
  virtual void Dda(int x1, int y1, int x2, int y2, std::vector<std::uint64_t>& log) = 0;
  virtual void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) = 0;
  virtual void FillRect(int left, int top, int right, int bottom) = 0;
  virtual void Flood(int x, int y, std::uint32_t color) = 0;
  virtual void Copy(Result& result) = 0;
  virtual void Finish(Result& result) = 0;
};

Result Play(const Script& script, Device& device);

}  // namespace kanvo::diff
