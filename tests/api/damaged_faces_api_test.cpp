// Font faces whose files are damaged, through the public API alone: the
// files of the four default faces are cut short while fontconfig still
// lists them (damaged_faces.sh). A face that does not load counts as
// missing; text is drawn in a face that does load, and with none at all,
// text reports -5 instead of drawing nothing as if it had.
#include <doctest/doctest.h>

#include <string>

#include "kanvo/graphics.h"
#include "picture.h"

using namespace kanvo;

namespace {

constexpr std::uint16_t DefaultSlots[] = {FontCourier, FontSansSerif, FontTimes, FontArial};

bool Contains(const char* text, const char* part) {
  return std::string(text).find(part) != std::string::npos;
}

// What the opening of `window` must have found: the damaged default faces
// taken for missing ones (-5, the first of them named with its file, the
// four slots empty) and their families refused.
void CheckOpening(const api::Window&) {
  CHECK(LastStatus() == StatusFontUnavailable);
  CHECK(Contains(FailureReason(), "\"Courier New\" cannot be loaded from"));
  CHECK(Contains(FailureReason(), "LiberationMono-Regular.ttf"));
  for (std::uint16_t slot : DefaultSlots) {
    CAPTURE(slot);
    SelectFont(slot, 0, 30);
    CHECK(LastStatus() == StatusFontSlotEmpty);
  }
  for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "Arial"}) {
    CAPTURE(family);
    CHECK(RegisterFont(family) == -1);
    CHECK(LastStatus() == StatusFontUnavailable);
  }
}

struct Page {
  std::uint32_t Background = 0;
  Page() {
    SetBackColor(NamedColor[ColorBlack]);
    ClearPage();
    SetPenColor(NamedColor[ColorWhite]);
    Background = api::ReadPage(0).At(0, 0);
  }
  api::Picture::Box Ink() const { return api::ReadPage(0).InkBox(Background); }
};

}  // namespace

TEST_CASE("damaged default faces with a fallback face: it draws the text") {
  const api::Window window;
  CheckOpening(window);
  Page page;

  // The font after the opening, whose face is damaged, is drawn in the face
  // fontconfig offers next.
  MovePen(100, 100);
  WriteText("Hello");
  CHECK(LastStatus() == StatusOk);
  const api::Picture::Box ink = page.Ink();
  CHECK(ink.Right - ink.Left > 20);
  CHECK(TextWidth("Hello") > 20);
  CHECK(LastStatus() == StatusOk);
  CHECK(TextHeight("Hello") > 8);

  // A whole face registers, into the first empty slot, and draws as ever.
  const std::int16_t slot = RegisterFont("Liberation Sans Narrow");
  REQUIRE(slot == FontCourier);
  SelectFont(static_cast<std::uint16_t>(slot), 0, 40);
  CHECK(LastStatus() == StatusOk);
  SetBackColor(NamedColor[ColorBlack]);
  ClearPage();
  MovePen(100, 100);
  WriteText("Hello");
  CHECK(LastStatus() == StatusOk);
  CHECK(page.Ink().Bottom - page.Ink().Top > 20);
  CHECK(TextWidth("Hello") > 40);
}

TEST_CASE("damaged default faces and none to fall back on: text reports -5, draws nothing") {
  const api::Window window;
  CheckOpening(window);
  Page page;
  MovePen(100, 100);
  WriteText("Hello");
  CHECK(LastStatus() == StatusFontUnavailable);
  const api::Picture::Box ink = page.Ink();
  CHECK(ink.Right < ink.Left);
  CHECK(TextWidth("Hello") == 0);
  CHECK(LastStatus() == StatusFontUnavailable);
  CHECK(TextHeight("Hello") == 0);
  CHECK(LastStatus() == StatusFontUnavailable);
  // an empty text is still nothing to draw
  WriteText("");
  CHECK(LastStatus() == StatusOk);
}
