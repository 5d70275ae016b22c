// SavePage to PNG: pages of every colour mode written both as PNG and as
// bitmap files into the current folder, for png_check.py to decode and
// compare; the name decides the format; failures leave no file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <doctest/doctest.h>

#include "kanvo/graphics.h"
#include "picture.h"

using namespace kanvo;

namespace {

bool Exists(const std::string& name) { return std::filesystem::exists(name); }

std::string Signature(const std::string& name) {
  const auto bytes = api::ReadFile(name);
  return std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 4));
}

// Something in many colours on the drawn page: lines, a hatched box, a
// circle, flood-filled areas and text.
void DrawScene(int seed) {
  SetBackColor(NamedColor[(seed * 37) % 256]);
  ClearPage();
  for (int i = 0; i < 24; ++i) {
    SetPenColor(NamedColor[(seed * 11 + i * 29) % 256]);
    MovePen(static_cast<std::int16_t>(10 + i * 25), 10);
    DrawLineTo(static_cast<std::int16_t>(630 - i * 20), 300);
  }
  SetBrushStyle(BrushCross, NamedColor[ColorGold]);
  FillBox(20, 320, 200, 460);
  SetPenColor(NamedColor[ColorGreen]);
  DrawCircle(400, 380, 70);
  SetBrushStyle(BrushSolid, NamedColor[ColorBlue]);
  FloodArea(400, 380, NamedColor[ColorGreen]);
  SetPenColor(NamedColor[ColorWhite]);
  SelectFont(3, 0, 30);
  MovePen(220, 330);
  WriteText("kanvo");
}

}  // namespace

TEST_CASE("pages of every colour mode are saved as PNG and as bitmap files") {
  for (std::int16_t driver : {DriverMono, DriverColor16, DriverColor256, DriverDirect}) {
    CAPTURE(driver);
    const std::string stem = "page-d" + std::to_string(driver);
    // ".PNG" in capitals asks for PNG too; ".png.bmp" does not
    const std::string files[] = {stem + "-0.png", stem + "-0.bmp", stem + "-1.PNG", stem + "-1.bmp",
                                 stem + "-1.png.bmp"};
    for (const std::string& name : files) std::remove(name.c_str());

    api::Window window(driver);
    if (driver == DriverColor256) {
      // a palette of the test's own, so that the file's table is not the
      // standard one
      PaletteRecord palette;
      palette.count = 256;
      for (std::uint32_t i = 0; i < 256; ++i) {
        palette.colors[i] = (i * 7 % 256) | (255 - i) << 8 | (i * 3 % 256) << 16;
      }
      ApplyPalette(palette);
      REQUIRE(LastStatus() == StatusOk);
    }
    DrawScene(driver);
    SetDrawPage(1);
    DrawScene(driver + 5);
    SetDrawPage(0);
    SavePage(0, files[0]);
    CHECK(LastStatus() == StatusOk);
    SavePage(0, files[1]);
    CHECK(LastStatus() == StatusOk);
    SavePage(1, files[2]);
    CHECK(LastStatus() == StatusOk);
    SavePage(1, files[3]);
    CHECK(LastStatus() == StatusOk);
    SavePage(1, files[4]);
    CHECK(LastStatus() == StatusOk);

    CHECK(Signature(files[0]) == "\x89PNG");
    CHECK(Signature(files[1]).substr(0, 2) == "BM");
    CHECK(Signature(files[2]) == "\x89PNG");
    CHECK(Signature(files[3]).substr(0, 2) == "BM");
    CHECK(api::ReadFile(files[4]) == api::ReadFile(files[3]));
    std::remove(files[4].c_str());
  }
}

TEST_CASE("a PNG file that cannot be written gives -11 and leaves no file") {
  SavePage(0, "closed.png");
  CHECK(LastStatus() == StatusNotOpen);
  CHECK(!Exists("closed.png"));

  api::Window window;
  std::filesystem::create_directory("folder.png");
  const char* names[] = {"no-such-folder/page.png", "folder.png",
                         "folder.png/../no-such-folder/x.png"};
  for (const char* name : names) {
    CAPTURE(name);
    SavePage(0, name);
    CHECK(LastStatus() == StatusWriteFailed);
  }
  CHECK(std::filesystem::is_directory("folder.png"));
  CHECK(std::filesystem::is_empty("folder.png"));
  CHECK(!Exists("no-such-folder"));
  std::filesystem::remove("folder.png");

  SavePage(4, "bad-page.png");
  CHECK(LastStatus() == StatusBadArgument);
  CHECK(!Exists("bad-page.png"));
}

TEST_CASE("a name with a NUL inside gives -11, writes nothing and says why") {
  api::Window window;
  std::filesystem::create_directory("dir");
  // The file system would take each up to its NUL: "dir/nul" (on Windows
  // the null device), "dir/cut" and "dir/page.png".
  const std::string names[] = {std::string("dir/nul\0x.png", 13), std::string("dir/cut\0x.bmp", 13),
                               std::string("dir/page.png\0", 13)};
  for (const std::string& name : names) {
    CAPTURE(name);
    SavePage(0, name);
    CHECK(LastStatus() == StatusWriteFailed);
    CHECK(std::string(FailureReason()).find("NUL") != std::string::npos);
    CHECK(std::filesystem::is_empty("dir"));
  }
  // the reason is cleared by the next save that succeeds
  SavePage(0, "dir/page.png");
  CHECK(LastStatus() == StatusOk);
  CHECK(std::string(FailureReason()).empty());
  std::filesystem::remove_all("dir");
}
