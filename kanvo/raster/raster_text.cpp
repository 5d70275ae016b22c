// The raster device's text: the face that fontconfig finds for the selected
// font (through the same stand-ins as the font lookup), scaled to the cell
// GDI would make, hinted and rasterized by FreeType, then laid out and
// painted on the draw page by kanvo/core/text_layout as GDI lays out and
// paints text. Each call holds Graphics.Lock once; FreeType and fontconfig
// are only used under it.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "kanvo/core/text_layout.h"
#include "kanvo/raster/font_lookup.h"
#include "kanvo/raster/raster_device.h"
#include "kanvo/raster/window_thread.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace raster {
namespace {

// Weights from this one on ask for a bold face, as GDI's mapper picks one.
constexpr int BoldWeight = 600;
// The slant of an italic made from an upright face: about 12 degrees.
constexpr FT_Fixed ItalicShear = 0x3666;

// A face for one family, weight and slant, opened once and kept for the
// process: programs ask for few.
struct OpenFace {
  std::string Family;
  bool Bold = false, Italic = false;
  FT_Face Face = nullptr;
  core::FaceUnits Units;
  // The file found lacks the weight or the slant asked for: the outlines
  // are made heavier or slanted instead.
  bool Embolden = false, Shear = false;
};

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

// A deque: the faces stay where they are as more are added.
std::deque<OpenFace>& Faces() {
  static auto* faces = new std::deque<OpenFace>;  // kept to the end, as the device is
  return *faces;
}

// The tables the cell is made from: the Windows ascent and descent of the
// OS/2 table (the horizontal header's without one) and the underline's upper
// edge, which FreeType gives as the middle of the line.
core::FaceUnits UnitsOf(FT_Face face) {
  core::FaceUnits units;
  units.UnitsPerEm = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    units.Ascent = os2->usWinAscent;
    units.Descent = os2->usWinDescent;
  } else {
    units.Ascent = face->ascender;
    units.Descent = -face->descender;
  }
  units.UnderlineThickness = face->underline_thickness;
  units.UnderlineTop = face->underline_position + face->underline_thickness / 2;
  return units;
}

void OpenWithFontconfig(OpenFace& entry) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(entry.Family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, entry.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, entry.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return;
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (FT_New_Face(Library(), reinterpret_cast<const char*>(file), index, &entry.Face) != 0) {
      entry.Face = nullptr;
    } else if (!FT_IS_SCALABLE(entry.Face)) {
      // A bitmap face cannot be scaled to the cell GDI would make.
      FT_Done_Face(entry.Face);
      entry.Face = nullptr;
    }
  }
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  FcPatternDestroy(match);
  entry.Embolden = entry.Bold && weight < FC_WEIGHT_DEMIBOLD;
  entry.Shear = entry.Italic && slant == FC_SLANT_ROMAN;
  if (entry.Face != nullptr) entry.Units = UnitsOf(entry.Face);
}

// The face of a request, or null when none can be opened.
const OpenFace* FaceFor(const device::FontRequest& font) {
  if (Library() == nullptr) return nullptr;
  const std::string family =
      FamilyToLookUp(std::string_view(font.Face, strnlen(font.Face, sizeof font.Face)));
  const bool bold = font.Weight >= BoldWeight, italic = font.Italic != 0;
  for (const OpenFace& f : Faces()) {
    if (f.Family == family && f.Bold == bold && f.Italic == italic) return f.Face ? &f : nullptr;
  }
  OpenFace entry;
  entry.Family = family;
  entry.Bold = bold;
  entry.Italic = italic;
  OpenWithFontconfig(entry);
  Faces().push_back(entry);
  return entry.Face ? &Faces().back() : nullptr;
}

// A text set in a face at a request's size: the cell, the characters'
// glyphs and advances, and how the outlines are to be changed.
class SetText {
 public:
  SetText(const OpenFace& face, const device::FontRequest& font, const char* text, int length)
      : Face(face) {
    Cell = core::CellForHeight(face.Units, font.Height);
    Ready = FT_Set_Pixel_Sizes(face.Face, 0, static_cast<FT_UInt>(Cell.PixelsPerEm)) == 0;
    if (!Ready) return;
    // As strong as a bold face's strokes are heavier than a regular one's.
    if (face.Embolden) Strength = std::max<FT_Pos>(64, Cell.PixelsPerEm * 64 / 24);
    Glyphs.reserve(static_cast<std::size_t>(length));
    Advances.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      const FT_UInt glyph = FT_Get_Char_Index(face.Face, core::AnsiToUnicode(c));
      int advance = 0;
      if (FT_Load_Glyph(face.Face, glyph, FT_LOAD_NO_BITMAP) == 0) {
        advance = static_cast<int>((face.Face->glyph->advance.x + 32) >> 6);
        if (Strength != 0) advance += static_cast<int>((Strength + 32) >> 6);
      }
      Glyphs.push_back(glyph);
      Advances.push_back(advance);
    }
  }

  // Paints the glyph of character i with its pen at `origin`, turned by the
  // escapement.
  void Paint(std::size_t i, core::TextPoint origin, int escapement, core::TextPainter& painter,
             const core::RasterRect& clip) const {
    FT_Face face = Face.Face;
    if (FT_Load_Glyph(face, Glyphs[i], FT_LOAD_NO_BITMAP) != 0) return;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
    FT_Outline* outline = &face->glyph->outline;
    if (Strength != 0) FT_Outline_Embolden(outline, Strength);
    if (Face.Shear) {
      FT_Matrix shear{0x10000, ItalicShear, 0, 0x10000};
      FT_Outline_Transform(outline, &shear);
    }
    if (escapement % 3600 != 0) {
      const double radians = escapement * 3.14159265358979323846 / 1800;
      const auto c = static_cast<FT_Fixed>(std::lround(std::cos(radians) * 0x10000));
      const auto s = static_cast<FT_Fixed>(std::lround(std::sin(radians) * 0x10000));
      FT_Matrix turn{c, -s, s, c};
      FT_Outline_Transform(outline, &turn);
    }
    // FreeType's y runs up: a page row y is its row -y - 1.
    FT_Outline_Translate(outline, std::lround(origin.X * 64), std::lround(-origin.Y * 64));
    FT_Raster_Params params{};
    params.source = outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = PaintSpans;
    params.user = &painter;
    params.clip_box = {clip.Left, -clip.Bottom, clip.Right, -clip.Top};
    FT_Outline_Render(Library(), outline, &params);
  }

  bool Ready = false;
  core::CellMetrics Cell;
  std::vector<int> Advances;

 private:
  static void PaintSpans(int y, int count, const FT_Span* spans, void* user) {
    auto& painter = *static_cast<core::TextPainter*>(user);
    for (int i = 0; i < count; ++i)
      painter.Span(spans[i].x, -y - 1, spans[i].len, spans[i].coverage);
  }

  const OpenFace& Face;
  FT_Pos Strength = 0;
  std::vector<FT_UInt> Glyphs;
};

