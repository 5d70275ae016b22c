// The differential test as one program under Wine: plays the regression
// scripts and a fixed set of random ones through GDI and through the
// rasterizer in the same process, prints the per-family table and fails when
// a family's share of identical scripts falls below its floor: 100% unless
// given (--floor FAMILY=PERCENT), for the families not yet drawn exactly.
//   diff_selftest REGRESSIONS COUNT SEED... [--floor FAMILY=PERCENT]...
#include <array>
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
  std::vector<std::uint8_t> text;
  if (!ReadWholeFile(argv[1], text)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  std::string error;
  std::vector<Script> scripts =
      ParseScripts(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), error);
  if (!error.empty() || scripts.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.empty() ? "no scripts" : error.c_str());
    return 2;
  }
  const auto count = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  std::array<double, static_cast<int>(Family::Count)> floors;
  floors.fill(100.0);
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--floor" && i + 1 < argc) {
      const std::string setting = argv[++i];
      const std::size_t eq = setting.find('=');
      int f = 0;
      while (f < static_cast<int>(Family::Count) && FamilyName(static_cast<Family>(f)) != setting.substr(0, eq)) ++f;
      if (eq == std::string::npos || f == static_cast<int>(Family::Count)) {
        std::fprintf(stderr, "bad floor %s\n", setting.c_str());
        return 2;
      }
      floors[f] = std::strtod(setting.c_str() + eq + 1, nullptr);
      continue;
    }
    for (Script& s : GenerateScripts(count, std::strtoull(argv[i], nullptr, 10))) scripts.push_back(std::move(s));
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
    const double share = t.Scripts == 0 ? 100.0 : 100.0 * t.Identical / t.Scripts;
    if (share < floors[f]) {
      std::printf("%s: %.2f%% identical, below its floor of %.2f%%\n",
                  std::string(FamilyName(static_cast<Family>(f))).c_str(), share, floors[f]);
      pass = false;
    }
  }
  return pass ? 0 : 1;
}
