// Call scripts of the differential test: one call per line, played once
// through the Win32 build's GDI device (under Wine) and once through the
// native build's raster device, each the library's own code. Most calls go
// to the device interface (kanvo/src/device.h) as the operations make them;
// the state that lives above the device (the window, the palette, the draw
// and shown pages, the view) goes through the public API. Pure, so that the
// generator, both players and the comparison share it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo::diff {

enum class Op {
  Surface,  // width height bitsPerPixel: opens the window (driver by depth, the custom mode)
  Palette,  // count colour... (ApplyPalette, RGB)
  Rop2,     // mode (1..16)
  BkMode,   // 1 transparent, 2 opaque
  BkColor,  // colorref
  Pen,      // style width colorref
  Brush,    // kind (0 solid, 1 hollow, 2 hatched) hatch colorref
  Pattern,  // 8 row bytes (the high bit leftmost), set colorref, clear colorref
  Clip,     // left top right bottom (right and bottom exclusive)
  NoClip,
  Move,      // x y
  LineTo,    // x y
  Pixel,     // x y colorref
  Dda,       // x1 y1 x2 y2
  Arc,       // left top right bottom xStart yStart xEnd yEnd
  FillRect,  // left top right bottom (right and bottom exclusive)
  Flood,     // x y colorref
  Copy,      // the draw page as the window shows it, in 32-bit colours
  Page,      // n: SetDrawPage
  Show,      // n: SetShowPage
  View,      // x1 y1 x2 y2 clip: SetView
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

// What one script leaves behind: its four pages in stored DIB layout with
// their colour tables, the copies it made, and for each LineDDA call the
// number of points and a hash of their sequence.
struct Result {
  std::uint32_t Id = 0;
  std::int32_t Width = 0, Height = 0, BitsPerPixel = 0;
  std::array<std::vector<std::uint8_t>, 4> Pages;
  std::array<std::vector<std::uint32_t>, 4> Tables;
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
