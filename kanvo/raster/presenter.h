// A page as the screen shows it: its pixels as 32-bit words of a backend's
// layout, top row first, the colour table applied in the palette modes.
// Pure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kanvo/core/raster.h"
#include "kanvo/raster/backend.h"

namespace kanvo::raster {

// Writes the page's Width() x Height() pixels into rows pitchBytes apart.
void ConvertPage(const core::RasterSurface& page, std::uint32_t* pixels, std::size_t pitchBytes,
                 PixelLayout layout = PixelLayout::Xrgb32);

}  // namespace kanvo::raster
