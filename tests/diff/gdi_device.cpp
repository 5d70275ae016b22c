/*
 * Implements the Device calls with the platform's GDI. Begin makes a memory context holding a DIB
 * section of the requested depth. For depths up to 8 it also makes a zeroed logical palette,
 * selected into both that page context and a second context used to paint pattern bitmaps. Each
 * later call maps onto one GDI call on the page context. Pens and brushes are created, selected,
 * and the previous one deleted, so the device owns one of each at a time. Finish hands back the
 * DIB's bits as stored, Copy blits them into a 32-bit DIB, and the destructor puts stock objects
 * back before deleting anything.
 */
#include "gdi_device.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "kanvo/core/bitmap_file.h"

namespace kanvo::diff {
namespace {

// The header directly followed by room for a full 256-entry colour table, so one zero-initialised
// value serves as the BITMAPINFO for any depth.
struct DibInfo {
  BITMAPINFOHEADER Header;
  RGBQUAD Colors[256];
};

// A DIB section of the page's kind, its colour table all zero as the
// library's pages start.
HBITMAP MakeDib(int width, int height, int bitsPerPixel, void** bits) {
  DibInfo info{};
  info.Header.biSize = sizeof(BITMAPINFOHEADER);
  info.Header.biWidth = width;
  // A positive height makes the DIB bottom-up, the row order that StoredPixel and the copies read.
  info.Header.biHeight = height;
  info.Header.biPlanes = 1;
  info.Header.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.Header.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, bits,
                          nullptr, 0);
}

// The number of points LineDDA visits and a hash folded point by point from the previous value, in
// visiting order.
struct Walk {
  std::uint64_t Count = 0, Hash = 0;
};

// The LPARAM carries the address of the Walk that Dda passes in.
void CALLBACK CountPoint(int x, int y, LPARAM data) {
  auto* walk = reinterpret_cast<Walk*>(data);
  ++walk->Count;
  walk->Hash = HashPoint(walk->Hash, x, y);
}

// LOGPALETTE's layout with room for 256 entries; 0x300 is the version value LOGPALETTE takes.
struct LogicalPalette {
  WORD Version = 0x300;
  WORD Count = 0;
  PALETTEENTRY Entries[256] = {};
};

class GdiDevice final : public Device {
 public:
  // Selecting the stock pen, brush and palette and the saved bitmap back first takes the created
  // objects out of the contexts, since GDI will not delete an object that is still selected.
  ~GdiDevice() override {
    if (PageDC != nullptr) {
      SelectObject(PageDC, GetStockObject(BLACK_PEN));
      SelectObject(PageDC, GetStockObject(WHITE_BRUSH));
      SelectObject(PageDC, SavedBitmap);
      SelectPalette(PageDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
      SelectPalette(PatternDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
      DeleteDC(PageDC);
      DeleteDC(PatternDC);
    }
    // Handles left null, by a Begin that stopped early or by a direct-colour page without a
    // palette, are skipped.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(Page), static_cast<HGDIOBJ>(CurrentPen),
                           static_cast<HGDIOBJ>(CurrentBrush), static_cast<HGDIOBJ>(PatternBitmap),
                           static_cast<HGDIOBJ>(CurrentPalette)}) {
      if (object != nullptr) DeleteObject(object);
    }
  }

  bool Begin(int width, int height, int bitsPerPixel) override {
    Width = width;
    Height = height;
    BitsPerPixel = bitsPerPixel;
    // 2, 16 or 256 for depths 1, 4 and 8; 0 for direct colour, which switches off every palette
    // step.
    ColorCount = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    PageDC = CreateCompatibleDC(nullptr);
    PatternDC = CreateCompatibleDC(nullptr);
    // The bitmap a new memory context starts with, kept so the destructor can restore it.
    SavedBitmap = static_cast<HBITMAP>(GetCurrentObject(PageDC, OBJ_BITMAP));
    // The palette holds ColorCount all-zero entries and goes into both contexts before the DIB is
    // selected.
    if (ColorCount != 0) {
      LogicalPalette palette;
      palette.Count = static_cast<WORD>(ColorCount);
      CurrentPalette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
      SelectPalette(PageDC, CurrentPalette, TRUE);
      SelectPalette(PatternDC, CurrentPalette, TRUE);
    }
    Page = MakeDib(width, height, bitsPerPixel, &Bits);
    // On failure the contexts and palette made so far stay in the fields for the destructor to
    // free.
    if (Page == nullptr) return false;
    SelectObject(PageDC, Page);
    // The DIB's table starts as the all-zero ColorTable.
    if (ColorCount != 0) SetDIBColorTable(PageDC, 0, ColorCount, ColorTable);
    return true;
  }

