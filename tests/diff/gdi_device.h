// The reference device: the same calls made with the platform's GDI on a DIB
// section, set up as the library sets up its pages.
#pragma once

#include <memory>

#include "player.h"

namespace kanvo::diff {

std::unique_ptr<Device> MakeGdiDevice();

}  // namespace kanvo::diff
