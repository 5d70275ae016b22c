#include "kanvo/raster/presenter.h"

#include <array>
#include <cstring>
#include <span>

namespace kanvo::raster {
namespace {

// A 0x00RRGGBB colour in the layout's word.
std::uint32_t InLayout(std::uint32_t rgb, PixelLayout layout) {
  if (layout == PixelLayout::Xrgb32) return rgb & 0xFFFFFF;
  // Little-endian bytes R, G, B, 255.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | 0xFF000000u;
}

// The colour of each value a palette page's pixels can hold.
std::array<std::uint32_t, 256> Colors(const core::RasterSurface& page, PixelLayout layout) {
  std::array<std::uint32_t, 256> colors{};
  colors.fill(InLayout(0, layout));
  const std::span<const std::uint32_t> table = page.ColorTable();
  for (std::size_t i = 0; i < table.size() && i < colors.size(); ++i)
    colors[i] = InLayout(table[i], layout);
  return colors;
}

template <int Bits>
void ConvertRow(const std::uint8_t* from, std::uint32_t* to, int width,
                const std::array<std::uint32_t, 256>& colors) {
  for (int x = 0; x < width; ++x) to[x] = colors[core::ReadPixel<Bits>(from, x)];
}

}  // namespace

void ConvertPage(const core::RasterSurface& page, std::uint32_t* pixels, std::size_t pitchBytes,
                 PixelLayout layout) {
  if (!page.IsValid()) return;
  const std::array<std::uint32_t, 256> colors = Colors(page, layout);
  const int width = page.Width(), height = page.Height();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = page.Row(y);
    auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                pitchBytes * static_cast<std::size_t>(y));
    switch (page.BitsPerPixel()) {
      case 32:
        // Whole words, as the page stores them little-endian; the unused top
        // byte may hold anything a raster operation left.
        std::memcpy(to, from, 4 * static_cast<std::size_t>(width));
        if (layout == PixelLayout::Xrgb32) {
          for (int x = 0; x < width; ++x) to[x] &= 0xFFFFFF;
        } else {
          for (int x = 0; x < width; ++x) to[x] = InLayout(to[x], layout);
        }
        break;
      case 8: ConvertRow<8>(from, to, width, colors); break;
      case 4: ConvertRow<4>(from, to, width, colors); break;
      default: ConvertRow<1>(from, to, width, colors); break;
    }
  }
}

}  // namespace kanvo::raster
