#include "kanvo/core/png_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

// stb_image_write does the encoding: filtering, deflate and chunk framing.
// Static, so that no other user of stb in a program can clash with it, and
// without its file functions, which the library does not need.
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kanvo::core {
namespace {

// PNG chunk checksums (the CRC-32 of ISO 3309), for the two chunks that are
// rewritten or added after stb has encoded the image.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

std::uint32_t Crc(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) c = CrcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBig32(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 24);
  at[1] = static_cast<std::uint8_t>(v >> 16);
  at[2] = static_cast<std::uint8_t>(v >> 8);
  at[3] = static_cast<std::uint8_t>(v);
}

// Where stb's file puts the header chunk: after the 8-byte signature, its
// length and type, 13 bytes of data and the checksum.
constexpr std::size_t HeaderChunk = 8;
constexpr std::size_t HeaderData = HeaderChunk + 8;
constexpr std::size_t ColorTypeByte = HeaderData + 9;
constexpr std::size_t HeaderEnd = HeaderData + 13 + 4;
constexpr std::uint8_t ColorTypeGray = 0;
constexpr std::uint8_t ColorTypeIndexed = 3;

void AppendBytes(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

// One stored pixel of a row: a colour table index, or 0x00RRGGBB.
std::uint32_t StoredPixel(const std::uint8_t* row, std::int32_t x, std::uint16_t bits) {
  switch (bits) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
    case 8: return row[x];
    case 16: {
      // 5 bits each of red, green and blue, widened as a display widens them.
      const std::uint32_t v = row[2 * x] | row[2 * x + 1] << 8;
      auto widen = [](std::uint32_t five) { return (five << 3) | (five >> 2); };
      return widen((v >> 10) & 31) << 16 | widen((v >> 5) & 31) << 8 | widen(v & 31);
    }
    case 24:
      return row[3 * x] | row[3 * x + 1] << 8 | static_cast<std::uint32_t>(row[3 * x + 2]) << 16;
    default:
      return row[4 * x] | row[4 * x + 1] << 8 | static_cast<std::uint32_t>(row[4 * x + 2]) << 16;
  }
}

// Turns stb's grey image of the index plane into an indexed one: the colour
// type becomes 3 and a palette chunk follows the header. The pixel data stay
// as stb filtered and compressed them, since grey and index samples of 8 bits
// are stored alike.
bool MarkIndexed(std::vector<std::uint8_t>& file, const BitmapImage& image, std::uint32_t entries) {
  if (file.size() < HeaderEnd || file[ColorTypeByte] != ColorTypeGray) return false;
  file[ColorTypeByte] = ColorTypeIndexed;
  PutBig32(&file[HeaderEnd - 4], Crc(&file[HeaderChunk + 4], 4 + 13));

  std::vector<std::uint8_t> palette(12 + 3 * entries, 0);
  PutBig32(&palette[0], 3 * entries);
  const char type[] = "PLTE";
  std::copy(type, type + 4, palette.begin() + 4);
  for (std::uint32_t i = 0; i < entries && i < image.Colors.size(); ++i) {
    const std::uint32_t quad = image.Colors[i];  // blue in the low byte
    palette[8 + 3 * i] = static_cast<std::uint8_t>(quad >> 16);
    palette[8 + 3 * i + 1] = static_cast<std::uint8_t>(quad >> 8);
    palette[8 + 3 * i + 2] = static_cast<std::uint8_t>(quad);
  }
  PutBig32(&palette[8 + 3 * entries], Crc(&palette[4], 4 + 3 * entries));
  file.insert(file.begin() + HeaderEnd, palette.begin(), palette.end());
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePngFile(const BitmapImage& image) {
  const std::uint16_t bits = image.BitsPerPixel;
  const bool indexed = bits == 1 || bits == 4 || bits == 8;
  if (!indexed && bits != 16 && bits != 24 && bits != 32) return {};
  if (indexed && image.Colors.empty()) return {};
  if (image.Width <= 0 || image.Height <= 0) return {};
  const std::uint32_t rowBytes = BitmapRowBytes(image.Width, bits);
  if (image.Pixels.size() / rowBytes < static_cast<std::uint32_t>(image.Height)) return {};

  // Rows top-down, one byte per index or three per colour.
  const int channels = indexed ? 1 : 3;
  const auto width = static_cast<std::size_t>(image.Width);
  std::vector<std::uint8_t> plane(width * channels * static_cast<std::size_t>(image.Height));
  std::uint32_t largestIndex = 0;
  for (std::int32_t y = 0; y < image.Height; ++y) {
    const std::uint8_t* row =
        image.Pixels.data() + rowBytes * static_cast<std::size_t>(image.Height - 1 - y);
    std::uint8_t* out = plane.data() + width * channels * static_cast<std::size_t>(y);
    for (std::int32_t x = 0; x < image.Width; ++x) {
      const std::uint32_t v = StoredPixel(row, x, bits);
      if (indexed) {
        out[x] = static_cast<std::uint8_t>(v);
        largestIndex = std::max(largestIndex, v);
      } else {
        out[3 * x] = static_cast<std::uint8_t>(v >> 16);
        out[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
        out[3 * x + 2] = static_cast<std::uint8_t>(v);
      }
    }
  }

  std::vector<std::uint8_t> file;
  const int stride = static_cast<int>(width) * channels;
  if (stbi_write_png_to_func(AppendBytes, &file, image.Width, image.Height, channels, plane.data(),
                             stride) == 0) {
    return {};
  }
  if (indexed) {
    // A page whose table is shorter than its largest index still decodes:
    // the missing entries are black.
    const auto entries =
        std::max<std::uint32_t>(static_cast<std::uint32_t>(image.Colors.size()), largestIndex + 1);
    if (!MarkIndexed(file, image, std::min<std::uint32_t>(entries, 256))) return {};
  }
  return file;
}

bool IsPngFileName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string suffix(name.substr(name.size() - 4));
  std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return suffix == ".png";
}

}  // namespace kanvo::core
