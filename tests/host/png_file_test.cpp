// PNG files of pages. stb_image, a decoder written apart from the encoder,
// reads both the PNG and the bitmap file of the same page: they must give the
// same colours.
#include <doctest/doctest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kanvo/core/bitmap_file.h"
#include "kanvo/core/png_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

using namespace kanvo::core;

namespace {

// Holds what stb_image gives back when asked for three channels, whatever the file stores.
struct Decoded {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Rgb;  // top-down rows of red, green, blue
};

// Decodes through stb_image, an independent decoder. REQUIRE stops the test case when the bytes do
// not decode. The pixels are copied into Rgb before stb's buffer is freed, so the result outlives
// it.
Decoded Decode(const std::vector<std::uint8_t>& file) {
  Decoded d;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &d.Width,
                                          &d.Height, &channels, 3);
  REQUIRE(pixels != nullptr);
  d.Rgb.assign(pixels, pixels + static_cast<std::size_t>(d.Width) * d.Height * 3);
  stbi_image_free(pixels);
  return d;
}

// Reads four bytes at the offset as one big-endian number, the byte order of PNG chunk lengths.
// For example, bytes 00 00 00 0D give 13. The caller must keep at + 3 inside the vector.
std::uint32_t Big32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The chunk types of a file in order.
std::vector<std::string> ChunkTypes(const std::vector<std::uint8_t>& file) {
  std::vector<std::string> types;
  // Chunks start after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the
  // data and a 4-byte CRC, so the next chunk starts 12 + length further on. A 13-byte IHDR at 8
  // puts the next chunk at 33. The loop stops once fewer than 12 bytes remain.
  for (std::size_t at = 8; at + 12 <= file.size(); at += 12 + Big32(file, at)) {
    types.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       file.begin() + static_cast<std::ptrdiff_t>(at + 8));
  }
  return types;
}

// Owns the colour table and the pixel bytes, so one page can be handed to both encoders through
// Image().
struct Page {
  std::int32_t Width, Height;
  std::uint16_t Bits;
  std::vector<std::uint32_t> Colors;
  std::vector<std::uint8_t> Pixels;
  BitmapImage Image() const { return {Width, Height, Bits, Colors, Pixels}; }
};

// Random pixels, padding bytes included, and a random colour table of the
// depth's size for the palette depths.
Page RandomPage(std::mt19937& random, std::int32_t width, std::int32_t height, std::uint16_t bits) {
  Page page{width, height, bits, {}, {}};
  if (bits <= 8) {
    // One entry per possible index: 2, 16 or 256.
    page.Colors.resize(std::size_t{1} << bits);
    // Only the low 24 bits are random; the top byte of each entry stays zero.
    for (auto& c : page.Colors) c = random() & 0x00FFFFFF;
  }
  // Rows are sized by BitmapRowBytes, so the padding at each row's end is filled with random bytes
  // too. Neither decoded image may show that padding.
  page.Pixels.resize(static_cast<std::size_t>(BitmapRowBytes(width, bits)) * height);
  for (auto& b : page.Pixels) b = static_cast<std::uint8_t>(random());
  // stb_image reads the high bit of a 16-bit pixel as alpha; a page has none.
  if (bits == 16) {
    // Bitmap words are little-endian, so the odd bytes are the high bytes of the 16-bit pixels,
    // and clearing their bit 7 clears pixel bit 15.
    for (std::size_t i = 1; i < page.Pixels.size(); i += 2) page.Pixels[i] &= 0x7F;
  }
  return page;
}

}  // namespace

