// Opening and closing through the public API alone: statuses, client sizes,
// page numbers. The same source runs on every build.
#include <doctest/doctest.h>

#include "kanvo/graphics.h"
#include "picture.h"

using namespace kanvo;

// With no window open, closing reports StatusNotOpen. A second StartGraphics on an open window is
// refused and leaves that window open. Leaving the block closes it through api::Window's
// destructor, so the next StopGraphics again finds nothing open.
TEST_CASE("statuses of opening and closing") {
  StopGraphics();
  CHECK(LastStatus() == StatusNotOpen);
  {
    api::Window window;
    std::int16_t d = DriverDirect, m = Mode640x480;
    StartGraphics(d, m, "again");
    CHECK(LastStatus() == StatusAlreadyOpen);
    CHECK(IsGraphicsOpen());
  }
  CHECK_FALSE(IsGraphicsOpen());
  StopGraphics();
  CHECK(LastStatus() == StatusNotOpen);
}

TEST_CASE("drivers and modes outside their tables open nothing") {
  struct Case {
    std::int16_t driver, mode, status;
  };
  // Drivers 4 and -1 are refused as drivers, while modes 9, 14, 0 and -3 on valid drivers are
  // refused as modes.
  const Case cases[] = {
      {4, Mode640x480, StatusBadDriver}, {-1, Mode640x480, StatusBadDriver},
      {DriverDirect, 9, StatusBadMode},  {DriverDirect, 14, StatusBadMode},
      {DriverDirect, 0, StatusBadMode},  {DriverColor256, -3, StatusBadMode},
  };
  for (const Case& c : cases) {
    CAPTURE(c.driver);
    CAPTURE(c.mode);
    std::int16_t d = c.driver, m = c.mode;
    StartGraphics(d, m, "refused");
    CHECK(LastStatus() == c.status);
    CHECK_FALSE(IsGraphicsOpen());
  }
}

TEST_CASE("fixed modes open with their client sizes") {
  struct Case {
    std::int16_t mode, width, height;
  };
  // The tests run on a 1024 x 768 screen, where mode 7 fits only without its
  // frame and mode 8 not at all.
  const Case cases[] = {{Mode320x200, 320, 200},  {Mode640x200, 640, 200}, {Mode640x350, 640, 350},
                        {Mode640x480, 640, 480},  {Mode720x350, 720, 350}, {Mode800x600, 800, 600},
                        {Mode1024x768, 1024, 768}};
  // Every fixed mode under each of the four drivers, with the maximum coordinate one less than the
  // client size (640 x 480 gives 639 and 479) and a saved page of the full size.
  for (const Case& c : cases) {
    CAPTURE(c.mode);
    for (std::int16_t driver : {DriverMono, DriverColor16, DriverColor256, DriverDirect}) {
      CAPTURE(driver);
      api::Window window(driver, c.mode);
      CHECK(WindowMaxX() == c.width - 1);
      CHECK(WindowMaxY() == c.height - 1);
      const api::Picture page = api::ReadPage(0);
      CHECK(page.Width == c.width);
      CHECK(page.Height == c.height);
    }
  }
  // 1280 x 1024 is larger than the 1024 x 768 screen the tests run on, so the mode cannot open.
  std::int16_t d = DriverDirect, m = Mode1280x1024;
  StartGraphics(d, m, "too large");
  CHECK(LastStatus() == StatusBadMode);
}

// The driver and mode are passed by reference: DriverDefault ignores the given Mode320x200 and
// writes back DriverDirect and ModeSystemSize.
TEST_CASE("driver 0 picks the defaults and writes them back") {
  std::int16_t d = DriverDefault, m = Mode320x200;
  StartGraphics(d, m, "defaults");
  CHECK(IsGraphicsOpen());
  CHECK(d == DriverDirect);
  CHECK(m == ModeSystemSize);
  StopGraphics();
}

TEST_CASE("mode 13 opens the custom size and refuses impossible ones") {
  // ModeCustom takes its size from SetCustomSize called before opening: 300 x 100 gives maxima 299
  // and 99.
  SetCustomSize(300, 100);
  {
    api::Window window(DriverColor16, ModeCustom);
    CHECK(WindowMaxX() == 299);
    CHECK(WindowMaxY() == 99);
  }
  // Zero, negative and overflowing sizes, and 5000 wide (past the screen), all leave the window
  // closed with StatusBadMode.
  const std::int32_t impossible[][2] = {{0, 0}, {-5, -5}, {2147483647, 2147483647}, {5000, 10}};
  for (const auto& size : impossible) {
    CAPTURE(size[0]);
    SetCustomSize(size[0], size[1]);
    std::int16_t d = DriverDirect, m = ModeCustom;
    StartGraphics(d, m, "impossible");
    CHECK(LastStatus() == StatusBadMode);
    CHECK_FALSE(IsGraphicsOpen());
  }
  // The custom size outlasts the windows it sizes, so it is set back to 0 x 0 before later cases.
  SetCustomSize(0, 0);
}

