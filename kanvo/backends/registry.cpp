// The window backends this library is built with, in the order they are
// offered: the first is the default.
#include "kanvo/raster/backend.h"

namespace kanvo {
namespace sdl2 {
extern const raster::Backend Backend;
}
namespace headless {
extern const raster::Backend Backend;
}

namespace raster {

std::span<const Backend* const> Backends() {
  static constexpr const Backend* List[] = {&sdl2::Backend, &headless::Backend};
  return List;
}

}  // namespace raster
}  // namespace kanvo
