// Compares the results of the two players script by script and reports, per
// call family, the share of scripts whose surfaces came out identical.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "script.h"

namespace kanvo::diff {

struct FamilyTally {
  int Scripts = 0, Identical = 0;
  int FirstDifferent = -1;  // index into the scripts
};

struct Comparison {
  std::array<FamilyTally, static_cast<int>(Family::Count)> Families{};
  int Scripts = 0, Identical = 0;
};

// The index of the first page on which two results differ, pixels or colour
// table, or -1.
int FirstDifferentPage(const Result& expected, const Result& actual);

// Whether two results agree: same page bytes, same copy, same LineDDA log.
bool SameResult(const Result& expected, const Result& actual);

Comparison Compare(const std::vector<Script>& scripts, const std::vector<Result>& expected,
                   const std::vector<Result>& actual);

// The per-family table, and for each family's first differing script the
// script itself and the pixels that differ.
std::string Report(const Comparison& comparison, const std::vector<Script>& scripts,
                   const std::vector<Result>& expected, const std::vector<Result>& actual);

// A picture of a difference: expected page, actual page and the differing
// pixels side by side, each pixel drawn as a 4 x 4 block; a bitmap file.
std::vector<std::uint8_t> DifferencePicture(const Result& expected, const Result& actual);

}  // namespace kanvo::diff
