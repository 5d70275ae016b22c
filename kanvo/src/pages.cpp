// The page operations and the window's read-outs.
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace {

// Page numbers are read as unsigned 16-bit values; anything past 3 is page 0.
std::uint16_t PageNumber(std::int16_t page) {
  // The cast turns a negative page into a large number, so -1 becomes 65535 and then page 0.
  const auto number = static_cast<std::uint16_t>(page);
  return number >= 4 ? 0 : number;
}

}  // namespace

void UpdateDrawToWindow() {
  auto& pages = Graphics.Pages;
  // Drawing goes straight to the window only while auto-refresh is on and the drawn page is the
  // shown one; drawing page 1 while page 0 is shown gives false.
  pages.DrawToWindow.store(pages.AutoRefresh.load() && pages.Draw.load() == pages.Show.load());
}

void SetDrawPage(std::int16_t page) {
  if (!BeginOperation()) return;
  device::SelectDrawPage(PageNumber(page));
  UpdateDrawToWindow();
}

void SetShowPage(std::int16_t page) {
  if (!BeginOperation()) return;
  // Show is stored before the flag is recomputed, so the flag and the repaint both see the new
  // page.
  Graphics.Pages.Show.store(PageNumber(page));
  UpdateDrawToWindow();
  device::RepaintWindow();
}

void RefreshScreen(std::int16_t how) {
  auto& pages = Graphics.Pages;
  switch (how) {
    case RefreshManual:
      if (pages.AutoRefresh.load()) {
        pages.AutoRefresh.store(false);
        pages.DrawToWindow.store(false);
      }
      break;
    case RefreshAuto:
      if (!pages.AutoRefresh.load()) {
        pages.AutoRefresh.store(true);
        // Re-showing the current page recomputes the flag and repaints what was drawn while
        // refresh was manual.
        SetShowPage(static_cast<std::int16_t>(pages.Show.load()));
      }
      break;
    case RefreshNow:
      // A closed window has no buffers to swap; SetShowPage reports it.
      if (Graphics.GL.TargetIsWindow && IsGraphicsOpen()) {
        device::SwapWindowBuffers();
      } else {
        SetShowPage(static_cast<std::int16_t>(pages.Show.load()));
      }
      break;
    // Unknown refresh values are ignored without setting a status.
    default: break;
  }
}

std::int16_t WindowMaxX() { return static_cast<std::int16_t>(Graphics.Window.MaxX.load()); }
std::int16_t WindowMaxY() { return static_cast<std::int16_t>(Graphics.Window.MaxY.load()); }

bool CloseRequested() { return Graphics.Window.CloseRequested.load(); }

std::atomic<HookProc>& KeyHook() { return Graphics.Window.KeyHook; }
std::atomic<HookProc>& MouseHook() { return Graphics.Window.MouseHook; }

}  // namespace kanvo