  // As the library applies a palette: the logical palette takes count
  // entries, the colour table all of its entries, those past count copies of
  // entry 0.
  void Palette(std::span<const std::uint32_t> colors) override {
    // A direct-colour page has no palette, so the call does nothing.
    if (ColorCount == 0) return;
    PALETTEENTRY entries[256] = {};
    const UINT count = static_cast<UINT>(colors.size());
    for (UINT i = 0; i < count; ++i) {
      const std::uint32_t c = colors[i];
      // A COLORREF keeps red in its low byte, so 0x0000FF becomes red 255, green 0, blue 0.
      entries[i] = PALETTEENTRY{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8),
                                static_cast<BYTE>(c >> 16), 0};
      ColorTable[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    }
    // With a 4-bit page and 3 colours, table entries 3 to 15 copy entry 0.
    for (UINT i = count; i < ColorCount; ++i) ColorTable[i] = ColorTable[0];
    // The logical palette is resized to exactly count entries before they are set.
    ResizePalette(CurrentPalette, count);
    SetPaletteEntries(CurrentPalette, 0, count, entries);
    SetDIBColorTable(PageDC, 0, ColorCount, ColorTable);
    // Both contexts realise the new palette, so the pattern context matches colours against the
    // same entries as the page.
    RealizePalette(PageDC);
    RealizePalette(PatternDC);
  }

  void Rop2(int mode) override { SetROP2(PageDC, mode); }
  void BkMode(int mode) override { SetBkMode(PageDC, mode); }
  void BkColor(std::uint32_t color) override { SetBkColor(PageDC, color); }

  // Only lopnWidth.x carries the width; the old pen is deleted after the new one is selected,
  // never while it is still selected.
  void Pen(const PenArgs& pen) override {
    LOGPEN logical{};
    logical.lopnStyle = static_cast<UINT>(pen.Style);
    logical.lopnWidth.x = pen.Width;
    logical.lopnColor = pen.Color;
    HPEN made = CreatePenIndirect(&logical);
    SelectObject(PageDC, made);
    if (CurrentPen != nullptr) DeleteObject(CurrentPen);
    CurrentPen = made;
  }

  void Brush(const BrushArgs& brush) override {
    LOGBRUSH logical{};
    logical.lbStyle = static_cast<UINT>(brush.Kind);
    logical.lbColor = brush.Color;
    logical.lbHatch = static_cast<ULONG_PTR>(brush.Hatch);
    HBITMAP pattern = nullptr;
    // For a pattern brush, lbHatch carries the pattern bitmap in place of a hatch style.
    if (brush.Kind == BS_PATTERN) {
      // As the library builds its pattern: a bitmap compatible with the page,
      // painted pixel by pixel in another context.
      pattern = CreateCompatibleBitmap(PageDC, 8, 8);
      HGDIOBJ old = SelectObject(PatternDC, pattern);
      for (int row = 0; row < 8; ++row) {
        // brush.Pattern holds 64 colours row by row, at index row*8+column; columns are painted
        // right to left.
        for (int column = 7; column >= 0; --column) {
          SetPixelV(PatternDC, column, row, brush.Pattern[row * 8 + column]);
        }
      }
      // The pattern bitmap leaves the pattern context before CreateBrushIndirect takes it.
      SelectObject(PatternDC, old);
      logical.lbHatch = reinterpret_cast<ULONG_PTR>(pattern);
    }
    HBRUSH made = CreateBrushIndirect(&logical);
    SelectObject(PageDC, made);
    if (CurrentBrush != nullptr) DeleteObject(CurrentBrush);
    CurrentBrush = made;
    // The previous pattern bitmap is deleted only once its brush has been replaced and deleted.
    if (pattern != nullptr) {
      if (PatternBitmap != nullptr) DeleteObject(PatternBitmap);
      PatternBitmap = pattern;
    }
  }

