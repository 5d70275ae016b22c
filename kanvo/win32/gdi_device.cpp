// The GDI device: the drawing, page, palette, font and OpenGL calls of the
// device interface, made on two contexts, the window's and the drawn page's.
#include <cstring>
#include <mutex>

#include "kanvo/src/device.h"
#include "kanvo/src/state.h"
#include "kanvo/win32/float_control.h"
#include "kanvo/win32/gdi_device.h"
#include "kanvo/win32/gdi_draw.h"

namespace kanvo {

constinit GdiDeviceState Gdi;

namespace {

// Each helper below takes the lock itself. A call that comes after the
// window's destruction (from a thread still drawing while another closed the
// window) finds no contexts left and does nothing.

// Applies an attribute to the window's context and then the page's. Under
// the lock too: Wine fails a call on a context that another thread is using
// at that moment, so a pen move could be lost while the window paints.
template <class Apply>
void ApplyToBoth(Apply&& apply) {
  std::lock_guard lock(Graphics.Lock);
  if (Gdi.PageDC == nullptr) return;
  apply(Gdi.WindowDC);
  apply(Gdi.PageDC);
}

// Selects a new GDI object, made under the lock, into both contexts and
// deletes the one it replaces, unless that is the stock object saved at
// set-up.
template <class Handle, class Make>
void SelectIntoBoth(Make&& make, Handle& current, Handle saved) {
  std::lock_guard lock(Graphics.Lock);
  if (Gdi.PageDC == nullptr) return;
  const Handle object = make();
  current = object;
  auto replaced = static_cast<Handle>(SelectObject(Gdi.WindowDC, object));
  SelectObject(Gdi.PageDC, object);
  if (replaced != nullptr && replaced != saved) DeleteObject(replaced);
}

// A logical palette of up to 256 entries in one block, as CreatePalette
// expects it.
struct LogicalPalette {
  WORD Version = 0x300;
  WORD Count = 0;
  PALETTEENTRY Entries[256] = {};
};

}  // namespace

namespace device {

// ---- Pages ------------------------------------------------------------------------

void SelectDrawPage(std::uint16_t page) {
  std::lock_guard lock(Graphics.Lock);
  Graphics.Pages.Draw.store(page);
  SelectObject(Gdi.PageDC, Gdi.Pages[page]);
  if (Graphics.Window.PaletteMode.load()) {
    SetDIBColorTable(Gdi.PageDC, 0, Graphics.Window.ColorCount,
                     reinterpret_cast<const RGBQUAD*>(Graphics.Palette.ColorTable));
  }
}

bool ReadPage(std::uint16_t page, PageImage& image) {
  std::lock_guard lock(Graphics.Lock);
  GdiFlush();  // the pixel memory must hold every drawing made so far
  DIBSECTION dib{};
  if (GetObjectA(Gdi.Pages[page], sizeof dib, &dib) != sizeof dib) return false;

  if (dib.dsBmih.biBitCount <= 8) {
    // A bitmap can be selected into one context at a time: the drawn page is
    // in PageDC already, any other is lent to PatternDC for the read.
    RGBQUAD table[256] = {};
    UINT count = 0;
    if (page == Graphics.Pages.Draw.load()) {
      count = GetDIBColorTable(Gdi.PageDC, 0, 256, table);
    } else {
      HGDIOBJ old = SelectObject(Gdi.PatternDC, Gdi.Pages[page]);
      count = GetDIBColorTable(Gdi.PatternDC, 0, 256, table);
      SelectObject(Gdi.PatternDC, old);
    }
    static_assert(sizeof(RGBQUAD) == sizeof(std::uint32_t));
    const auto* words = reinterpret_cast<const std::uint32_t*>(table);
    image.Colors.assign(words, words + count);
  }
  image.Width = dib.dsBm.bmWidth;
  image.Height = dib.dsBm.bmHeight;
  image.BitsPerPixel = static_cast<std::uint8_t>(dib.dsBmih.biBitCount);
  const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
  image.Pixels.assign(bits, bits + static_cast<std::size_t>(dib.dsBm.bmWidthBytes) * image.Height);
  return true;
}

// ---- Attributes -------------------------------------------------------------------

void SetRasterOperation(int rop2, int backgroundMode) {
  ApplyToBoth([&](HDC dc) {
    SetROP2(dc, rop2);
    SetBkMode(dc, backgroundMode);
  });
}

void SetBackColor(std::uint32_t color) {
  ApplyToBoth([&](HDC dc) { SetBkColor(dc, color); });
}

void SetTextColor(std::uint32_t color) {
  ApplyToBoth([&](HDC dc) { ::SetTextColor(dc, color); });
}

void SelectPen(int style, int width, std::uint32_t color) {
  LOGPEN logical{};
  logical.lopnStyle = static_cast<UINT>(style);
  logical.lopnWidth.x = width;
  logical.lopnColor = color;
  SelectIntoBoth([&] { return CreatePenIndirect(&logical); }, Gdi.CurrentPen, Gdi.SavedPen);
}

void SelectBrush(int kind, int hatch, std::uint32_t color) {
  LOGBRUSH logical{};
  logical.lbStyle = static_cast<UINT>(kind);
  logical.lbColor = color;
  logical.lbHatch = static_cast<ULONG_PTR>(hatch);
  SelectIntoBoth(
      [&] {
        if (kind == BS_PATTERN) logical.lbHatch = reinterpret_cast<ULONG_PTR>(Gdi.PatternBitmap);
        return CreateBrushIndirect(&logical);
      },
      Gdi.CurrentBrush, Gdi.SavedBrush);
}

void MakeBrushPattern(const std::array<std::uint8_t, 8>& rows, std::uint32_t set,
                      std::uint32_t clear) {
  std::lock_guard lock(Graphics.Lock);
  if (Gdi.PageDC == nullptr) return;
  if (Gdi.PatternBitmap != nullptr) DeleteObject(Gdi.PatternBitmap);
  Gdi.PatternBitmap = CreateCompatibleBitmap(Gdi.PageDC, 8, 8);
  SelectObject(Gdi.PatternDC, Gdi.PatternBitmap);
  for (int row = 0; row < 8; ++row) {
    // The high bit is the leftmost pixel.
    for (int column = 7; column >= 0; --column) {
      const bool bit = (rows[row] >> (7 - column)) & 1;
      SetPixelV(Gdi.PatternDC, column, row, bit ? set : clear);
    }
  }
  // A bitmap still selected into a context cannot become a brush.
  SelectObject(Gdi.PatternDC, Gdi.SavedBitmap);
}

void SetClip(bool clip, int x1, int y1, int x2, int y2) {
  std::lock_guard lock(Graphics.Lock);
  if (Gdi.PageDC == nullptr) return;
  if (Gdi.ClipRegion != nullptr) {
    SelectClipRgn(Gdi.WindowDC, nullptr);
    SelectClipRgn(Gdi.PageDC, nullptr);
    DeleteObject(Gdi.ClipRegion);
    Gdi.ClipRegion = nullptr;
  }
  if (clip) {
    // A region leaves out its right column and bottom row; the view keeps them.
    HRGN region = CreateRectRgn(x1, y1, x2 + 1, y2 + 1);
    SelectClipRgn(Gdi.WindowDC, region);
    SelectClipRgn(Gdi.PageDC, region);
    Gdi.ClipRegion = region;
  }
}

void SetTextAlign(std::uint32_t align) {
  ApplyToBoth([align](HDC dc) { ::SetTextAlign(dc, align); });
}

void SetTextGaps(int charExtra, int breakExtra) {
  ApplyToBoth([charExtra](HDC dc) { SetTextCharacterExtra(dc, charExtra); });
  ApplyToBoth([breakExtra](HDC dc) { SetTextJustification(dc, breakExtra, 1); });
}

// ---- Drawing ----------------------------------------------------------------------

void MoveTo(int x, int y) {
  ApplyToBoth([&](HDC dc) { MoveToEx(dc, x, y, nullptr); });
}

void LineTo(int x, int y, bool endPixel, std::uint32_t endColor) {
  const bool onWindow = Graphics.Pages.DrawToWindow.load();
  DrawOnBoth([&](HDC dc) {
    ::LineTo(dc, x, y);
    if (endPixel) SetPixelV(dc, x, y, endColor);
  });
  // LineTo has left each context it drew on at the end point already, so
  // only a context it did not draw on still needs moving.
  if (!onWindow) {
    std::lock_guard lock(Graphics.Lock);  // as for every call on a context
    if (Gdi.WindowDC != nullptr) MoveToEx(Gdi.WindowDC, x, y, nullptr);
  }
}

void SetPixel(int x, int y, std::uint32_t color) {
  DrawOnBoth([&](HDC dc) { SetPixelV(dc, x, y, color); });
}

namespace {
void (*WalkVisitor)(int, int) = nullptr;
void CALLBACK VisitLinePoint(int x, int y, LPARAM) { WalkVisitor(x, y); }
}  // namespace

void WalkLine(int x1, int y1, int x2, int y2, void (*visit)(int x, int y)) {
  WalkVisitor = visit;
  LineDDA(x1, y1, x2, y2, VisitLinePoint, 0);
}

void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  DrawOnBoth([&](HDC dc) { ::Arc(dc, left, top, right, bottom, startX, startY, endX, endY); });
}

void FillBox(int left, int top, int right, int bottom) {
  RECT box{};
  SetRect(&box, left, top, right + 1, bottom + 1);
  DrawOnBoth([&](HDC dc) { FillRect(dc, &box, Gdi.CurrentBrush); });
}

void FloodFill(int x, int y, std::uint32_t border) {
  DrawOnBoth([&](HDC dc) { ExtFloodFill(dc, x, y, border, FLOODFILLBORDER); });
}

// ---- Palette ----------------------------------------------------------------------

void ApplyPalette(const std::uint32_t* entries, std::uint16_t count) {
  PALETTEENTRY logical[256] = {};
  for (std::uint16_t i = 0; i < count; ++i) {
    logical[i].peRed = static_cast<BYTE>(entries[i]);
    logical[i].peGreen = static_cast<BYTE>(entries[i] >> 8);
    logical[i].peBlue = static_cast<BYTE>(entries[i] >> 16);
  }
  {
    std::lock_guard lock(Graphics.Lock);
    ResizePalette(Gdi.CurrentPalette, count);
    SetPaletteEntries(Gdi.CurrentPalette, 0, count, logical);
    SetDIBColorTable(Gdi.PageDC, 0, Graphics.Window.ColorCount,
                     reinterpret_cast<const RGBQUAD*>(Graphics.Palette.ColorTable));
    RemapNamedColors();
    RealizePalette(Gdi.WindowDC);
    RealizePalette(Gdi.PageDC);
    RealizePalette(Gdi.PatternDC);
  }
  InvalidateRect(Gdi.WindowHandle.load(), nullptr, FALSE);
}

std::uint32_t NearestPaletteIndex(std::uint32_t rgb) {
  return GetNearestPaletteIndex(Gdi.CurrentPalette, rgb);
}

// ---- Fonts ------------------------------------------------------------------------

namespace {
// Ends the enumeration at the first family found: finding one is all we ask.
int CALLBACK NoteFamilyFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}
}  // namespace

