// The font lookup through fontconfig: the families it knows, and the file of
// the face it matches to a family, weight and slant.
#include <fontconfig/fontconfig.h>

#include <mutex>
#include <set>

#include "kanvo/raster/font_lookup.h"

namespace kanvo::raster {
namespace {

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
        families->insert(FoldCase(reinterpret_cast<const char*>(family)));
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

bool FontFamilyKnown(std::string_view name) {
  const std::string family = FamilyToLookUp(name);
  return !family.empty() && KnownFamilies().contains(family);
}

namespace {

// The pattern fontconfig matches a family, weight and slant with; null when
// it cannot make one.
FcPattern* PatternOf(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// The file a font of fontconfig's names, and what its face is.
std::optional<FontFile> FileOf(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &name) != FcResultMatch) return std::nullopt;
  FontFile file;
  file.Path = reinterpret_cast<const char*>(name);
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(font, FC_INDEX, 0, &file.Index);
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  file.Bold = weight >= FC_WEIGHT_DEMIBOLD;
  file.Italic = slant != FC_SLANT_ROMAN;
  FcChar8* named = nullptr;
  for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &named) == FcResultMatch; ++n) {
    if (FamilyToLookUp(reinterpret_cast<const char*>(named)) == family) file.OfFamily = true;
  }
  return file;
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = PatternOf(family, bold, italic);
  if (pattern == nullptr) return std::nullopt;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  std::optional<FontFile> found = FileOf(match, family);
  FcPatternDestroy(match);
  return found;
}

std::vector<FontFile> FindOtherFontFiles(const std::string& family, bool bold, bool italic) {
  std::vector<FontFile> files;
  FcPattern* pattern = PatternOf(family, bold, italic);
  if (pattern == nullptr) return files;
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  for (int i = 0; sorted != nullptr && i < sorted->nfont; ++i) {
    if (std::optional<FontFile> file = FileOf(sorted->fonts[i], family)) files.push_back(*file);
  }
  if (sorted != nullptr) FcFontSetDestroy(sorted);
  return files;
}

}  // namespace kanvo::raster
