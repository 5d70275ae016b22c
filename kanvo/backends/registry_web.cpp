// The window backends of the browser build, in the order they are offered:
// the page's canvas first, then the headless one for pages that draw
// without showing.
#include "kanvo/raster/backend.h"

namespace kanvo {
namespace web {
extern const raster::Backend Backend;
}
namespace headless {
extern const raster::Backend Backend;
}

namespace raster {

std::span<const Backend* const> Backends() {
  static constexpr const Backend* List[] = {&web::Backend, &headless::Backend};
  return List;
}

}  // namespace raster
}  // namespace kanvo
