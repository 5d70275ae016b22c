// The presenter's conversion of a page into the window's 32-bit pixels, top
// row first, through the page's colour table in the palette modes, in each
// layout a backend can ask for.
#include <doctest/doctest.h>

#include <random>
#include <vector>

#include "kanvo/raster/presenter.h"

using namespace kanvo;

namespace {

// A page of random pixels and, for palette pages, a random colour table.
core::RasterSurface RandomPage(int width, int height, int bits, std::mt19937& random) {
  core::RasterSurface page(width, height, bits);
  if (bits <= 8) {
    std::vector<std::uint32_t> table(std::size_t{1} << bits);
    for (std::uint32_t& c : table) c = random() & 0xFFFFFF;
    page.SetColorTable(table);
  }
  // Every byte random: a 32-bit page's unused top byte too.
  for (std::uint8_t& b : page.Pixels()) b = static_cast<std::uint8_t>(random());
  return page;
}

// A 0x00RRGGBB colour as a word of the layout: the browser's bytes R, G, B
// and an opaque alpha, read back little-endian.
std::uint32_t Expected(std::uint32_t rgb, raster::PixelLayout layout) {
  if (layout == raster::PixelLayout::Xrgb32) return rgb;
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb >> 16),
                                 static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb), 0xFF};
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
}

}  // namespace

TEST_CASE("every pixel shows its colour, in place, on pages of every depth and odd widths") {
  std::mt19937 random(16);
  for (const raster::PixelLayout layout :
       {raster::PixelLayout::Xrgb32, raster::PixelLayout::Rgba8}) {
    for (int bits : {1, 4, 8, 32}) {
      for (int width : {1, 7, 13, 64, 333}) {
        const int height = 5 + width % 7;
        CAPTURE(static_cast<int>(layout));
        CAPTURE(bits);
        CAPTURE(width);
        const core::RasterSurface page = RandomPage(width, height, bits, random);
        // Rows further apart than the width, and a guard word after each row.
        const int pitchWords = width + 3;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(pitchWords) * height, 0xDEADBEEF);
        raster::ConvertPage(page, out.data(), pitchWords * sizeof(std::uint32_t), layout);
        int wrong = 0, guardsTouched = 0;
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            // The rasterizer's own reading: table lookup, or the low 24 bits.
            const std::uint32_t rgb = page.ValueRgb(page.Value(x, y));
            if (out[y * pitchWords + x] != Expected(rgb, layout)) ++wrong;
          }
          for (int x = width; x < pitchWords; ++x)
            guardsTouched += out[y * pitchWords + x] != 0xDEADBEEF;
        }
        CHECK(wrong == 0);
        CHECK(guardsTouched == 0);
      }
    }
  }
}

TEST_CASE(
    "a palette page shows its colour table's colours, whatever the pixel values were drawn with") {
  core::RasterSurface page(3, 2, 8);
  const std::uint32_t table[] = {0x000000, 0x123456, 0xFFFFFF};
  page.SetColorTable(table);
  page.SetValue(0, 0, 1);  // top-left
  page.SetValue(2, 1, 2);  // bottom-right
  std::uint32_t out[6] = {};
  raster::ConvertPage(page, out, 3 * sizeof(std::uint32_t));
  CHECK(out[0] == 0x123456);
  CHECK(out[1] == 0x000000);
  CHECK(out[5] == 0xFFFFFF);
  // a new table shows at the next conversion
  const std::uint32_t other[] = {0x0000FF, 0x00FF00, 0xFF0000};
  page.SetColorTable(other);
  raster::ConvertPage(page, out, 3 * sizeof(std::uint32_t));
  CHECK(out[0] == 0x00FF00);
  CHECK(out[1] == 0x0000FF);
  CHECK(out[5] == 0xFF0000);
}

TEST_CASE("an empty page converts nothing") {
  const core::RasterSurface empty;
  std::uint32_t out = 7;
  raster::ConvertPage(empty, &out, 4);
  CHECK(out == 7);
}
