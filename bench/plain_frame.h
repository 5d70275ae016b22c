// coastglobe's frame drawn by a plain software renderer, the yardstick of
// the library's own frame in scripts/bench: the same disc, coastlines, sea
// fills and rim, through the same projection, but drawn straight into an
// 8-bit array with the textbook algorithms (a Bresenham line, a midpoint
// circle, a span flood fill that stops at the border colour) and no library.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/coastglobe/globe.h"

namespace bench {

class PlainFrame {
 public:
  static constexpr int Width = 800, Height = 600;  // coastglobe's window

  PlainFrame();
  // The picture of the state, then the clear that makes the array ready for
  // the next one: the work of coastglobe's DrawGlobe and ClearPage.
  void Draw(const coastglobe::GlobeState& state);

 private:
  void Plot(int x, int y, std::uint8_t color);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t color);
  void Circle(int cx, int cy, int r, std::uint8_t color);
  void Fill(int x, int y, std::uint8_t color, std::uint8_t border);

  std::vector<std::uint8_t> Pixels;
  struct Seed {
    int X, Y;
  };
  std::vector<Seed> Seeds;  // kept between fills, as a renderer would
};

}  // namespace bench
