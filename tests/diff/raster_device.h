// The device under test: kanvo's rasterizer, set up as the library's pages.
#pragma once

#include <memory>

#include "player.h"

namespace kanvo::diff {

std::unique_ptr<Device> MakeRasterDevice();

}  // namespace kanvo::diff
