// Saving pages as bitmap files, read back and compared with the pages.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support.h"

using namespace kanvo;

namespace {

// Reads the whole file as bytes; a file that could not be opened yields an empty vector, which the
// refusal test uses to show that nothing was written.
std::vector<std::uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian 32-bit read. The top byte is widened before the 24-bit shift because the other
// bytes are promoted to int, where a byte of 0x80 or more shifted by 24 would not fit.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The colour of pixel (x, y) as the file describes it, as 0xBBGGRR.
COLORREF FilePixel(const std::vector<std::uint8_t>& file, int x, int y) {
  // These are the standard bitmap header offsets: the 14-byte file header is followed by the
  // 40-byte info header, which holds width at 18, height at 22 and bits per pixel at 28.
  const std::uint32_t offset = Read32(file, 10);
  const auto width = static_cast<std::int32_t>(Read32(file, 18));
  const auto height = static_cast<std::int32_t>(Read32(file, 22));
  const std::uint16_t bits = static_cast<std::uint16_t>(file[28] | file[29] << 8);
  // Rows are padded to whole 4-byte words. For example, width 3 at 8 bits gives (24 + 31) / 32 * 4
  // = 4 bytes, while width 640 at 32 bits gives 2560.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
  // A positive height stores rows bottom-up, so with height 480, y = 0 is the 480th stored row.
  const std::size_t row = offset + rowBytes * static_cast<std::uint32_t>(height - 1 - y);
  std::uint32_t bgr = 0;
  if (bits == 8) {
    // At 8 bits the pixel byte is an index into the colour table. The table starts right after the
    // two headers, at 54, with 4 bytes per entry in blue, green, red order.
    const std::size_t entry = 54 + 4 * static_cast<std::size_t>(file[row + x]);
    bgr = Read32(file, entry);
  } else {
    REQUIRE(bits == 32);
    bgr = Read32(file, row + 4 * static_cast<std::size_t>(x));
  }
  // The stored word has blue in the low byte and red in bits 16 to 23, the reverse of COLORREF's
  // order.
  return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

// A pixel to set on a page and the colour it is set to.
struct Poke {
  int x, y;
  COLORREF color;
};

// Writes straight into the page context under the library's lock. It reaches whichever page
// SetDrawPage last selected.
void PokeCurrentPage(const Poke& p) {
  std::lock_guard lock(Graphics.Lock);
  SetPixelV(Gdi.PageDC, p.x, p.y, p.color);
}

// Compares the file with the page that is currently drawn on.
void CheckMatchesDrawPage(const std::vector<std::uint8_t>& file, const std::vector<Poke>& pokes) {
  // Anything past 54 bytes means both headers are there.
  REQUIRE(file.size() > 54);
  CHECK(file[0] == 'B');
  // The saved size is the window's, e.g. MaxX 639 gives width 640.
  CHECK(Read32(file, 18) == static_cast<std::uint32_t>(WindowMaxX() + 1));
  CHECK(Read32(file, 22) == static_cast<std::uint32_t>(WindowMaxY() + 1));
  for (const Poke& p : pokes) {
    CAPTURE(p.x);
    CAPTURE(p.y);
    CHECK(FilePixel(file, p.x, p.y) == test::PagePixel(p.x, p.y));
    // Every poke uses a colour other than black, so this shows the poke reached the file and the
    // match is not just two black backgrounds.
    CHECK(FilePixel(file, p.x, p.y) != RGB(0, 0, 0));
  }
  // Samples every 53rd column of every 37th row. PagePixel reads the page selected in PageDC, so
  // the caller must have selected the saved page first.
  for (int y = 0; y <= WindowMaxY(); y += 37) {
    for (int x = 0; x <= WindowMaxX(); x += 53) {
      CAPTURE(x);
      CAPTURE(y);
      CHECK(FilePixel(file, x, y) == test::PagePixel(x, y));
    }
  }
}

}  // namespace

TEST_CASE("saved pages match the pages, in palette and direct colour") {
  for (std::int16_t driver : {3, 9}) {
    CAPTURE(driver);
    test::OpenWindow window(driver, 4);
    if (driver == 3) {
      // A colour table of the test's own, which SetDrawPage loads into the
      // pages it selects, whatever palette the library applied.
      for (int i = 0; i < 256; ++i)
        Graphics.Palette.ColorTable[i] = test::TableEntry({BYTE(i), BYTE(255 - i), BYTE(i * 7), 0});
    }
    // The two corners are the first and last rows, which the bottom-up file stores last and first.
    const std::vector<Poke> page0 = {
        {0, 0, RGB(255, 0, 0)}, {639, 479, RGB(0, 255, 0)}, {5, 470, RGB(10, 20, 250)}};
    const std::vector<Poke> page2 = {{100, 100, RGB(255, 255, 255)}, {1, 2, RGB(255, 0, 255)}};
    // Drawing ends back on page 0, so page 2 is saved while it is not the selected page.
    SetDrawPage(0);
    for (const Poke& p : page0) PokeCurrentPage(p);
    SetDrawPage(2);
    for (const Poke& p : page2) PokeCurrentPage(p);
    SetDrawPage(0);

    const std::string name0 = "kanvo-page0-" + std::to_string(driver) + ".bmp";
    const std::string name2 = "kanvo-page2-" + std::to_string(driver) + ".bmp";
    SavePage(0, name0);
    CHECK(LastStatus() == StatusOk);
    SavePage(2, name2);  // not the drawn page
    CHECK(LastStatus() == StatusOk);
    // Saving another page leaves page 0's bitmap selected for drawing.
    CHECK(GetCurrentObject(Gdi.PageDC, OBJ_BITMAP) == Gdi.Pages[0]);

    const auto file0 = ReadFile(name0);
    const auto file2 = ReadFile(name2);
    // Driver 3 writes 8-bit files with a colour table; the other driver writes the window's own
    // depth.
    CHECK(file0[28] == (driver == 3 ? 8 : Graphics.Window.BitsPerPixel));
    CheckMatchesDrawPage(file0, page0);
    // Page 2 must be selected before checking its file, since the check reads the drawn page.
    SetDrawPage(2);
    CheckMatchesDrawPage(file2, page2);
    std::remove(name0.c_str());
    std::remove(name2.c_str());
  }
}

TEST_CASE("saving refuses bad pages and unwritable files") {
  SavePage(0, "closed.bmp");
  CHECK(LastStatus() == StatusNotOpen);
  CHECK(ReadFile("closed.bmp").empty());

  test::OpenWindow window;
  // Unlike SetDrawPage, which maps such numbers to page 0, saving refuses them.
  for (std::int16_t page : {4, -1, 100}) {
    CAPTURE(page);
    SavePage(page, "bad-page.bmp");
    CHECK(LastStatus() == StatusBadArgument);
    CHECK(ReadFile("bad-page.bmp").empty());
  }
  SavePage(0, "no-such-folder\\page.bmp");
  CHECK(LastStatus() == StatusWriteFailed);
  SavePage(1, "");
  CHECK(LastStatus() == StatusWriteFailed);
  SavePage(3, "kanvo-page3.bmp");
  CHECK(LastStatus() == StatusOk);
  // The expected size has no colour table. At 32 bits per pixel that is 54 + 1228800 bytes, and
  // 640 pixels leave no row padding.
  CHECK(ReadFile("kanvo-page3.bmp").size() ==
        14 + 40 + 640 * 480 * Graphics.Window.BitsPerPixel / 8);
  std::remove("kanvo-page3.bmp");
}
