// The drawing pattern that the GDI device's files share: one call made on
// the window's context and the page's under the lock.
#pragma once

#include <mutex>

#include "kanvo/src/state.h"
#include "kanvo/win32/gdi_device.h"

namespace kanvo {

// Runs one GDI call on both contexts under the lock: on the window first
// while drawing goes there too, then on the page. A call that comes after the
// window's destruction (from a thread still drawing while another closed the
// window) finds no contexts left and does nothing.
template <class Draw>
void DrawOnBoth(Draw&& draw) {
  std::lock_guard lock(Graphics.Lock);
  if (Gdi.PageDC == nullptr) return;
  if (Graphics.Pages.DrawToWindow.load()) draw(Gdi.WindowDC);
  draw(Gdi.PageDC);
}

}  // namespace kanvo
