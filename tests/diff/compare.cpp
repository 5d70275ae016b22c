/*
 * Compares two runs of the same scripts and explains the differences. FirstDifferentPage and
 * SameResult decide whether two results match in size, bit depth, all four pages with their colour
 * tables, the copy and the LineDDA log. Compare tallies matches per script family and overall, and
 * Report prints those tallies, lists the ids of differing scripts, and for each family's first
 * difference prints the script and up to 12 differing pixels. DifferencePicture renders expected,
 * actual and a difference map side by side as a zoomed 32-bit bitmap file. A script without a
 * result on either side counts as differing throughout.
 */
#include "compare.h"

#include <algorithm>
#include <cstdio>

#include "files.h"
#include "kanvo/core/bitmap_file.h"

namespace kanvo::diff {

// Scans pages 0 to 3 in order, comparing pixels and colour table; -1 when all four agree.
int FirstDifferentPage(const Result& expected, const Result& actual) {
  for (int page = 0; page < 4; ++page) {
    if (expected.Pages[page] != actual.Pages[page] ||
        expected.Tables[page] != actual.Tables[page]) {
      return page;
    }
  }
  return -1;
}

namespace {

// Each page pixel becomes a 4 × 4 block in the difference picture.
constexpr int Zoom = 4;

// A pixel's value as a colour that shows: palette indexes spread over a
// fixed set of hues, direct colour as it is.
std::uint32_t Shown(const Result& r, const std::vector<std::uint8_t>& page, int x, int y) {
  const std::uint32_t v = StoredPixel(page, r.Width, r.Height, r.BitsPerPixel, x, y);
  // Direct colour is shown as it is, without its top byte.
  if (r.BitsPerPixel == 32) return v & 0xFFFFFF;
  constexpr std::uint32_t Hues[] = {0x000000, 0xFF4040, 0x40FF40, 0x4040FF, 0xFFFF40, 0xFF40FF,
                                    0x40FFFF, 0xFFFFFF, 0x808080, 0xFF8000, 0x8000FF, 0x00FF80};
  // Index 0 stays black; other indexes cycle through Hues[1] to Hues[11], so 12 gives Hues[2].
  return v == 0 ? 0 : Hues[1 + v % 11];
}

}  // namespace

bool SameResult(const Result& expected, const Result& actual) {
  // FirstDifferentPage < 0 means all four pages and tables match.
  return expected.Width == actual.Width && expected.Height == actual.Height &&
         expected.BitsPerPixel == actual.BitsPerPixel && FirstDifferentPage(expected, actual) < 0 &&
         expected.Copy == actual.Copy && expected.DdaLog == actual.DdaLog;
}

Comparison Compare(const std::vector<Script>& scripts, const std::vector<Result>& expected,
                   const std::vector<Result>& actual) {
  Comparison c;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    // Families is indexed by the script's family.
    FamilyTally& tally = c.Families[static_cast<int>(scripts[i].Kind)];
    ++tally.Scripts;
    ++c.Scripts;
    // A result missing on either side counts as different.
    const bool same =
        i < expected.size() && i < actual.size() && SameResult(expected[i], actual[i]);
    if (same) {
      ++tally.Identical;
      ++c.Identical;
    } else if (tally.FirstDifferent < 0) {
      tally.FirstDifferent = static_cast<int>(i);
    }
  }
  return c;
}

