// The raster device's text: the face that the font lookup finds for the
// selected font (through its stand-ins), scaled to the cell GDI would make,
// hinted and rasterized by FreeType, then laid out and painted on the draw
// page by kanvo/core/text_layout as GDI lays out and paints text. Each call
// holds Graphics.Lock once; FreeType and the font lookup are only used under
// it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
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
  // The face is of the family asked for, not the nearest other one that
  // the font lookup offers when no file of that family loads.
  bool OfFamily = false;
  // The file of the family that the font lookup chose first and that would
  // not load; empty when it loaded.
  std::string DamagedFile;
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

std::uint32_t BigEndian(const FT_Byte* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// Reads bytes of the font file (tag 0: the file, not a table).
bool ReadFontFile(FT_Face face, FT_ULong offset, FT_Byte* bytes, FT_ULong count) {
  FT_ULong length = count;
  return FT_Load_Sfnt_Table(face, 0, static_cast<FT_Long>(offset), bytes, &length) == 0 &&
         length == count;
}

// Whether FreeType kept every table the file's directory lists. It leaves
// out the tables that run past the end of the file, so a cut file still
// opens, with its glyphs empty or missing: such a file is damaged.
bool TablesComplete(FT_Face face) {
  if (!FT_IS_SFNT(face)) return true;
  FT_ULong kept = 0;
  if (FT_Sfnt_Table_Info(face, 0, nullptr, &kept) != 0) return false;
  FT_Byte header[12];
  if (!ReadFontFile(face, 0, header, sizeof header)) return false;
  FT_ULong directory = 0;
  if (std::memcmp(header, "ttcf", 4) == 0) {
    // A collection: its header points at each face's directory.
    FT_Byte at[4];
    const auto index = static_cast<FT_ULong>(face->face_index & 0xFFFF);
    if (!ReadFontFile(face, 12 + 4 * index, at, sizeof at)) return false;
    directory = BigEndian(at, 4);
    if (!ReadFontFile(face, directory, header, sizeof header)) return false;
  }
  return kept == BigEndian(header + 4, 2);
}

// Opens a file the font lookup names as the entry's face, if FreeType loads
// all of it as a scalable face.
bool OpenFromFile(OpenFace& entry, const FontFile& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), file.Path.c_str(), file.Index, &face) != 0) return false;
  // A bitmap face cannot be scaled to the cell GDI would make.
  if (!FT_IS_SCALABLE(face) || !TablesComplete(face)) {
    FT_Done_Face(face);
    return false;
  }
  entry.Face = face;
  entry.Units = UnitsOf(face);
  entry.Embolden = entry.Bold && !file.Bold;
  entry.Shear = entry.Italic && !file.Italic;
  entry.OfFamily = file.OfFamily;
  return true;
}

// The face the font lookup matches best; when its file does not load, the
// first of the lookup's others that does, of the same family first
// (another weight or slant, made heavier or slanted as needed) and then of
// the families nearest to it.
void OpenFromLookup(OpenFace& entry) {
  if (const std::optional<FontFile> best = FindFontFile(entry.Family, entry.Bold, entry.Italic)) {
    if (OpenFromFile(entry, *best)) return;
    entry.DamagedFile = best->Path;
  }
  for (const FontFile& other : FindOtherFontFiles(entry.Family, entry.Bold, entry.Italic)) {
    if (OpenFromFile(entry, other)) return;
  }
}

// The face of a family, weight and slant, found at its first use (Face is
// null when no font file that the font lookup knows loads).
const OpenFace& EntryFor(std::string_view face, bool bold, bool italic) {
  const std::string family = FamilyToLookUp(face);
  for (const OpenFace& f : Faces()) {
    if (f.Family == family && f.Bold == bold && f.Italic == italic) return f;
  }
  OpenFace entry;
  entry.Family = family;
  entry.Bold = bold;
  entry.Italic = italic;
  if (Library() != nullptr) OpenFromLookup(entry);
  Faces().push_back(entry);
  return Faces().back();
}