core::TextSettings SettingsOf(const RasterAttributes& a) {
  core::TextSettings settings;
  const std::uint32_t horizontal = a.TextAlign & core::AlignCenter;
  settings.Horizontal = horizontal == core::AlignCenter  ? core::TextHorizontal::Center
                        : horizontal == core::AlignRight ? core::TextHorizontal::Right
                                                         : core::TextHorizontal::Left;
  const std::uint32_t vertical = a.TextAlign & core::AlignBaseline;
  settings.Vertical = vertical == core::AlignBaseline ? core::TextVertical::Baseline
                      : vertical == core::AlignBottom ? core::TextVertical::Bottom
                                                      : core::TextVertical::Top;
  settings.UpdatePosition = (a.TextAlign & core::AlignUpdatePosition) != 0;
  settings.CharExtra = a.CharExtra;
  settings.BreakExtra = a.BreakExtra;
  settings.Escapement = a.Font.Escapement;
  return settings;
}

}  // namespace
}  // namespace raster

namespace device {

void WriteText(int x, int y, const char* text, int length, int& endX, int& endY) {
  endX = x;
  endY = y;
  {
    std::lock_guard lock(Graphics.Lock);
    raster::RasterDevice& d = raster::Raster();
    if (!d.Context) return;
    raster::RasterAttributes& a = d.Attributes;
    a.X = x;
    a.Y = y;
    d.Context->MoveTo(x, y);
    const raster::OpenFace* face = raster::FaceFor(a.Font);
    if (face == nullptr || length <= 0) return;
    const raster::SetText set(*face, a.Font, text, length);
    if (!set.Ready) return;
    const core::TextSettings settings = raster::SettingsOf(a);
    const core::TextLayout layout =
        core::LayoutText(set.Advances, std::string_view(text, length), set.Cell, settings, x, y);

    core::RasterSurface& page = d.Pages[d.DrawPage];
    const core::RasterRect clip =
        a.Clip.value_or(core::RasterRect{0, 0, page.Width(), page.Height()});
    // The background box, then the characters and the underline over it;
    // the raster operation plays no part, as in GDI's text.
    if (a.BackgroundMode == core::BackgroundMode::Opaque) {
      core::TextPainter(page, clip, d.Context->PixelValue(a.BackColor)).FillQuad(layout.Cell);
    }
    core::TextPainter ink(page, clip, d.Context->PenValue(a.TextColor));
    for (std::size_t i = 0; i < layout.Offsets.size(); ++i) {
      set.Paint(i, layout.Frame.At(layout.Offsets[i], 0), settings.Escapement, ink, clip);
    }
    if (a.Font.Underline != 0) ink.FillQuad(layout.Underline);

    a.X = layout.EndX;
    a.Y = layout.EndY;
    d.Context->MoveTo(a.X, a.Y);
    endX = a.X;
    endY = a.Y;
  }
  if (Graphics.Pages.DrawToWindow.load(std::memory_order_relaxed)) raster::NoteShownPageDrawn();
}

void MeasureText(const char* text, int length, int& width, int& height) {
  width = height = 0;
  if (length <= 0) return;
  std::lock_guard lock(Graphics.Lock);
  raster::RasterDevice& d = raster::Raster();
  const raster::OpenFace* face = raster::FaceFor(d.Attributes.Font);
  if (face == nullptr) return;
  const raster::SetText set(*face, d.Attributes.Font, text, length);
  if (!set.Ready) return;
  const core::TextLayout layout =
      core::LayoutText(set.Advances, std::string_view(text, length), set.Cell,
                       raster::SettingsOf(d.Attributes), 0, 0);
  width = layout.Width;
  height = set.Cell.Height();
}

}  // namespace device
}  // namespace kanvo
