// Compares the GDI player's results with the rasterizer's:
//   diff_compare SCRIPTS GDI-RESULTS RASTER-RESULTS [PICTURE-FOLDER]
// prints the per-family table and the first difference of each family, and
// writes a picture of each such difference. Exit code 1 when any differs.
#include <cstdio>
#include <string>

#include "compare.h"
#include "files.h"

using namespace kanvo::diff;

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s SCRIPTS GDI-RESULTS RASTER-RESULTS [PICTURE-FOLDER]\n",
                 argv[0]);
    return 2;
  }
  std::vector<Script> scripts;
  if (!ReadScriptsFile(argv[1], scripts)) return 2;
  std::vector<std::uint8_t> gdiBytes, rasterBytes;
  if (!ReadWholeFile(argv[2], gdiBytes) || !ReadWholeFile(argv[3], rasterBytes)) {
    std::fprintf(stderr, "cannot read the results\n");
    return 2;
  }
  std::string error;
  const auto expected = DecodeResults(gdiBytes, error);
  const auto actual = DecodeResults(rasterBytes, error);
  if (!error.empty() || expected.size() != scripts.size() || actual.size() != scripts.size()) {
    std::fprintf(stderr, "inputs do not match: %s (%zu scripts, %zu and %zu results)\n",
                 error.c_str(), scripts.size(), expected.size(), actual.size());
    return 2;
  }
  const Comparison comparison = Compare(scripts, expected, actual);
  std::fputs(Report(comparison, scripts, expected, actual).c_str(), stdout);
  if (argc == 5) {
    for (const FamilyTally& t : comparison.Families) {
      if (t.FirstDifferent < 0) continue;
      const auto i = static_cast<std::size_t>(t.FirstDifferent);
      const std::string name = std::string(argv[4]) + "/" +
                               std::string(FamilyName(scripts[i].Kind)) + "-" +
                               std::to_string(scripts[i].Id) + ".bmp";
      if (WriteWholeFile(name.c_str(), DifferencePicture(expected[i], actual[i]))) {
        std::printf("picture: %s\n", name.c_str());
      }
    }
  }
  return comparison.Identical == comparison.Scripts ? 0 : 1;
}