std::string Report(const Comparison& comparison, const std::vector<Script>& scripts,
                   const std::vector<Result>& expected, const std::vector<Result>& actual) {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "%-10s %8s %9s %9s\n", "family", "scripts", "identical",
                "share");
  out += line;
  for (int f = 0; f < static_cast<int>(Family::Count); ++f) {
    const FamilyTally& t = comparison.Families[f];
    std::snprintf(line, sizeof line, "%-10s %8d %9d %8.2f%%\n",
                  std::string(FamilyName(static_cast<Family>(f))).c_str(), t.Scripts, t.Identical,
                  t.Scripts == 0 ? 100.0 : 100.0 * t.Identical / t.Scripts);
    out += line;
  }
  std::snprintf(
      line, sizeof line, "%-10s %8d %9d %8.2f%%\n", "all", comparison.Scripts, comparison.Identical,
      comparison.Scripts == 0 ? 100.0 : 100.0 * comparison.Identical / comparison.Scripts);
  out += line;
  std::string differing;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    // Same rule as Compare, so the list and the tallies agree.
    if (i >= expected.size() || i >= actual.size() || !SameResult(expected[i], actual[i])) {
      differing += " " + std::to_string(scripts[i].Id);
    }
  }
  if (!differing.empty()) out += "differing scripts:" + differing + "\n";
  for (const FamilyTally& t : comparison.Families) {
    if (t.FirstDifferent < 0) continue;
    const auto i = static_cast<std::size_t>(t.FirstDifferent);
    out += "\nfirst difference in " + std::string(FamilyName(scripts[i].Kind)) + ":\n" +
           FormatScript(scripts[i]);
    // With a result missing, only the script itself can be printed.
    if (i >= expected.size() || i >= actual.size()) continue;
    const Result& e = expected[i];
    const Result& a = actual[i];
    if (e.DdaLog != a.DdaLog) out += "LineDDA points differ\n";
    if (e.Copy != a.Copy) out += "the copies differ\n";
    if (e.Width != a.Width || e.Height != a.Height || e.BitsPerPixel != a.BitsPerPixel) {
      std::snprintf(line, sizeof line, "the pages differ in size: %d x %d x %d and %d x %d x %d\n",
                    e.Width, e.Height, e.BitsPerPixel, a.Width, a.Height, a.BitsPerPixel);
      out += line;
      // Pages of different sizes cannot be compared pixel by pixel.
      continue;
    }
    const int page = FirstDifferentPage(e, a);
    // Negative when only the copy or the LineDDA log differs.
    if (page < 0) continue;
    if (e.Tables[page] != a.Tables[page]) {
      out += "page " + std::to_string(page) + ": the colour tables differ\n";
    }
    if (e.Pages[page].size() != a.Pages[page].size()) {
      out += "page " + std::to_string(page) + ": the pixels differ in size\n";
      continue;
    }
    int shown = 0;
    for (int y = 0; y < e.Height; ++y) {
      for (int x = 0; x < e.Width; ++x) {
        const std::uint32_t ev =
            StoredPixel(e.Pages[page], e.Width, e.Height, e.BitsPerPixel, x, y);
        const std::uint32_t av =
            StoredPixel(a.Pages[page], a.Width, a.Height, a.BitsPerPixel, x, y);
        if (ev == av) continue;
        // Every differing pixel is counted but only the first 12 are printed; 30 differing pixels
        // give 12 lines, then "... 30 pixels in all".
        if (shown++ < 12) {
          std::snprintf(line, sizeof line, "  page %d, pixel (%d, %d): expected 0x%x, drawn 0x%x\n",
                        page, x, y, ev, av);
          out += line;
        }
      }
    }
    if (shown > 12) out += "  ... " + std::to_string(shown) + " pixels in all\n";
  }
  return out;
}

std::vector<std::uint8_t> DifferencePicture(const Result& expected, const Result& actual) {
  const int w = expected.Width, h = expected.Height;
  // Three panels with one-column gaps: expected at column 0, actual at w + 1, the map at 2w + 2,
  // so 3w + 2 columns zoomed; w = 640 gives 7688 pixels across.
  const int pictureWidth = (3 * w + 2) * Zoom, pictureHeight = h * Zoom;
  // A grey background; the fourth byte of each pixel is opaque (see put).
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pictureWidth) * pictureHeight * 4,
                                   0x40);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;
  const auto put = [&](int px, int py, std::uint32_t rgb) {
    for (int dy = 0; dy < Zoom; ++dy) {
      for (int dx = 0; dx < Zoom; ++dx) {
        // Page row py is written counting up from the picture's last row, so the page's top row
        // comes last in the pixel array.
        const int x = px * Zoom + dx, y = pictureHeight - 1 - (py * Zoom + dy);
        std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * pictureWidth + x) * 4;
        p[0] = static_cast<std::uint8_t>(rgb);
        p[1] = static_cast<std::uint8_t>(rgb >> 8);
        p[2] = static_cast<std::uint8_t>(rgb >> 16);
        p[3] = 0xFF;  // unused in the file format, but viewers read it as opacity
      }
    }
  };
  // The first page that differs (page 0 when only something else does).
  const int page = std::max(FirstDifferentPage(expected, actual), 0);
  const std::vector<std::uint8_t>& e = expected.Pages[page];
  const std::vector<std::uint8_t>& a = actual.Pages[page];
  // When the actual page differs in size, only the expected panel is drawn.
  const bool comparable = actual.Width == w && actual.Height == h && a.size() == e.size();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      put(x, y, Shown(expected, e, x, y));
      if (!comparable) continue;
      put(w + 1 + x, y, Shown(actual, a, x, y));
      const bool same = StoredPixel(e, w, h, expected.BitsPerPixel, x, y) ==
                        StoredPixel(a, w, h, actual.BitsPerPixel, x, y);
      // Red where the stored values differ, black where they match.
      put(2 * w + 2 + x, y, same ? 0x000000 : 0xFF0000);
    }
  }
  // The pixels are wrapped as a 32-bit image and returned as the bytes of a bitmap file.
  core::BitmapImage image;
  image.Width = pictureWidth;
  image.Height = pictureHeight;
  image.BitsPerPixel = 32;
  image.Pixels = pixels;
  return core::EncodeBitmapFile(image);
}

}  // namespace kanvo::diff
