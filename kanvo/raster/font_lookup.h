// Which font files the raster device's text is drawn with. The faces the
// programs ask for by their Windows names are looked up as the Liberation
// faces that stand in for them, as the Wine set-up maps them. Natively the
// files are fontconfig's (font_lookup_fontconfig.cpp); where there is no
// fontconfig, a built-in table of the Liberation files the build carries
// answers (font_lookup_builtin.cpp). FamilyToLookUp (font_lookup.cpp) is the
// same for both.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo::raster {

// A family name as the lookups compare it: in lower case.
std::string FoldCase(std::string_view name);

// The family a request names: the name cut to 31 characters (as a Windows
// font name is), then replaced by its stand-in if it has one.
std::string FamilyToLookUp(std::string_view name);

// True when the lookup knows a font whose family is the name, ignoring
// case, directly or through its stand-in.
bool FontFamilyKnown(std::string_view name);

// A file (and the face's index in it) that holds a face: Bold and Italic
// say what that face is, which may fall short of what was asked for;
// OfFamily whether it is of the family asked for (through the stand-ins),
// not the nearest other one.
struct FontFile {
  std::string Path;
  int Index = 0;
  bool Bold = false, Italic = false;
  bool OfFamily = false;
};

// The file that holds a family's face of a weight and slant, as the lookup
// matches it best (a family name in lower case, as FamilyToLookUp gives it);
// none when no file can be found.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic);

// The others, for when the best one does not load: nearest first, the
// family's other weights and slants before other families.
std::vector<FontFile> FindOtherFontFiles(const std::string& family, bool bold, bool italic);

}  // namespace kanvo::raster
