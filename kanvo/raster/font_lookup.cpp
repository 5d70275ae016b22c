#include "kanvo/raster/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <set>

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

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Every family name of every font fontconfig knows, in lower case, read once:
// listing the fonts costs far more than looking a name up.
const std::set<std::string>& KnownFamilies() {
  static std::once_flag once;
  static std::set<std::string>* families = nullptr;
  std::call_once(once, [] {
    families = new std::set<std::string>;  // kept to the end: fonts may be asked for at exit
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      // A font may carry its family's name in several languages.
      for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
           ++n) {
        families->insert(Lower(reinterpret_cast<const char*>(family)));
      }
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  });
  return *families;
}

}  // namespace

std::string FamilyToLookUp(std::string_view name) {
  const std::string face = Lower(name.substr(0, std::min(name.size(), FaceNameLength)));
  for (const StandIn& standIn : StandIns) {
    if (face == Lower(standIn.Face)) return Lower(standIn.Family);
  }
  return face;
}

bool FontFamilyKnown(std::string_view name) {
  const std::string family = FamilyToLookUp(name);
  return !family.empty() && KnownFamilies().contains(family);
}

}  // namespace kanvo::raster