// The face of a request, or null when none can be had.
const OpenFace* FaceFor(const device::FontRequest& font) {
  const OpenFace& entry =
      EntryFor(std::string_view(font.Face, strnlen(font.Face, sizeof font.Face)),
               font.Weight >= BoldWeight, font.Italic != 0);
  return entry.Face != nullptr ? &entry : nullptr;
}

// A text set in a face at a request's size and direction: the cell, each
// character's advance, and the glyphs painted where they can show. A text
// holds at most 256 different characters, however long it is, so each
// character's glyph is loaded once to find its advance, and once more to
// find its box when it is first painted; a glyph is rasterized only when its
// box meets the clipping rectangle.
class SetText {
 public:
  SetText(const OpenFace& face, const device::FontRequest& font, std::string_view text)
      : Face(face), Text(text) {
    Cell = core::CellForHeight(face.Units, font.Height);
    Ready = FT_Set_Pixel_Sizes(face.Face, 0, static_cast<FT_UInt>(Cell.PixelsPerEm)) == 0;
    if (!Ready) return;
    // As strong as a bold face's strokes are heavier than a regular one's.
    if (face.Embolden) Strength = std::max<FT_Pos>(64, Cell.PixelsPerEm * 64 / 24);
    if (font.Escapement % 3600 != 0) {
      const double radians = font.Escapement * 3.14159265358979323846 / 1800;
      const auto c = static_cast<FT_Fixed>(std::lround(std::cos(radians) * 0x10000));
      const auto s = static_cast<FT_Fixed>(std::lround(std::sin(radians) * 0x10000));
      Turn = FT_Matrix{c, -s, s, c};
      Turned = true;
    }
    Advances.reserve(text.size());
    for (const char c : text) Advances.push_back(ShapeOf(c).Advance);
  }

