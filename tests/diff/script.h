// Call scripts of the differential test: one GDI-level call per line, played
// once through the platform's GDI and once through kanvo's rasterizer. Pure,
// so that the generator, both players and the comparison share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo::diff {

enum class Op {
  Surface,  // width height bitsPerPixel
  Palette,  // count colour... (logical palette and colour table, RGB)
  Rop2,     // mode (1..16)
  BkMode,   // 1 transparent, 2 opaque
  BkColor,  // colorref
  Pen,      // style width colorref
  Brush,    // kind (0 solid, 2 hatched, 1 hollow, 3 pattern) hatch colorref [64 colorrefs]
  Clip,     // left top right bottom
  NoClip,
  Move,      // x y
  LineTo,    // x y
  Pixel,     // x y colorref
  Dda,       // x1 y1 x2 y2
  Arc,       // left top right bottom xStart yStart xEnd yEnd
  FillRect,  // left top right bottom
  Flood,     // x y colorref
  Copy,      // copies the page to a 32-bit surface of its size
};

struct Call {
  Op What = Op::Surface;
  std::vector<std::int64_t> Args;
};

// The call families that the comparison reports apart. A script belongs to
// the one its generator aimed at.
enum class Family { Lines, Styled, Thick, Pixels, Dda, Arcs, Boxes, Floods, Rop2, Clipping, Count };
std::string_view FamilyName(Family family);

struct Script {
  std::uint32_t Id = 0;
  Family Kind = Family::Lines;
  std::vector<Call> Calls;
};

std::string FormatScript(const Script& script);
// Reads scripts back; a malformed line ends the reading and sets error.
std::vector<Script> ParseScripts(std::string_view text, std::string& error);

// Count scripts from the seed, spread evenly over the families.
std::vector<Script> GenerateScripts(std::uint32_t count, std::uint64_t seed);

// What one script leaves behind: the page (and the copy of it, when the
// script made one) in stored DIB layout, and for each LineDDA call the number
// of points and a hash of their sequence.
struct Result {
  std::uint32_t Id = 0;
  std::int32_t Width = 0, Height = 0, BitsPerPixel = 0;
  std::vector<std::uint8_t> Page;
  std::vector<std::uint8_t> Copy;
  std::vector<std::uint64_t> DdaLog;
};

std::vector<std::uint8_t> EncodeResults(const std::vector<Result>& results);
std::vector<Result> DecodeResults(const std::vector<std::uint8_t>& bytes, std::string& error);

// Folds one LineDDA point into a running hash.
inline std::uint64_t HashPoint(std::uint64_t hash, int x, int y) {
  const std::uint64_t value = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                              static_cast<std::uint32_t>(y);
  return (hash ^ value) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
}

}  // namespace kanvo::diff
