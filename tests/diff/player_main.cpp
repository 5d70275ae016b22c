#include "player_main.h"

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
  const bool good = std::ferror(file) == 0;
  std::fclose(file);
  return good;
}

bool WriteWholeFile(const char* name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool ReadScriptsFile(const char* name, std::vector<Script>& scripts) {
  std::vector<std::uint8_t> text;
  if (!ReadWholeFile(name, text)) {
    std::fprintf(stderr, "cannot read %s\n", name);
    return false;
  }
  std::string error;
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
  const std::size_t at = row * static_cast<std::size_t>(height - 1 - y);
  if (page.size() < at + row) return 0;
  const std::uint8_t* p = page.data() + at;
  switch (bitsPerPixel) {
    case 1: return core::ReadPixel<1>(p, x);
    case 4: return core::ReadPixel<4>(p, x);
    case 8: return core::ReadPixel<8>(p, x);
    default: return core::ReadPixel<32>(p, x) & 0xFFFFFF;
  }
}

namespace {

void Dump(const Result& r) {
  std::printf("result %u: %d x %d, %d bits\n", r.Id, r.Width, r.Height, r.BitsPerPixel);
  for (int y = 0; y < r.Height; ++y) {
    for (int x = 0; x < r.Width; ++x) {
      const std::uint32_t v = StoredPixel(r.Page, r.Width, r.Height, r.BitsPerPixel, x, y);
      if (r.BitsPerPixel == 32) {
        std::printf(v == 0 ? "     . " : "%06x ", v);
      } else {
        std::printf(v == 0 ? " ." : "%2x", v);
      }
    }
    std::printf("\n");
  }
  for (std::size_t i = 0; i + 1 < r.DdaLog.size(); i += 2) {
    std::printf("dda %llu points, hash %016llx\n", static_cast<unsigned long long>(r.DdaLog[i]),
                static_cast<unsigned long long>(r.DdaLog[i + 1]));
  }
  if (!r.Copy.empty()) {
    std::printf("copy:\n");
    for (int y = 0; y < r.Height; ++y) {
      for (int x = 0; x < r.Width; ++x)
        std::printf("%06x ", StoredPixel(r.Copy, r.Width, r.Height, 32, x, y));
      std::printf("\n");
    }
  }
}

}  // namespace

int PlayerMain(int argc, char** argv, const std::function<std::unique_ptr<Device>()>& make) {
  const bool play = argc == 4 && std::strcmp(argv[1], "play") == 0;
  const bool dump = argc == 3 && std::strcmp(argv[1], "dump") == 0;
  if (argc == 4 && std::strcmp(argv[1], "random") == 0) {
    const auto count = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    for (const Script& script : GenerateScripts(count, std::strtoull(argv[3], nullptr, 10))) {
      Play(script, *make());
    }
    return 0;
  }
  if (!play && !dump) {
    std::fprintf(stderr, "usage: %s play SCRIPTS RESULTS | dump SCRIPTS | random COUNT SEED\n",
                 argv[0]);
    return 2;
  }
  std::vector<Script> scripts;
  if (!ReadScriptsFile(argv[2], scripts)) return 1;
  std::vector<Result> results;
  for (const Script& script : scripts) {
    std::unique_ptr<Device> device = make();
    results.push_back(Play(script, *device));
    if (dump) Dump(results.back());
  }
  if (play && !WriteWholeFile(argv[3], EncodeResults(results))) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

}  // namespace kanvo::diff
