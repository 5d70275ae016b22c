// coastglobe's frame routine beside the same frame by direct GDI calls on the
// same 8-bit page. The programs' own work on both builds is measured by
// programs_bench.cpp.
#include <cstdio>
#include <string>

#include "apps/coastglobe/globe.h"
#include "apps/coastglobe/globe_frame.h"
#include "bench.h"
#include "kanvo/core/rounding.h"
#include "kanvo/graphics.h"
#include "kanvo/src/state.h"
#include "kanvo/win32/gdi_device.h"

namespace bench {
namespace {

using namespace kanvo;

// The same frame by direct GDI calls into the library's page context, which
// holds 8-bit pages in this mode, and the same flip through the window
// thread's paint. Pens and brushes are made once, as a program of its own
// would.
struct DirectGlobe {
  HPEN Coast, Rim;
  HBRUSH Land, Sea, Black;
  COLORREF Border;
  int Page = 0;

  DirectGlobe()
      : Coast(CreatePen(PS_SOLID, 1, DeviceColor(NamedColor[128]))),
        Rim(CreatePen(PS_SOLID, 1, DeviceColor(NamedColor[15]))),
        Land(CreateSolidBrush(DeviceColor(NamedColor[105]))),
        Sea(CreateSolidBrush(DeviceColor(NamedColor[15]))),
        Black(CreateSolidBrush(DeviceColor(NamedColor[12]))),
        Border(DeviceColor(NamedColor[128])) {}
  ~DirectGlobe() {
    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(Coast), static_cast<HGDIOBJ>(Rim), static_cast<HGDIOBJ>(Land),
          static_cast<HGDIOBJ>(Sea), static_cast<HGDIOBJ>(Black)})
      DeleteObject(o);
  }

  void Frame(const coastglobe::GlobeState& state) {
    HDC dc = Gdi.PageDC;
    const std::int16_t maxX = WindowMaxX(), maxY = WindowMaxY();
    const coastglobe::ViewAngles view = coastglobe::AnglesOf(state);
    const int cx = coastglobe::CircleCentre(maxX), cy = coastglobe::CircleCentre(maxY);
    const int r = state.GlobeRadius + 1;
    const COLORREF coastColor = DeviceColor(NamedColor[128]);

    Graphics.Lock.lock();
    HGDIOBJ oldPen = SelectObject(dc, Coast);
    HGDIOBJ oldBrush = SelectObject(dc, Land);
    Arc(dc, cx - r, cy - r, cx + r + 1, cy + r + 1, cx + r, cy, cx + r, cy);
    ExtFloodFill(dc, static_cast<int>(kanvo::core::RoundHalfEven(maxX / 2.0)),
                 static_cast<int>(kanvo::core::RoundHalfEven(maxY / 2.0)), Border, FLOODFILLBORDER);
    for (const coastglobe::CoastPoint& point : coastglobe::CoastTable) {
      const coastglobe::ScreenPoint p =
          coastglobe::ProjectPoint(point.Lon, point.Lat, view, state.GlobeRadius, maxX, maxY);
      if (coastglobe::DrawsLineTo(point, p)) {
        LineTo(dc, p.X, p.Y);
        SetPixelV(dc, p.X, p.Y, coastColor);
      } else {
        MoveToEx(dc, p.X, p.Y, nullptr);
      }
    }
    SelectObject(dc, Sea);
    for (int i = coastglobe::FirstSeaSeed; i <= coastglobe::LastSeaSeed; ++i) {
      const coastglobe::SeaSeed& seed = coastglobe::SeaSeedAt(i);
      const coastglobe::ScreenPoint p =
          coastglobe::ProjectPoint(seed.Lon, seed.Lat, view, state.GlobeRadius, maxX, maxY);
      if (coastglobe::IsVisible(p)) ExtFloodFill(dc, p.X, p.Y, Border, FLOODFILLBORDER);
    }
    SelectObject(dc, Rim);
    Arc(dc, cx - r, cy - r, cx + r + 1, cy + r + 1, cx + r, cy, cx + r, cy);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);

    // The flip: draw on the page that was shown, show the one just drawn.
    Graphics.Pages.Draw.store(static_cast<std::uint16_t>(Page));
    SelectObject(dc, Gdi.Pages[Page]);
    SetDIBColorTable(dc, 0, Graphics.Window.ColorCount,
                     reinterpret_cast<const RGBQUAD*>(Graphics.Palette.ColorTable));
    Page = 1 - Page;
    Graphics.Pages.Show.store(static_cast<std::uint16_t>(Page));
    Graphics.Pages.DrawToWindow.store(false);
    Graphics.Lock.unlock();
    InvalidateRect(Gdi.WindowHandle.load(), nullptr, FALSE);
    Graphics.Lock.lock();
    const RECT whole{0, 0, maxX + 1, maxY + 1};
    FillRect(dc, &whole, Black);
    Graphics.Lock.unlock();
  }
};

void CoastglobeRows(std::vector<Row>& rows) {
  std::int16_t driver = coastglobe::GlobeDriver, mode = coastglobe::GlobeMode;
  StartGraphics(driver, mode, coastglobe::WindowTitle);
  if (!IsGraphicsOpen()) return;
  for (std::int32_t radius : {180, 500}) {
    coastglobe::GlobeState kanvoState, directState;
    kanvoState.GlobeRadius = directState.GlobeRadius = radius;
    DirectGlobe direct;
    rows.push_back(Compare(
        "coastglobe frame, radius " + std::to_string(radius), "frame",
        [&] { coastglobe::DrawFrame(kanvoState); }, [&] { direct.Frame(directState); }));
    SetDrawPage(0);
    SetShowPage(0);
  }
  StopGraphics();
}

}  // namespace

void ProgramRows(std::vector<Row>& rows) { CoastglobeRows(rows); }

}  // namespace bench
