#include "kanvo/raster/presenter.h"

#include <array>
#include <cstring>
#include <span>

namespace kanvo::raster {
namespace {

// The colour of each value a palette page's pixels can hold.
std::array<std::uint32_t, 256> Colors(const core::RasterSurface& page) {
  std::array<std::uint32_t, 256> colors{};
  const std::span<const std::uint32_t> table = page.ColorTable();
  for (std::size_t i = 0; i < table.size() && i < colors.size(); ++i)
    colors[i] = table[i] & 0xFFFFFF;
  return colors;
}

template <int Bits>
void ConvertRow(const std::uint8_t* from, std::uint32_t* to, int width,
                const std::array<std::uint32_t, 256>& colors) {
  for (int x = 0; x < width; ++x) to[x] = colors[core::ReadPixel<Bits>(from, x)];
}

}  // namespace

void ConvertPage(const core::RasterSurface& page, std::uint32_t* pixels, std::size_t pitchBytes) {
  if (!page.IsValid()) return;
  const std::array<std::uint32_t, 256> colors = Colors(page);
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
        for (int x = 0; x < width; ++x) to[x] &= 0xFFFFFF;
        break;
      case 8: ConvertRow<8>(from, to, width, colors); break;
      case 4: ConvertRow<4>(from, to, width, colors); break;
      default: ConvertRow<1>(from, to, width, colors); break;
    }
  }
}

}  // namespace kanvo::raster
