// Font families through fontconfig, with the Windows faces the programs ask
// for standing in as the Liberation faces. Run with the fonts.conf of this
// folder, which adds a family of exactly 31 characters.
#include <doctest/doctest.h>

#include <string>

#include "kanvo/raster/font_lookup.h"

using namespace kanvo;

namespace {
constexpr char LongFace[] = "Kanvo Test Face Named 31 Chars.";
static_assert(sizeof LongFace - 1 == 31);
}  // namespace

TEST_CASE("the four default faces are found through their stand-ins, in any case") {
  for (const char* face :
       {"Courier New", "MS Sans Serif", "Times New Roman", "Arial", "arial", "TIMES NEW ROMAN"}) {
    CAPTURE(face);
    CHECK(raster::FontFamilyKnown(face));
  }
  CHECK(raster::FamilyToLookUp("Courier New") == "liberation mono");
  CHECK(raster::FamilyToLookUp("MS Sans Serif") == "liberation sans");
  CHECK(raster::FamilyToLookUp("Times New Roman") == "liberation serif");
  CHECK(raster::FamilyToLookUp("Arial") == "liberation sans");
}

TEST_CASE("installed families are found by their own names") {
  CHECK(raster::FontFamilyKnown("Liberation Sans"));
  CHECK(raster::FontFamilyKnown("liberation mono"));
  CHECK(raster::FontFamilyKnown(LongFace));
}

TEST_CASE("names no font has are not found") {
  for (const char* face : {"No Such Face Anywhere", "", "Arial Black Extra", "Liberation",
                           "LiberationSans", " Arial", "Courier"}) {
    CAPTURE(face);
    CHECK_FALSE(raster::FontFamilyKnown(face));
  }
}

TEST_CASE("a name is cut to 31 characters before it is looked up") {
  const std::string forty = std::string(LongFace) + "123456789";
  REQUIRE(forty.size() == 40);
  CHECK(raster::FamilyToLookUp(forty).size() == 31);
  CHECK(raster::FontFamilyKnown(forty));
  // the cut comes first: a stand-in's name with more after it is not the face
  CHECK_FALSE(raster::FontFamilyKnown("Arial with a long tail of letters"));
  // and 30 characters of the long face are another name
  CHECK_FALSE(raster::FontFamilyKnown(std::string(LongFace).substr(0, 30)));
}
