// The font lookup where there is no fontconfig (the browser): a table of the
// Liberation files the build carries, which the page puts in its file
// system's /fonts before the program starts. Every family has all four of
// its faces; should a file not load, the family's others stand in, then
// the other families'.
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

namespace {

FontFile FileOf(const BuiltInFamily& f, bool bold, bool italic, bool ofFamily) {
  const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
  return {"/fonts/" + std::string(f.File) + "-" + style + ".ttf", 0, bold, italic, ofFamily};
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
  const BuiltInFamily* f = Find(family);
  if (f == nullptr) return std::nullopt;
  return FileOf(*f, bold, italic, true);
}

std::vector<FontFile> FindOtherFontFiles(const std::string& family, bool bold, bool italic) {
  std::vector<FontFile> files;
  const BuiltInFamily* asked = Find(family);
  const auto addStyles = [&](const BuiltInFamily& f, bool ofFamily) {
    for (const bool b : {bold, !bold}) {
      for (const bool i : {italic, !italic}) {
        if (&f != asked || b != bold || i != italic) files.push_back(FileOf(f, b, i, ofFamily));
      }
    }
  };
  if (asked != nullptr) addStyles(*asked, true);
  for (const BuiltInFamily& f : Families) {
    if (&f != asked) addStyles(f, false);
  }
  return files;
}

}  // namespace kanvo::raster
