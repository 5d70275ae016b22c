/*
 * Reads and writes whole files as byte vectors, turns a scripts file into parsed scripts, and
 * reads single pixels from a page stored bottom-up. ReadScriptsFile builds on ReadWholeFile and
 * reports its own failures on stderr, so callers only test the returned bool.
 */
#include "files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kanvo/core/bitmap_file.h"
#include "kanvo/core/raster.h"

namespace kanvo::diff {

bool ReadWholeFile(const char* name, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  bytes.clear();
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  // fread returning 0 ends the loop both at end of file and on a read error; ferror tells the two
  // apart, so an error returns false with bytes partly filled.
  const bool good = std::ferror(file) == 0;
  std::fclose(file);
  return good;
}

bool WriteWholeFile(const char* name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write, and a failure while flushing at close also counts
  // as failure.
  return std::fclose(file) == 0 && written;
}

bool ReadScriptsFile(const char* name, std::vector<Script>& scripts) {
  std::vector<std::uint8_t> text;
  if (!ReadWholeFile(name, text)) {
    std::fprintf(stderr, "cannot read %s\n", name);
    return false;
  }
  std::string error;
  // The bytes are viewed without a terminating zero, so parsing goes by the size alone.
  scripts = ParseScripts(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                         error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return false;
  }
  return true;
}

std::uint32_t StoredPixel(const std::vector<std::uint8_t>& page, int width, int height,
                          int bitsPerPixel, int x, int y) {
  const std::size_t row = core::BitmapRowBytes(width, static_cast<std::uint16_t>(bitsPerPixel));
  // Rows are stored bottom-up, so row y from the top starts height-1-y rows in: with height 56, y
  // 0 starts 55 rows in.
  const std::size_t at = row * static_cast<std::size_t>(height - 1 - y);
  // A page too short for the row, such as the empty page of a script that never opened, reads as 0
  // instead of past its end.
  if (page.size() < at + row) return 0;
  const std::uint8_t* p = page.data() + at;
  switch (bitsPerPixel) {
    case 1: return core::ReadPixel<1>(p, x);
    case 4: return core::ReadPixel<4>(p, x);
    case 8: return core::ReadPixel<8>(p, x);
    // Every other depth is read as 32-bit words, with the fourth byte masked off so only the three
    // colour bytes count.
    default: return core::ReadPixel<32>(p, x) & 0xFFFFFF;
  }
}

}  // namespace kanvo::diff
