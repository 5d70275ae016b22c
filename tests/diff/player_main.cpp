// The player, one source for both builds: the device is the one the build
// links.
//   play SCRIPTS RESULTS   plays every script, writes the results file
//   dump SCRIPTS           prints each page as rows of pixel values
//   random COUNT SEED      plays generated scripts and keeps nothing (a run
//                          under the sanitizers)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files.h"
#include "player.h"

namespace kanvo::diff {
namespace {

void DumpPixels(const std::vector<std::uint8_t>& pixels, int width, int height, int bits) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = StoredPixel(pixels, width, height, bits, x, y);
      if (bits == 32) {
        std::printf(v == 0 ? "     . " : "%06x ", v);
      } else {
        std::printf(v == 0 ? " ." : "%2x", v);
      }
    }
    std::printf("\n");
  }
}

void Dump(const Result& r) {
  std::printf("result %u: %d x %d, %d bits\n", r.Id, r.Width, r.Height, r.BitsPerPixel);
  for (int page = 0; page < 4; ++page) {
    std::printf("page %d:\n", page);
    DumpPixels(r.Pages[page], r.Width, r.Height, r.BitsPerPixel);
  }
  for (std::size_t i = 0; i + 1 < r.DdaLog.size(); i += 2) {
    std::printf("dda %llu points, hash %016llx\n", static_cast<unsigned long long>(r.DdaLog[i]),
                static_cast<unsigned long long>(r.DdaLog[i + 1]));
  }
  if (!r.Copy.empty()) {
    std::printf("copy:\n");
    DumpPixels(r.Copy, r.Width, r.Height, 32);
  }
}

}  // namespace

}  // namespace kanvo::diff

// One player for both builds: the device is the one the build links.
int main(int argc, char** argv) {
  using namespace kanvo::diff;
  const bool play = argc == 4 && std::strcmp(argv[1], "play") == 0;
  const bool dump = argc == 3 && std::strcmp(argv[1], "dump") == 0;
  if (argc == 4 && std::strcmp(argv[1], "random") == 0) {
    const auto count = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    for (const Script& script : GenerateScripts(count, std::strtoull(argv[3], nullptr, 10))) {
      Play(script);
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
    results.push_back(Play(script));
    if (dump) Dump(results.back());
  }
  if (play && !WriteWholeFile(argv[3], EncodeResults(results))) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
