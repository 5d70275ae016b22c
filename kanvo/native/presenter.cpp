#include "kanvo/native/presenter.h"

#include <array>
#include <cstring>
#include <span>

namespace kanvo::native {
namespace {

// The colour of each value a palette page's pixels can hold.
std::array<std::uint32_t, 256> Colors(const core::RasterSurface& page) {
  std::array<std::uint32_t, 256> colors{};
  const std::span<const std::uint32_t> table = page.ColorTable();
  for (std::size_t i = 0; i < table.size() && i < colors.size(); ++i) colors[i] = table[i] & 0xFFFFFF;
  return colors;
}

void ConvertRow(const std::uint8_t* from, std::uint32_t* to, int width, int bits,
                const std::array<std::uint32_t, 256>& colors) {
  switch (bits) {
    case 32:
      // Whole words, as the page stores them little-endian; the unused top
      // byte may hold anything a raster operation left.
      std::memcpy(to, from, 4 * static_cast<std::size_t>(width));
      for (int x = 0; x < width; ++x) to[x] &= 0xFFFFFF;
      break;
    case 8:
      for (int x = 0; x < width; ++x) to[x] = colors[from[x]];
      break;
    case 4:
      for (int x = 0; x < width; ++x) to[x] = colors[(from[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 15];
      break;
    default:
      for (int x = 0; x < width; ++x) to[x] = colors[(from[x >> 3] >> (7 - (x & 7))) & 1];
      break;
  }
}

}  // namespace

void ConvertPage(const core::RasterSurface& page, std::uint32_t* pixels, std::size_t pitchBytes) {
  if (!page.IsValid()) return;
  const std::array<std::uint32_t, 256> colors = Colors(page);
  const std::span<const std::uint8_t> bits = page.Pixels();
  const int height = page.Height();
  for (int y = 0; y < height; ++y) {
    // The page's rows are stored bottom-up.
    const std::uint8_t* from = bits.data() + page.RowBytes() * static_cast<std::size_t>(height - 1 - y);
    auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + pitchBytes * static_cast<std::size_t>(y));
    ConvertRow(from, to, page.Width(), page.BitsPerPixel(), colors);
  }
}

}  // namespace kanvo::native
