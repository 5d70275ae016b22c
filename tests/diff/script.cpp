/*
 * Converts scripts between their text form and in-memory calls, and results to and from a
 * little-endian binary form. FormatScript writes a script line and then one line per call by way
 * of the Ops table; ParseScripts reads that text back and checks each call's argument count
 * against the same table. Colour arguments are written in hex, which ParseNumber reads back.
 * EncodeResults writes each Result as a magic word, its head, four pages with their colour tables,
 * the copy and the LineDDA log, and DecodeResults reads the same fields in the same order.
 */
#include "script.h"

#include <array>
#include <charconv>
#include <cstring>

namespace kanvo::diff {
namespace {

struct OpInfo {
  Op What;
  std::string_view Name;
  int Arguments;  // -1: a count decides
};

// FormatScript indexes this table by the Op value, so the entries must stay in the order of the Op
// enum; ParseScripts searches it by name.
constexpr std::array<OpInfo, 21> Ops = {{
    {Op::Surface, "surface", 3},   {Op::Palette, "palette", -1}, {Op::Rop2, "rop2", 1},
    {Op::BkMode, "bkmode", 1},     {Op::BkColor, "bkcolor", 1},  {Op::Pen, "pen", 3},
    {Op::Brush, "brush", 3},       {Op::Pattern, "pattern", 10}, {Op::Clip, "clip", 4},
    {Op::NoClip, "noclip", 0},     {Op::Move, "move", 2},        {Op::LineTo, "lineto", 2},
    {Op::Pixel, "pixel", 3},       {Op::Dda, "dda", 4},          {Op::Arc, "arc", 8},
    {Op::FillRect, "fillrect", 4}, {Op::Flood, "flood", 3},      {Op::Copy, "copy", 0},
    {Op::Page, "page", 1},         {Op::Show, "show", 1},        {Op::View, "view", 5},
}};

// In the order of Family: FamilyName indexes it, and ParseScripts searches it by name.
constexpr std::array<std::string_view, static_cast<int>(Family::Count)> FamilyNames = {
    "lines", "styled", "thick", "pixels", "dda", "arcs", "boxes", "floods", "rop2", "clipping",
};

// Colour arguments are easier to read in hex.
bool IsColorArgument(const Call& call, std::size_t index) {
  switch (call.What) {
    // Argument 0 of a palette call is the count, so only the entries after it are colours.
    case Op::Palette: return index > 0;
    case Op::BkColor: return true;
    case Op::Pen: return index == 2;
    case Op::Brush: return index == 2;
    // After the eight row bytes come the set and clear colours.
    case Op::Pattern: return index >= 8;
    case Op::Pixel:
    case Op::Flood: return index == 2;
    default: return false;
  }
}

// Skips leading spaces only, returns the word up to the next space and leaves line starting at
// that space. At the end of a line it returns an empty word, which ends the argument loop in
// ParseScripts.
std::string_view NextWord(std::string_view& line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  const std::size_t end = std::min(line.find(' '), line.size());
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end);
  return word;
}

// Takes an optional minus, then a lowercase 0x prefix for hex, and the whole rest must be digits
// of that base. For example, "-0x10" gives -16, while "0x" alone is read as decimal and fails at
// the x.
bool ParseNumber(std::string_view word, std::int64_t& value) {
  bool negative = false;
  if (!word.empty() && word.front() == '-') {
    negative = true;
    word.remove_prefix(1);
  }
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && word[1] == 'x') {
    base = 16;
    word.remove_prefix(2);
  }
  if (word.empty()) return false;
  std::uint64_t magnitude = 0;
  const auto [end, code] = std::from_chars(word.data(), word.data() + word.size(), magnitude, base);
  if (code != std::errc() || end != word.data() + word.size()) return false;
  value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

// Little-endian, low byte first.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 32-bit byte count comes before the bytes.
void PutBytes(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
  Put32(out, static_cast<std::uint32_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Reads the binary form back from a buffer it only refers to, so the buffer must outlive it. Each
// read checks the bytes left before it moves Position, so a short buffer gives false instead of a
// read past the end.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : Bytes(bytes) {}
  bool Get32(std::uint32_t& v) {
    // Position never passes the size, so this subtraction cannot wrap.
    if (Bytes.size() - Position < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{Bytes[Position++]} << (8 * i);
    return true;
  }
  bool GetBytes(std::vector<std::uint8_t>& out) {
    std::uint32_t size = 0;
    if (!Get32(size) || Bytes.size() - Position < size) return false;
    out.assign(Bytes.begin() + static_cast<std::ptrdiff_t>(Position),
               Bytes.begin() + static_cast<std::ptrdiff_t>(Position + size));
    Position += size;
    return true;
  }
  bool AtEnd() const { return Position == Bytes.size(); }

 private:
  const std::vector<std::uint8_t>& Bytes;
  std::size_t Position = 0;
};

constexpr std::uint32_t ResultMagic = 0x4B445246;  // "FRDK"

}  // namespace

std::string_view FamilyName(Family family) { return FamilyNames[static_cast<int>(family)]; }

// For example, a pen call with arguments 0 1 255 is written "pen 0 1 0xff"; negative colours fall
// back to decimal.
std::string FormatScript(const Script& script) {
  std::string out =
      "script " + std::to_string(script.Id) + " " + std::string(FamilyName(script.Kind)) + "\n";
  // 32 bytes hold the longest value written, " -9223372036854775808".
  char buffer[32];
  for (const Call& call : script.Calls) {
    out += Ops[static_cast<int>(call.What)].Name;
    for (std::size_t i = 0; i < call.Args.size(); ++i) {
      const std::int64_t v = call.Args[i];
      if (IsColorArgument(call, i) && v >= 0) {
        std::snprintf(buffer, sizeof buffer, " 0x%llx", static_cast<unsigned long long>(v));
      } else {
        std::snprintf(buffer, sizeof buffer, " %lld", static_cast<long long>(v));
      }
      out += buffer;
    }
    out += '\n';
  }
  return out;
}

// Lines are split at \n with a trailing \r dropped, and lines that are empty or whose first word
// starts with # are skipped.
std::vector<Script> ParseScripts(std::string_view text, std::string& error) {
  std::vector<Script> scripts;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view name = NextWord(line);
    if (name.empty() || name.front() == '#') continue;
    // On the first error this returns the scripts read so far, the current one holding the calls
    // before the bad line.
    const auto fail = [&](const char* what) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return scripts;
    };
    if (name == "script") {
      std::int64_t id = 0;
      if (!ParseNumber(NextWord(line), id)) return fail("script without a number");
      // Words after the family name are not read.
      const std::string_view family = NextWord(line);
      Script script;
      script.Id = static_cast<std::uint32_t>(id);
      int f = 0;
      while (f < static_cast<int>(Family::Count) && FamilyNames[f] != family) ++f;
      if (f == static_cast<int>(Family::Count)) return fail("unknown family");
      script.Kind = static_cast<Family>(f);
      scripts.push_back(std::move(script));
      continue;
    }
    if (scripts.empty()) return fail("call before the first script line");
    const OpInfo* info = nullptr;
    for (const OpInfo& candidate : Ops) {
      if (candidate.Name == name) info = &candidate;
    }
    if (info == nullptr) return fail("unknown call");
    Call call;
    call.What = info->What;
    for (std::string_view word = NextWord(line); !word.empty(); word = NextWord(line)) {
      std::int64_t v = 0;
      if (!ParseNumber(word, v)) return fail("bad number");
      call.Args.push_back(v);
    }
    const std::size_t n = call.Args.size();
    bool good = info->Arguments < 0 || n == static_cast<std::size_t>(info->Arguments);
    // A palette call needs its count plus that many colours: "palette 2 0xff 0xff00" has n = 3 and
    // a count of 2.
    if (call.What == Op::Palette) good = n >= 2 && n == static_cast<std::size_t>(call.Args[0]) + 1;
    if (!good) return fail("wrong number of arguments");
    scripts.back().Calls.push_back(std::move(call));
  }
  return scripts;
}