TEST_CASE("a PNG file is asked for by its name") {
  struct Case {
    const char* name;
    bool png;
  };
  const Case cases[] = {
      {"page.png", true},
      {"PAGE.PNG", true},
      {"a.PnG", true},
      {".png", true},
      {"dir.png\\page.bmp", false},
      {"page.bmp", false},
      {"page.png.bmp", false},
      {"png", false},
      {"page.pn", false},
      {"pagepng", false},
      {"", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    CHECK(IsPngFileName(c.name) == c.png);
  }
}

// The fixed seed repeats the same pages on every run. Widths of 1 to 45 give many different row
// paddings. The PNG is compared with the bitmap file's decode rather than with the page, so both
// encoders must resolve the palette and channel order the same way.
TEST_CASE("the PNG and the bitmap file of a page show the same colours") {
  std::mt19937 random(17);
  for (std::uint16_t bits : {1, 4, 8, 16, 24, 32}) {
    for (int round = 0; round < 20; ++round) {
      const std::int32_t width = 1 + static_cast<std::int32_t>(random() % 45);
      const std::int32_t height = 1 + static_cast<std::int32_t>(random() % 30);
      CAPTURE(bits);
      CAPTURE(width);
      CAPTURE(height);
      const Page page = RandomPage(random, width, height, bits);
      const auto png = EncodePngFile(page.Image());
      REQUIRE(!png.empty());
      const Decoded fromPng = Decode(png);
      const Decoded fromBmp = Decode(EncodeBitmapFile(page.Image()));
      CHECK(fromPng.Width == width);
      CHECK(fromPng.Height == height);
      CHECK(fromPng.Rgb == fromBmp.Rgb);
    }
  }
}

TEST_CASE("palette pages are indexed, direct colour pages RGB") {
  std::mt19937 random(3);
  for (std::uint16_t bits : {1, 4, 8, 32}) {
    CAPTURE(bits);
    const Page page = RandomPage(random, 5, 3, bits);
    const auto png = EncodePngFile(page.Image());
    REQUIRE(png.size() > 33);
    const std::vector<std::string> expected =
        bits <= 8 ? std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}
                  : std::vector<std::string>{"IHDR", "IDAT", "IEND"};
    CHECK(ChunkTypes(png) == expected);
    // The 8-byte signature, IHDR's length and type, then its width and height put the bit depth at
    // byte 24 and the colour type at 25.
    CHECK(png[24] == 8);                    // bit depth
    CHECK(png[25] == (bits <= 8 ? 3 : 2));  // indexed or RGB
    if (bits <= 8) {
      // the palette holds the page's table, red first
      CHECK(Big32(png, 33) == 3u << bits);
      for (std::size_t i = 0; i < page.Colors.size(); ++i) {
        CAPTURE(i);
        const std::uint32_t quad = page.Colors[i];
        // The palette data starts at 41, the PLTE chunk at 33 plus its length and type. Table
        // entries are 0x00RRGGBB, so shifting by 16 gives red.
        CHECK(png[41 + 3 * i] == ((quad >> 16) & 0xFF));
        CHECK(png[41 + 3 * i + 1] == ((quad >> 8) & 0xFF));
        CHECK(png[41 + 3 * i + 2] == (quad & 0xFF));
      }
    }
  }
}

TEST_CASE("an index past a short colour table shows black") {
  const std::vector<std::uint32_t> colors = {0x00FF0000, 0x0000FF00};  // red, green
  // At 8 bits a row of three pixels is padded to four bytes; the last 0 is padding.
  const std::vector<std::uint8_t> pixels = {0, 1, 5, 0};               // one row of three
  const auto png = EncodePngFile({3, 1, 8, colors, pixels});
  REQUIRE(!png.empty());
  // Eighteen bytes is six entries, enough to reach index 5, although the page's table holds only
  // two.
  CHECK(Big32(png, 33) == 3 * 6);
  const Decoded d = Decode(png);
  CHECK(d.Rgb == std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 0});
}

TEST_CASE("images that cannot be encoded give no bytes") {
  const std::vector<std::uint32_t> colors = {0, 0xFFFFFF};
  const std::vector<std::uint8_t> pixels(64, 1);
  struct Case {
    const char* what;
    BitmapImage image;
  };
  // 64 bytes is exactly four rows of four 32-bit pixels. Five rows would need 80, and depth 2 is
  // not among the depths the other tests encode.
  const Case cases[] = {
      {"no width", {0, 2, 32, {}, pixels}},
      {"no height", {2, 0, 32, {}, pixels}},
      {"negative height", {2, -2, 32, {}, pixels}},
      {"a depth of 2", {4, 4, 2, colors, pixels}},
      {"a palette depth without a table", {4, 4, 8, {}, pixels}},
      {"fewer bytes than the rows", {4, 5, 32, {}, pixels}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    CHECK(EncodePngFile(c.image).empty());
  }
  // the same bytes make a file when the rows fit
  CHECK(!EncodePngFile({4, 4, 32, {}, pixels}).empty());
}
