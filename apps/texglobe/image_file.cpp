/*
 * Reads a picture header's width and height, and checks that a file is long enough for the pixel
 * rows they describe. Both are signed, little-endian 32-bit values at offsets 18 and 22. Each row
 * has 3 bytes per pixel and is padded to a multiple of 4. A negative height counts its absolute
 * value of rows.
 */
#include "image_file.h"

namespace texglobe {

namespace {
std::int32_t ReadInt32(std::span<const std::uint8_t, ImageHeaderSize> header, std::size_t at) {
  const std::uint32_t u = std::uint32_t{header[at]} | std::uint32_t{header[at + 1]} << 8 |
                          std::uint32_t{header[at + 2]} << 16 | std::uint32_t{header[at + 3]} << 24;
  return static_cast<std::int32_t>(u);
}
}  // namespace

ImageDims ReadImageDims(std::span<const std::uint8_t, ImageHeaderSize> header) {
  return {ReadInt32(header, 18), ReadInt32(header, 22)};
}

std::uint64_t PixelBytesNeeded(std::int32_t width, std::int32_t height) {
  // A zero or negative width, or a zero height, needs no bytes, so any file holding the whole
  // header fits.
  if (width <= 0 || height == 0) return 0;
  // Taken in 64 bits, so that -INT32_MIN exists.
  const std::uint64_t rows =
      height > 0 ? std::uint64_t(height) : std::uint64_t(-std::int64_t{height});
  // At most (3 * (2^31 - 1) + 3) * 2^31 < 2^64: no overflow.
  const std::uint64_t rowBytes = (std::uint64_t(width) * 3 + 3) / 4 * 4;
  // A width of 5 gives 15 bytes, padded to 16 per row.
  return rowBytes * rows;
}

bool PixelAreaFits(ImageDims dims, std::uint64_t fileSize) {
  // Checked first, so the subtraction below cannot wrap.
  if (fileSize < ImageHeaderSize) return false;
  return PixelBytesNeeded(dims.ImageWidth, dims.ImageHeight) <= fileSize - ImageHeaderSize;
}

}  // namespace texglobe
