// Whether a font family is installed, asked of fontconfig. The faces the
// programs ask for by their Windows names are looked up as the Liberation
// faces that stand in for them, as the Wine set-up maps them.
#pragma once

#include <string>
#include <string_view>

namespace kanvo::raster {

// The family a request names: the name cut to 31 characters (as a Windows
// font name is), then replaced by its stand-in if it has one.
std::string FamilyToLookUp(std::string_view name);

// True when fontconfig knows a font whose family is the name, ignoring
// case, directly or through its stand-in.
bool FontFamilyKnown(std::string_view name);

}  // namespace kanvo::raster