TEST_CASE("a framed window smaller than the system makes one grows to its least size") {
  // The frame metrics of the system the Win32 build runs on here (Wine's
  // default theme), which the native build takes as its own: a captioned
  // window is at least 112 x 27, a client of 106 x 2.
  const struct {
    std::int32_t width, height, maxX, maxY;
  } cases[] = {{1, 1, 105, 1},   {10, 3, 105, 2},  {105, 50, 105, 49},
               {106, 2, 105, 1}, {150, 1, 149, 1}, {107, 5, 106, 4}};
  for (const auto& c : cases) {
    CAPTURE(c.width);
    CAPTURE(c.height);
    SetCustomSize(c.width, c.height);
    api::Window window(DriverColor256, ModeCustom);
    CHECK(WindowMaxX() == c.maxX);
    CHECK(WindowMaxY() == c.maxY);
  }
  SetCustomSize(0, 0);
}

TEST_CASE("every drawing operation on a closed window reports -1 and draws nothing") {
  const struct {
    const char* name;
    void (*call)();
  } calls[] = {
      {"SetDrawPage", [] { SetDrawPage(1); }},
      {"SetShowPage", [] { SetShowPage(1); }},
      {"SetView", [] { SetView(0, 0, 10, 10, true); }},
      {"SetRasterMode", [] { SetRasterMode(RasterXor); }},
      {"SetBackColor", [] { SetBackColor(1); }},
      {"SetPenColor", [] { SetPenColor(1); }},
      {"SetPenStyle", [] { SetPenStyle(PenSolid, 0, 1); }},
      {"MovePen", [] { MovePen(1, 1); }},
      {"DrawLineTo", [] { DrawLineTo(5, 5); }},
      {"PlotPixel", [] { PlotPixel(1, 1, 1); }},
      {"SetBrushStyle", [] { SetBrushStyle(BrushSolid, 1); }},
      {"SetBrushBits",
       [] {
         SetBrushBits({1, 2, 3, 4, 5, 6, 7, 8}, 1);
       }},
      {"DrawArc", [] { DrawArc(5, 5, 0, 90, 3, 3); }},
      {"DrawCircle", [] { DrawCircle(5, 5, 3); }},
      {"FillBox", [] { FillBox(0, 0, 3, 3); }},
      {"FloodArea", [] { FloodArea(1, 1, 1); }},
      {"ClearView", [] { ClearView(); }},
      {"ClearPage", [] { ClearPage(); }},
      {"ApplyPalette", [] { ApplyPalette(PaletteRecord{}); }},
      {"RegisterFont", [] { RegisterFont("Arial"); }},
      {"SelectFont", [] { SelectFont(0, 0, 16); }},
      {"SetTextAnchor", [] { SetTextAnchor(TextLeft, TextTop); }},
      {"SetTextGaps", [] { SetTextGaps(1, 1, 0, 0); }},
      {"SavePage", [] { SavePage(0, "never-written.bmp"); }},
  };
  // Each call must set StatusNotOpen. SavePage, too, writes no file, which the check after the
  // loop confirms.
  for (const auto& c : calls) {
    CAPTURE(c.name);
    c.call();
    CHECK(LastStatus() == StatusNotOpen);
  }
  CHECK(api::ReadFile("never-written.bmp").empty());
}

// Pages 0 and 1 are cleared first, so the red pixel showing on page 0 and not on page 1 proves
// that each out-of-range page number drew on page 0.
TEST_CASE("page numbers outside 0 to 3 mean page 0") {
  api::Window window;
  for (std::int16_t page : {std::int16_t{4}, std::int16_t{-1}, std::int16_t{1000}}) {
    CAPTURE(page);
    SetDrawPage(1);
    ClearPage();
    SetDrawPage(0);
    ClearPage();
    SetDrawPage(page);
    PlotPixel(7, 9, 0x0000FF);
    CHECK(api::ReadPage(0).At(7, 9) == api::Rgb(255, 0, 0));
    CHECK(api::ReadPage(1).At(7, 9) == 0);
  }
}

// Unlike SetDrawPage, SavePage refuses page numbers outside 0 to 3 instead of taking page 0, and
// writes no file. A folder that does not exist gives StatusWriteFailed.
TEST_CASE("SavePage: pages outside 0 to 3 and paths that cannot be written") {
  api::Window window;
  SavePage(4, "page-4.bmp");
  CHECK(LastStatus() == StatusBadArgument);
  SavePage(-1, "page-4.bmp");
  CHECK(LastStatus() == StatusBadArgument);
  CHECK(api::ReadFile("page-4.bmp").empty());
  SavePage(0, "no-such-folder/page.bmp");
  CHECK(LastStatus() == StatusWriteFailed);
}
