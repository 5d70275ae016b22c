// The native build's copy of the draw page as presenting makes it: the
// presenter's conversion into a window's pixels.
#include <cstring>
#include <mutex>

#include "kanvo/raster/presenter.h"
#include "kanvo/raster/raster_device.h"
#include "kanvo/src/state.h"
#include "player.h"

namespace kanvo::diff {

std::vector<std::uint8_t> CopyDrawPage() {
  std::lock_guard lock(Graphics.Lock);
  const raster::RasterDevice& d = raster::Raster();
  const core::RasterSurface& page = d.Pages[d.DrawPage];
  const auto width = static_cast<std::size_t>(page.Width());
  const auto height = static_cast<std::size_t>(page.Height());
  std::vector<std::uint32_t> shown(width * height);
  raster::ConvertPage(page, shown.data(), width * 4);
  // Presenting writes rows top first; a stored DIB holds them bottom-up.
  std::vector<std::uint8_t> copy(shown.size() * 4);
  for (std::size_t y = 0; y < height; ++y) {
    std::memcpy(copy.data() + (height - 1 - y) * width * 4, shown.data() + y * width, width * 4);
  }
  return copy;
}

}  // namespace kanvo::diff
