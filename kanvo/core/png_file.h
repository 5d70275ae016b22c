// PNG files of a page: the same image the bitmap file encoder takes, written
// as RGB (pages of 16, 24 and 32 bits) or as indexed colour with the page's
// colour table (pages of 1, 4 and 8 bits). Pure, so it is tested on the host.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kanvo/core/bitmap_file.h"

namespace kanvo::core {

// The whole file; empty when the image cannot be encoded (no pixels, fewer
// bytes than its rows need, a depth that is not 1, 4, 8, 16, 24 or 32, or a
// palette depth without a colour table).
std::vector<std::uint8_t> EncodePngFile(const BitmapImage& image);

// Whether a file name asks for PNG: it ends in ".png" in any case.
bool IsPngFileName(std::string_view name);

}  // namespace kanvo::core
