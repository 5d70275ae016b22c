// The differential test as one program under Wine: plays the regression
// scripts and a fixed set of random ones through GDI and through the
// rasterizer in the same process, prints the per-family table and fails when
// any script's surfaces differ.
//   diff_selftest REGRESSIONS COUNT SEED...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compare.h"
#include "gdi_device.h"
#include "player_main.h"
#include "raster_device.h"

using namespace kanvo::diff;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s REGRESSIONS COUNT SEED...\n", argv[0]);
    return 2;
  }
  std::vector<Script> scripts;
  if (!ReadScriptsFile(argv[1], scripts)) return 2;
  if (scripts.empty()) {
    std::fprintf(stderr, "%s: no scripts\n", argv[1]);
    return 2;
  }
  const auto count = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  for (int i = 3; i < argc; ++i) {
    for (Script& s : GenerateScripts(count, std::strtoull(argv[i], nullptr, 10)))
      scripts.push_back(std::move(s));
  }
  std::vector<Result> expected, actual;
  for (const Script& script : scripts) {
    expected.push_back(Play(script, *MakeGdiDevice()));
    actual.push_back(Play(script, *MakeRasterDevice()));
  }
  const Comparison comparison = Compare(scripts, expected, actual);
  std::fputs(Report(comparison, scripts, expected, actual).c_str(), stdout);
  bool pass = true;
  for (int f = 0; f < static_cast<int>(Family::Count); ++f) {
    const FamilyTally& t = comparison.Families[f];
    if (t.Identical != t.Scripts) {
      std::printf("%s: %d of %d scripts differ\n",
                  std::string(FamilyName(static_cast<Family>(f))).c_str(), t.Scripts - t.Identical,
                  t.Scripts);
      pass = false;
    }
  }
  return pass ? 0 : 1;
}