bool FontFamilyInstalled(const char* family) {
  bool found = false;
  // The enumeration runs on the window's context.
  std::lock_guard lock(Graphics.Lock);
  EnumFontFamiliesA(Gdi.WindowDC, family, NoteFamilyFound, reinterpret_cast<LPARAM>(&found));
  return found;
}

void SelectFont(const FontRequest& font) {
  LOGFONTA logical{};
  logical.lfHeight = font.Height;
  logical.lfWidth = 0;
  logical.lfEscapement = font.Escapement;
  logical.lfOrientation = font.Escapement;
  logical.lfWeight = font.Weight;
  logical.lfItalic = font.Italic;
  logical.lfUnderline = font.Underline;
  logical.lfStrikeOut = 0;
  logical.lfCharSet = DEFAULT_CHARSET;
  static_assert(sizeof logical.lfFaceName == sizeof font.Face);
  std::memcpy(logical.lfFaceName, font.Face, sizeof logical.lfFaceName);
  SelectIntoBoth([&] { return CreateFontIndirectA(&logical); }, Gdi.CurrentFont, Gdi.SavedFont);
}

// ---- OpenGL -----------------------------------------------------------------------

bool CreateGLContexts() {
  if (Graphics.TestSeams.RefuseOpenGL) return false;
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 32;
  format.iLayerType = PFD_MAIN_PLANE;

  // The drivers may change the floating-point control state behind the
  // program's back; it is put back as it was.
  const FloatControl saved = SaveFloatControl();
  SetPixelFormat(Gdi.WindowDC, ChoosePixelFormat(Gdi.WindowDC, &format), &format);
  Gdi.WindowGLContext = wglCreateContext(Gdi.WindowDC);

  format.cColorBits = Graphics.Window.BitsPerPixel;
  format.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
  SetPixelFormat(Gdi.PageDC, ChoosePixelFormat(Gdi.PageDC, &format), &format);
  Gdi.PageGLContext = wglCreateContext(Gdi.PageDC);
  RestoreFloatControl(saved);
  return Gdi.WindowGLContext != nullptr && Gdi.PageGLContext != nullptr;
}

void MakeGLCurrent(bool window) {
  std::lock_guard lock(Graphics.Lock);
  if (window) {
    wglMakeCurrent(Gdi.WindowDC, Gdi.WindowGLContext);
  } else {
    wglMakeCurrent(Gdi.PageDC, Gdi.PageGLContext);
  }
}

void DeleteGLContexts() {
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(Gdi.WindowGLContext);
  wglDeleteContext(Gdi.PageGLContext);
  Gdi.WindowGLContext = nullptr;
  Gdi.PageGLContext = nullptr;
}

void SwapWindowBuffers() { SwapBuffers(Gdi.WindowDC); }

}  // namespace device
}  // namespace kanvo
