// The OpenGL mode's two contexts: the window's through SDL (double-buffered,
// made on the window thread and then let go, so that the program's thread
// can make it current) and the page's through OSMesa, rendering into the
// draw page. A 32-bit page takes OpenGL's pixels directly. A palette page
// cannot: OpenGL renders into a 32-bit buffer of the page's size that the
// page never takes up, so OpenGL output never shows on a palette page, as
// in the Win32 build, where it does not reach an indexed page either.
#include <SDL2/SDL.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "kanvo/native/offscreen_gl.h"
#include "kanvo/native/raster_device.h"
#include "kanvo/native/sdl_window.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace native {
namespace {

struct PageGL {
  OffscreenContext Context = nullptr;
  std::vector<std::uint32_t> PaletteBuffer;
};

PageGL& Page() {
  static PageGL* const page = new PageGL;
  return *page;
}

// Lets go of the window's context on this thread, if it is current here.
void ReleaseWindowContext() {
  if (SDL_GL_GetCurrentContext() != nullptr) SDL_GL_MakeCurrent(CurrentWindow(), nullptr);
}

void DeleteWindowContext() {
  RunOnWindowThread([] {
    if (SDL_GLContext context = WindowGLContext(); context != nullptr) {
      SetWindowGLContext(nullptr);
      SDL_GL_DeleteContext(context);
    }
  });
}

}  // namespace
}  // namespace native

namespace device {

bool CreateGLContexts() {
  if (Graphics.TestSeams.RefuseOpenGL) return false;
  native::PageGL& page = native::Page();
  if (native::WindowGLContext() == nullptr) {
    native::RunOnWindowThread([] {
      SDL_Window* window = native::CurrentWindow();
      if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) return;
      SDL_GLContext context = SDL_GL_CreateContext(window);
      // Made current here by its making; the program's thread is its user.
      if (context != nullptr) SDL_GL_MakeCurrent(window, nullptr);
      native::SetWindowGLContext(context);
    });
  }
  if (page.Context == nullptr) page.Context = native::CreateOffscreenContext();
  return native::WindowGLContext() != nullptr && page.Context != nullptr;
}

void MakeGLCurrent(bool window) {
  native::PageGL& page = native::Page();
  if (window) {
    native::ReleaseOffscreen();
    SDL_Window* sdlWindow = native::CurrentWindow();
    SDL_GLContext context = native::WindowGLContext();
    if (sdlWindow != nullptr && context != nullptr) SDL_GL_MakeCurrent(sdlWindow, context);
    return;
  }
  native::ReleaseWindowContext();
  if (page.Context == nullptr) return;
  std::lock_guard lock(Graphics.Lock);
  native::RasterDevice& d = native::Raster();
  core::RasterSurface& surface = d.Pages[d.DrawPage];
  if (!surface.IsValid()) return;
  void* pixels = surface.Pixels().data();
  if (surface.BitsPerPixel() != 32) {
    page.PaletteBuffer.assign(
        static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height()), 0);
    pixels = page.PaletteBuffer.data();
  }
  native::MakeOffscreenCurrent(page.Context, pixels, surface.Width(), surface.Height());
}

void DeleteGLContexts() {
  native::PageGL& page = native::Page();
  native::ReleaseOffscreen();
  native::ReleaseWindowContext();
  native::DestroyOffscreenContext(page.Context);
  page.Context = nullptr;
  page.PaletteBuffer = {};
  native::DeleteWindowContext();
}

void SwapWindowBuffers() {
  SDL_Window* window = native::CurrentWindow();
  SDL_GLContext context = native::WindowGLContext();
  if (window != nullptr && context != nullptr && SDL_GL_GetCurrentContext() == context) {
    SDL_GL_SwapWindow(window);
  }
}

}  // namespace device
}  // namespace kanvo