  void Clip(int left, int top, int right, int bottom) override {
    // CreateRectRgn excludes right and bottom; SelectClipRgn takes a copy of the region, so it can
    // be deleted at once.
    HRGN region = CreateRectRgn(left, top, right, bottom);
    SelectClipRgn(PageDC, region);
    DeleteObject(region);
  }
  // A null region removes clipping.
  void NoClip() override { SelectClipRgn(PageDC, nullptr); }
  void Move(int x, int y) override { MoveToEx(PageDC, x, y, nullptr); }
  void LineTo(int x, int y) override { ::LineTo(PageDC, x, y); }
  void Pixel(int x, int y, std::uint32_t color) override { SetPixelV(PageDC, x, y, color); }

  // Each call logs two numbers, count then hash, in the order the calls come.
  void Dda(int x1, int y1, int x2, int y2, std::vector<std::uint64_t>& log) override {
    Walk walk;
    LineDDA(x1, y1, x2, y2, CountPoint, reinterpret_cast<LPARAM>(&walk));
    log.push_back(walk.Count);
    log.push_back(walk.Hash);
  }

  void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) override {
    ::Arc(PageDC, left, top, right, bottom, xs, ys, xe, ye);
  }

  // Fills with whatever brush is selected; right and bottom are excluded.
  void FillRect(int left, int top, int right, int bottom) override {
    RECT box{left, top, right, bottom};
    ::FillRect(PageDC, &box, static_cast<HBRUSH>(GetCurrentObject(PageDC, OBJ_BRUSH)));
  }

  // Fills outward from the seed until it meets the colour given as the border.
  void Flood(int x, int y, std::uint32_t color) override {
    ExtFloodFill(PageDC, x, y, color, FLOODFILLBORDER);
  }

  // What the window thread's paint does: a plain copy into a direct-colour
  // surface.
  void Copy(Result& result) override {
    void* bits = nullptr;
    HBITMAP target = MakeDib(Width, Height, 32, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    BitBlt(dc, 0, 0, Width, Height, PageDC, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint8_t*>(bits);
    // For 32 bits a row is width*4 bytes, so the copy is the whole target, with each word's fourth
    // byte as BitBlt left it.
    result.Copy.assign(p, p + core::BitmapRowBytes(Width, 32) * static_cast<std::size_t>(Height));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
  }

  void Finish(Result& result) override {
    // Flushing makes pending GDI drawing reach the DIB memory before Bits is read.
    GdiFlush();
    const auto* p = static_cast<const std::uint8_t*>(Bits);
    // The page as stored: bottom-up rows, each padded to BitmapRowBytes.
    result.Page.assign(p,
                       p + core::BitmapRowBytes(Width, static_cast<std::uint16_t>(BitsPerPixel)) *
                               static_cast<std::size_t>(Height));
  }

 private:
  int Width = 0, Height = 0, BitsPerPixel = 0;
  UINT ColorCount = 0;
  HDC PageDC = nullptr, PatternDC = nullptr;
  HBITMAP SavedBitmap = nullptr, Page = nullptr, PatternBitmap = nullptr;
  HPALETTE CurrentPalette = nullptr;
  HPEN CurrentPen = nullptr;
  HBRUSH CurrentBrush = nullptr;
  // The colour table as last applied, passed whole to SetDIBColorTable.
  RGBQUAD ColorTable[256] = {};
  void* Bits = nullptr;
};

}  // namespace

// Each call builds a fresh device; Begin must come before any drawing call, since every drawing
// call uses the page context it makes.
std::unique_ptr<Device> MakeGdiDevice() { return std::make_unique<GdiDevice>(); }

}  // namespace kanvo::diff
