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

namespace kanvo::raster {

// A family name as the lookups compare it: in lower case.
std::string FoldCase(std::string_view name);

// The family a request names: the name cut to 31 characters (as a Windows
// font name is), then replaced by its stand-in if it has one.
std::string FamilyToLookUp(std::string_view name);

// True when the lookup knows a font whose family is the name, ignoring
// case, directly or through its stand-in.
bool FontFamilyKnown(std::string_view name);

// The file (and the face's index in it) that holds a family's face of a
// weight and slant; Bold and Italic say what that face is, which may fall
// short of what was asked for. None when no file can be found.
struct FontFile {
  std::string Path;
  int Index = 0;
  bool Bold = false, Italic = false;
};
std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic);

}  // namespace kanvo::raster