std::vector<std::uint8_t> EncodeResults(const std::vector<Result>& results) {
  std::vector<std::uint8_t> out;
  for (const Result& r : results) {
    Put32(out, ResultMagic);
    Put32(out, r.Id);
    Put32(out, static_cast<std::uint32_t>(r.Width));
    Put32(out, static_cast<std::uint32_t>(r.Height));
    Put32(out, static_cast<std::uint32_t>(r.BitsPerPixel));
    for (int page = 0; page < 4; ++page) {
      PutBytes(out, r.Pages[page]);
      // Tables carry an entry count, and pages and the copy carry a byte count.
      Put32(out, static_cast<std::uint32_t>(r.Tables[page].size()));
      for (std::uint32_t entry : r.Tables[page]) Put32(out, entry);
    }
    PutBytes(out, r.Copy);
    Put32(out, static_cast<std::uint32_t>(r.DdaLog.size()));
    for (std::uint64_t v : r.DdaLog) {
      // Each 64-bit log value is written low half first.
      Put32(out, static_cast<std::uint32_t>(v));
      Put32(out, static_cast<std::uint32_t>(v >> 32));
    }
  }
  return out;
}

// Reads records until the bytes run out. On damage it returns the results decoded whole so far and
// names in error the failing record's index, counted from 0. Empty input gives no results and
// leaves error as it was.
std::vector<Result> DecodeResults(const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::vector<Result> results;
  Reader in(bytes);
  const auto fail = [&](const char* what) {
    error = std::string(what) + " in result " + std::to_string(results.size());
    return results;
  };
  while (!in.AtEnd()) {
    Result r;
    std::uint32_t magic = 0, w = 0, h = 0, bpp = 0, logs = 0;
    if (!in.Get32(magic) || magic != ResultMagic || !in.Get32(r.Id) || !in.Get32(w) ||
        !in.Get32(h) || !in.Get32(bpp)) {
      return fail("a damaged head");
    }
    for (int page = 0; page < 4; ++page) {
      std::uint32_t entries = 0;
      // A table of more than 256 entries is taken as damage.
      if (!in.GetBytes(r.Pages[page]) || !in.Get32(entries) || entries > 256) {
        return fail("a damaged page");
      }
      r.Tables[page].resize(entries);
      for (std::uint32_t& entry : r.Tables[page]) {
        if (!in.Get32(entry)) return fail("a damaged colour table");
      }
    }
    if (!in.GetBytes(r.Copy) || !in.Get32(logs)) return fail("a damaged copy");
    r.Width = static_cast<std::int32_t>(w);
    r.Height = static_cast<std::int32_t>(h);
    r.BitsPerPixel = static_cast<std::int32_t>(bpp);
    for (std::uint32_t i = 0; i < logs; ++i) {
      std::uint32_t low = 0, high = 0;
      if (!in.Get32(low) || !in.Get32(high)) return fail("a truncated LineDDA log");
      r.DdaLog.push_back(low | (std::uint64_t{high} << 32));
    }
    results.push_back(std::move(r));
  }
  return results;
}

}  // namespace kanvo::diff
