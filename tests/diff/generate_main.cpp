// Writes random call scripts: diff_generate COUNT SEED > SCRIPTS
#include <cstdio>
#include <cstdlib>

#include "script.h"

// Prints COUNT generated scripts for SEED to stdout, one after another in FormatScript's format;
// any other number of arguments prints usage and exits 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s COUNT SEED\n", argv[0]);
    return 2;
  }
  const auto count = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const auto seed = static_cast<std::uint64_t>(std::strtoull(argv[2], nullptr, 10));
  for (const auto& script : kanvo::diff::GenerateScripts(count, seed)) {
    std::fputs(kanvo::diff::FormatScript(script).c_str(), stdout);
  }
  return 0;
}
