// WriteText on the two contexts: the window gets the text while the drawn
// page is shown with automatic refresh, and both contexts end at the same
// current position, which the library keeps in view coordinates.
#include <algorithm>
#include <functional>

#include "snapshot.h"
#include "support.h"

using namespace kanvo;
using test::colors::Black;

namespace {

// Holds Graphics.Lock while reading, the same lock the test takes before measuring on the page
// context, so the read does not interleave with library use of the context.
POINT CurrentPosition(HDC dc) {
  POINT p{};
  std::lock_guard lock(Graphics.Lock);
  GetCurrentPositionEx(dc, &p);
  return p;
}

// The box of pixels that are not black on the page or on the window.
RECT InkOf(COLORREF (*pixel)(int, int), RECT area) {
  // The box starts inverted, so an area with no non-black pixel returns right = area.left - 1,
  // which is how the hidden-text checks detect an empty box. Right and bottom are inclusive.
  RECT ink{area.right, area.bottom, area.left - 1, area.top - 1};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (pixel(x, y) == Black) continue;
      ink.left = std::min<LONG>(ink.left, x);
      ink.top = std::min<LONG>(ink.top, y);
      ink.right = std::max<LONG>(ink.right, x);
      ink.bottom = std::max<LONG>(ink.bottom, y);
    }
  }
  return ink;
}

}  // namespace

TEST_CASE("text reaches the window only while the drawn page is shown with automatic refresh") {
  test::OpenWindow window;
  SelectFont(3, 0, 30);
  const RECT area{40, 40, 300, 140};

  MovePen(50, 50);
  WriteText("Shown");
  CHECK(LastStatus() == StatusOk);
  const RECT page = InkOf(test::PagePixel, area);
  // Requires more than 40 pixels of ink, so the later comparisons cannot pass on an empty or tiny
  // box.
  REQUIRE(page.right > page.left + 40);
  const RECT shown = InkOf(test::WindowPixel, area);
  CHECK(EqualRect(&shown, &page));
  // Loops use <= because InkOf's right and bottom are the last inked pixel, not one past it.
  for (int y = page.top; y <= page.bottom; ++y) {
    for (int x = page.left; x <= page.right; ++x) {
      CAPTURE(x);
      CAPTURE(y);
      REQUIRE(test::WindowPixel(x, y) == test::PagePixel(x, y));
    }
  }

  // manual refresh, and a page that is not shown: the window stays black
  const RECT below{40, 150, 300, 250};
  RefreshScreen(RefreshManual);
  MovePen(50, 160);
  WriteText("Hidden");
  CHECK(InkOf(test::PagePixel, below).right > 0);
  // An empty box keeps right at below.left - 1, so being under below.left means the window got no
  // ink.
  CHECK(InkOf(test::WindowPixel, below).right < below.left);
  RefreshScreen(RefreshAuto);
  SetDrawPage(1);
  MovePen(50, 200);
  WriteText("Other page");
  // Waits for the window before sampling, so auto refresh had its chance and the absence of ink
  // comes from page 1 not being shown.
  test::Settle(window.Window());
  CHECK(InkOf(test::WindowPixel, RECT{40, 195, 300, 250}).right < 40);
}

TEST_CASE("both contexts end where the text moved the pen") {
  test::OpenWindow window;
  SetView(100, 50, 600, 400, false);
  for (bool toWindow : {true, false}) {
    CAPTURE(toWindow);
    RefreshScreen(toWindow ? RefreshAuto : RefreshManual);
    REQUIRE(Graphics.Pages.DrawToWindow.load() == toWindow);
    for (std::int16_t anchor : {0, 1, 2}) {
      CAPTURE(anchor);
      SetTextAnchor(anchor, 0);
      MovePen(200, 100);
      WriteText("Hello");
      const int width = TextWidth("Hello");
      // Anchor 0 advances the pen by the width, 2 moves it back, 1 leaves it. With width 50,
      // anchor 0 gives x = 250.
      const int x = 200 + (anchor == 0 ? width : anchor == 2 ? -width : 0);
      CHECK(Graphics.Pen.X == x);
      CHECK(Graphics.Pen.Y == 100);
      // The view starts at (100, 50), so the contexts hold pen plus origin: for x = 250, (350,
      // 150).
      const POINT expected{100 + x, 50 + 100};
      for (HDC dc : {Gdi.WindowDC, Gdi.PageDC}) {
        const POINT p = CurrentPosition(dc);
        CHECK(p.x == expected.x);
        CHECK(p.y == expected.y);
      }
    }
  }
}

TEST_CASE("the size is what GDI measures on the page") {
  test::OpenWindow window;
  SelectFont(0x13, 0, 33);  // Arial bold
  SetTextGaps(2, 7, 0, 0);
  SIZE size{};
  {
    std::lock_guard lock(Graphics.Lock);
    // 10 is the string length without its terminator.
    GetTextExtentPoint32A(Gdi.PageDC, "Kanvo 1.1!", 10, &size);
  }
  CHECK(TextWidth("Kanvo 1.1!") == size.cx);
  CHECK(TextHeight("Kanvo 1.1!") == size.cy);
  CHECK(size.cx > 100);
}

TEST_CASE("text operations on a closed window report it and change nothing") {
  { test::OpenWindow window; }
  const std::function<void()> calls[] = {
      [] { WriteText("Hello"); },
      [] { CHECK(TextWidth("Hello") == 0); },
      [] { CHECK(TextHeight("Hello") == 0); },
      [] { WriteText(""); },
  };
  for (const auto& call : calls) {
    const test::Snapshot before = test::Snapshot::Take();
    call();
    CHECK(LastStatus() == StatusNotOpen);
    // An empty difference means the call changed no state; the empty string case shows that even
    // no text reports the closed window.
    CHECK(test::Snapshot::Take().Differences(before) == "");
  }
}
