// Saving a page as a PNG or bitmap file.
#include <cstdio>
#include <string>
#include <vector>

#include "kanvo/core/bitmap_file.h"
#include "kanvo/core/png_file.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace {

bool WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  std::remove(name.c_str());
  return false;
}

}  // namespace

void SavePage(std::int16_t page, std::string_view fileName) {
  if (!BeginOperation()) return;
  if (page < 0 || page > 3) {
    SetStatus(StatusBadArgument);
    return;
  }
  // The device copies the page under the lock; the file is written without it.
  device::PageImage copy;
  std::vector<std::uint8_t> bytes;
  if (device::ReadPage(static_cast<std::uint16_t>(page), copy)) {
    core::BitmapImage image;
    image.Width = copy.Width;
    image.Height = copy.Height;
    image.BitsPerPixel = copy.BitsPerPixel;
    image.Colors = copy.Colors;
    image.Pixels = copy.Pixels;
    bytes =
        core::IsPngFileName(fileName) ? core::EncodePngFile(image) : core::EncodeBitmapFile(image);
  }
  if (bytes.empty() || !WriteFile(std::string(fileName), bytes)) SetStatus(StatusWriteFailed);
}

}  // namespace kanvo
