// Plays a script through the library's own device: GDI's in the Win32 build
// (under Wine), the raster device's in the native build (on the headless
// backend). One source for both; only the copy of the draw page as the
// window shows it is the platform's own (CopyDrawPage).
#pragma once

#include <cstdint>
#include <vector>

#include "script.h"

namespace kanvo::diff {

Result Play(const Script& script);

// The draw page's pixels as the window shows them: 32-bit 0x00RRGGBB words
// in stored DIB layout (rows bottom-up). Under the graphics lock.
std::vector<std::uint8_t> CopyDrawPage();

}  // namespace kanvo::diff
