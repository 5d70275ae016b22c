// The OpenGL mode: one rendering context on the window, one on the pages.
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {

void SetupOpenGL() {
  if (!TestSwitches.RefuseOpenGL && device::CreateGLContexts()) {
    Graphics.GL.Available = true;
    SelectGLTarget(GLTargetPage);
  } else {
    Graphics.GL.Available = false;
    Graphics.GL.TargetIsWindow = false;
    SetStatus(StatusNoOpenGL);
  }
}

void SelectGLTarget(bool window) {
  if (!Graphics.GL.Available) {
    SetStatus(StatusNoOpenGL);
    return;
  }
  // Closing deleted the contexts.
  if (!BeginOperation()) return;
  Graphics.GL.TargetIsWindow = window;
  const ViewRectangle view = Graphics.Pen.View;
  // No clipping region may be selected while the context changes.
  SetView(0, 0, WindowMaxX(), WindowMaxY(), false);
  device::MakeGLCurrent(window);
  SetView(view.X1, view.Y1, view.X2, view.Y2, view.Clip);
}

}  // namespace kanvo