  // Paints character i with its pen at `origin`, unless no pixel of it can
  // fall inside the clip.
  void Paint(std::size_t i, core::TextPoint origin, core::TextPainter& painter,
             const core::RasterRect& clip) {
    Shape& shape = ShapeOf(Text[i]);
    if (!shape.Boxed) {
      shape.Boxed = true;
      shape.Drawable = LoadShaped(shape);
      if (shape.Drawable) {
        FT_BBox box;
        FT_Outline_Get_CBox(&Face.Face->glyph->outline, &box);
        shape.Box = {box.xMin, box.yMin, box.xMax, box.yMax};
      }
    }
    const core::GlyphPen pen = core::PenAt(origin);
    if (!shape.Drawable || !core::GlyphMeetsClip(shape.Box, pen, clip)) return;
    if (Loaded != &shape && !LoadShaped(shape)) return;
    Loaded = nullptr;  // the slot's outline is moved to the pen below
    FT_Outline* outline = &Face.Face->glyph->outline;
    FT_Outline_Translate(outline, static_cast<FT_Pos>(pen.X), static_cast<FT_Pos>(pen.Y));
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
  struct Shape {
    bool Known = false;
    FT_UInt Glyph = 0;
    int Advance = 0;
    bool Boxed = false, Drawable = false;
    core::GlyphBox Box;  // of the outline as painted, pen at (0, 0)
  };

  // The glyph and advance of a character, looked up at its first use.
  Shape& ShapeOf(char c) {
    const auto byte = static_cast<unsigned char>(c);
    Shape& shape = Shapes[byte];
    if (shape.Known) return shape;
    shape.Known = true;
    shape.Glyph = FT_Get_Char_Index(Face.Face, core::AnsiToUnicode(byte));
    if (FT_Load_Glyph(Face.Face, shape.Glyph, FT_LOAD_NO_BITMAP) == 0) {
      shape.Advance = static_cast<int>((Face.Face->glyph->advance.x + 32) >> 6);
      if (Strength != 0) shape.Advance += static_cast<int>((Strength + 32) >> 6);
    }
    Loaded = nullptr;
    return shape;
  }

  // Loads the glyph into the face's slot with its outline made heavier,
  // slanted and turned as the font asks, its pen at (0, 0); false when it
  // has no outline.
  bool LoadShaped(const Shape& shape) {
    Loaded = nullptr;
    FT_Face face = Face.Face;
    if (FT_Load_Glyph(face, shape.Glyph, FT_LOAD_NO_BITMAP) != 0) return false;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    FT_Outline* outline = &face->glyph->outline;
    if (Strength != 0) FT_Outline_Embolden(outline, Strength);
    if (Face.Shear) {
      FT_Matrix shear{0x10000, ItalicShear, 0, 0x10000};
      FT_Outline_Transform(outline, &shear);
    }
    if (Turned) FT_Outline_Transform(outline, &Turn);
    Loaded = &shape;
    return true;
  }

  static void PaintSpans(int y, int count, const FT_Span* spans, void* user) {
    auto& painter = *static_cast<core::TextPainter*>(user);
    for (int i = 0; i < count; ++i)
      painter.Span(spans[i].x, -y - 1, spans[i].len, spans[i].coverage);
  }

  const OpenFace& Face;
  std::string_view Text;
  FT_Pos Strength = 0;
  bool Turned = false;
  FT_Matrix Turn{};
  std::array<Shape, 256> Shapes{};
  // The shape whose outline the face's slot holds as LoadShaped left it.
  const Shape* Loaded = nullptr;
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

FontFamilyState FindFontFamily(const char* family, std::string& damagedFile) {
  if (!raster::FontFamilyKnown(family)) return FontFamilyState::Missing;
  std::lock_guard lock(Graphics.Lock);
  const raster::OpenFace& entry = raster::EntryFor(family, false, false);
  // Only a family whose own files all fail to load is damaged: the face
  // the font lookup matches best may be of another family by its own rules.
  if (entry.DamagedFile.empty() || (entry.Face != nullptr && entry.OfFamily))
    return entry.Face != nullptr ? FontFamilyState::Installed : FontFamilyState::Missing;
  damagedFile = entry.DamagedFile;
  return FontFamilyState::Damaged;
}

bool WriteText(int x, int y, const char* text, int length, int& endX, int& endY) {
  endX = x;
  endY = y;
  {
    std::lock_guard lock(Graphics.Lock);
    raster::RasterDevice& d = raster::Raster();
    if (!d.Context) return true;
    raster::RasterAttributes& a = d.Attributes;
    a.X = x;
    a.Y = y;
    d.Context->MoveTo(x, y);
    if (length <= 0) return true;
    const raster::OpenFace* face = raster::FaceFor(a.Font);
    if (face == nullptr) return false;
    raster::SetText set(*face, a.Font, std::string_view(text, length));
    if (!set.Ready) return false;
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
    // What is painted lands in the clip and on the page: glyphs are looked
    // for there.
    const core::RasterRect visible{std::max(clip.Left, 0), std::max(clip.Top, 0),
                                   std::min(clip.Right, page.Width()),
                                   std::min(clip.Bottom, page.Height())};
    for (std::size_t i = 0; i < layout.Offsets.size(); ++i) {
      set.Paint(i, layout.Frame.At(static_cast<double>(layout.Offsets[i]), 0), ink, visible);
    }
    if (a.Font.Underline != 0) ink.FillQuad(layout.Underline);

    a.X = layout.EndX;
    a.Y = layout.EndY;
    d.Context->MoveTo(a.X, a.Y);
    endX = a.X;
    endY = a.Y;
  }
  if (Graphics.Pages.DrawToWindow.load(std::memory_order_relaxed)) raster::NoteShownPageDrawn();
  return true;
}

bool MeasureText(const char* text, int length, int& width, int& height) {
  width = height = 0;
  if (length <= 0) return true;
  std::lock_guard lock(Graphics.Lock);
  raster::RasterDevice& d = raster::Raster();
  const raster::OpenFace* face = raster::FaceFor(d.Attributes.Font);
  if (face == nullptr) return false;
  raster::SetText set(*face, d.Attributes.Font, std::string_view(text, length));
  if (!set.Ready) return false;
  const core::TextLayout layout =
      core::LayoutText(set.Advances, std::string_view(text, length), set.Cell,
                       raster::SettingsOf(d.Attributes), 0, 0);
  width = static_cast<int>(std::min<std::int64_t>(layout.Width, INT_MAX));
  height = set.Cell.Height();
  return true;
}

}  // namespace device
}  // namespace kanvo
