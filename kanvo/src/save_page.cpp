// Saving a page as a PNG or bitmap file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kanvo/core/bitmap_file.h"
#include "kanvo/core/png_file.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace {

// Writes the file whole or not at all; false, with the system's reason,
// when it cannot.
bool WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) {
    SetFailureReason("%s: %s", name.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  SetFailureReason("%s: %s", name.c_str(), std::strerror(written ? errno : writeError));
  std::remove(name.c_str());
  return false;
}

void Save(std::int16_t page, std::string_view fileName) {
  if (!BeginOperation()) return;
  if (page < 0 || page > 3) {
    SetStatus(StatusBadArgument);
    return;
  }
  // The file system takes a name up to its first NUL: a name with one inside
  // would write another file than the one asked for.
  if (fileName.find('\0') != std::string_view::npos) {
    SetFailureReason("the file name holds a NUL character");
    SetStatus(StatusWriteFailed);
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

}  // namespace

void SavePage(std::int16_t page, std::string_view fileName) {
  ClearFailureReason();
  Save(page, fileName);
  KeepFailureReason();
}

}  // namespace kanvo
