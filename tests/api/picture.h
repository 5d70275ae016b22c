// Reads a page back through the public API only: SavePage writes it as a
// bitmap file, which is decoded here into 0xRRGGBB pixels. The same test
// source then checks the pixels of every build.
#pragma once

#include <doctest/doctest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kanvo/graphics.h"

namespace api {

struct Picture {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, row 0 at the top

  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }

  // The smallest box holding every pixel that is not `background`; empty
  // (Right < Left) when there is none.
  struct Box {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
  };
  Box InkBox(std::uint32_t background) const {
    Box box{Width, Height, -1, -1};
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (At(x, y) == background) continue;
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x);
        box.Bottom = std::max(box.Bottom, y);
      }
    }
    return box;
  }
  int Count(std::uint32_t color) const {
    int n = 0;
    for (std::uint32_t p : Pixels) n += p == color;
    return n;
  }
};

inline std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Decodes the uncompressed bitmaps SavePage writes (1, 4, 8 bits with a
// colour table, or 32 bits), bottom-up rows padded to four bytes.
inline Picture DecodeBitmap(const std::vector<std::uint8_t>& b) {
  Picture picture;
  REQUIRE(b.size() >= 54);
  REQUIRE(b[0] == 'B');
  REQUIRE(b[1] == 'M');
  const std::uint32_t pixelsAt = Read32(b, 10);
  const std::uint32_t headerSize = Read32(b, 14);
  picture.Width = static_cast<int>(Read32(b, 18));
  const auto height = static_cast<std::int32_t>(Read32(b, 22));
  const int bits = b[28] | b[29] << 8;
  const bool bottomUp = height > 0;
  picture.Height = bottomUp ? height : -height;
  const std::size_t tableAt = 14 + headerSize;
  const std::size_t stride = (static_cast<std::size_t>(picture.Width) * bits + 31) / 32 * 4;
  REQUIRE(b.size() >= pixelsAt + stride * picture.Height);
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  for (int y = 0; y < picture.Height; ++y) {
    const std::size_t row = pixelsAt + stride * (bottomUp ? picture.Height - 1 - y : y);
    for (int x = 0; x < picture.Width; ++x) {
      std::uint32_t value = 0;
      switch (bits) {
        case 1: value = (b[row + x / 8] >> (7 - x % 8)) & 1; break;
        case 4: value = (b[row + x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF; break;
        case 8: value = b[row + x]; break;
        default: value = Read32(b, row + 4 * static_cast<std::size_t>(x)) & 0xFFFFFF; break;
      }
      if (bits <= 8) value = Read32(b, tableAt + 4 * value) & 0xFFFFFF;  // RGBQUAD: blue low
      picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x] = value;
    }
  }
  return picture;
}

inline std::vector<std::uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels of a page as the library saves them.
inline Picture ReadPage(std::int16_t page) {
  const std::string name = "kanvo-api-page-" + std::to_string(page) + ".bmp";
  kanvo::SavePage(page, name);
  REQUIRE(kanvo::LastStatus() == kanvo::StatusOk);
  Picture picture = DecodeBitmap(ReadFile(name));
  std::remove(name.c_str());
  return picture;
}

// 0xRRGGBB of an RGB colour value (red in the low byte).
constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(r) << 16 | g << 8 | b;
}

// Opens a window for one test case and closes it again.
struct Window {
  explicit Window(std::int16_t driver = kanvo::DriverDirect,
                  std::int16_t mode = kanvo::Mode640x480) {
    std::int16_t d = driver, m = mode;
    kanvo::StartGraphics(d, m, "kanvo api test");
    REQUIRE(kanvo::IsGraphicsOpen());
  }
  ~Window() {
    if (kanvo::IsGraphicsOpen()) kanvo::StopGraphics();
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
};

}  // namespace api
