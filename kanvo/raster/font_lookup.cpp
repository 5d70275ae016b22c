#include "kanvo/raster/font_lookup.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kanvo::raster {
namespace {

// A Windows face name holds at most 31 characters and its NUL.
constexpr std::size_t FaceNameLength = 31;

struct StandIn {
  std::string_view Face, Family;
};

// The faces a Windows system brings that Linux has under other names.
constexpr std::array<StandIn, 4> StandIns = {{
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
}};

}  // namespace

std::string FoldCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string FamilyToLookUp(std::string_view name) {
  const std::string face = FoldCase(name.substr(0, std::min(name.size(), FaceNameLength)));
  for (const StandIn& standIn : StandIns) {
    if (face == FoldCase(standIn.Face)) return FoldCase(standIn.Family);
  }
  return face;
}

}  // namespace kanvo::raster
