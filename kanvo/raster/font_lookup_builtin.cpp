// The font lookup where there is no fontconfig (the browser): a table of the
// Liberation files the build carries, which the page puts in its file
// system's /fonts before the program starts. Every family has all four of
// its faces, so a face is never made heavier or slanted here.
#include <array>

#include "kanvo/raster/font_lookup.h"

namespace kanvo::raster {
namespace {

struct BuiltInFamily {
  std::string_view Family;  // as FoldCase gives it
  std::string_view File;    // the files' common stem
};

constexpr std::array<BuiltInFamily, 3> Families = {{
    {"liberation mono", "LiberationMono"},
    {"liberation sans", "LiberationSans"},
    {"liberation serif", "LiberationSerif"},
}};

const BuiltInFamily* Find(std::string_view family) {
  for (const BuiltInFamily& f : Families) {
    if (f.Family == family) return &f;
  }
  return nullptr;
}

}  // namespace

bool FontFamilyKnown(std::string_view name) { return Find(FamilyToLookUp(name)) != nullptr; }

std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
  const BuiltInFamily* f = Find(FoldCase(family));
  if (f == nullptr) return std::nullopt;
  const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
  return FontFile{"/fonts/" + std::string(f->File) + "-" + style + ".ttf", 0, bold, italic};
}

}  // namespace kanvo::raster
