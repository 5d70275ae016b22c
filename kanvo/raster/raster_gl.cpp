// The OpenGL mode's two contexts: the window's, the backend's (made on the
// window thread and then let go, so that the program's thread can make it
// current), and the page's through OSMesa, rendering into the draw page. A
// 32-bit page takes OpenGL's pixels directly. A palette page cannot: OpenGL
// renders into a 32-bit buffer of the page's size that the page never takes
// up, so OpenGL output never shows on a palette page, as in the Win32 build,
// where it does not reach an indexed page either.
#include <cstdint>
#include <mutex>
#include <vector>

#include "kanvo/raster/offscreen_gl.h"
#include "kanvo/raster/raster_device.h"
#include "kanvo/raster/window_thread.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {
namespace raster {
namespace {

struct PageGL {
  OffscreenContext Context = nullptr;
  std::vector<std::uint32_t> PaletteBuffer;
};

PageGL& Page() {
  static PageGL* const page = new PageGL;
  return *page;
}

}  // namespace
}  // namespace raster

namespace device {

bool CreateGLContexts() {
  const raster::Backend* backend = raster::CurrentBackend();
  raster::PageGL& page = raster::Page();
  bool window = false;
  raster::RunOnWindowThread([&] { window = backend->CreateGLContext(); });
  if (page.Context == nullptr) page.Context = raster::CreateOffscreenContext();
  return window && page.Context != nullptr;
}

void MakeGLCurrent(bool window) {
  raster::PageGL& page = raster::Page();
  const raster::Backend* backend = raster::CurrentBackend();
  if (window) {
    raster::ReleaseOffscreen();
    backend->MakeGLCurrent(true);
    return;
  }
  backend->MakeGLCurrent(false);
  if (page.Context == nullptr) return;
  std::lock_guard lock(Graphics.Lock);
  raster::RasterDevice& d = raster::Raster();
  core::RasterSurface& surface = d.Pages[d.DrawPage];
  if (!surface.IsValid()) return;
  void* pixels = surface.Pixels().data();
  if (surface.BitsPerPixel() != 32) {
    page.PaletteBuffer.assign(
        static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height()), 0);
    pixels = page.PaletteBuffer.data();
  }
  raster::MakeOffscreenCurrent(page.Context, pixels, surface.Width(), surface.Height());
}

void DeleteGLContexts() {
  raster::PageGL& page = raster::Page();
  const raster::Backend* backend = raster::CurrentBackend();
  raster::ReleaseOffscreen();
  backend->MakeGLCurrent(false);
  raster::DestroyOffscreenContext(page.Context);
  page.Context = nullptr;
  page.PaletteBuffer = {};
  raster::RunOnWindowThread(backend->DeleteGLContext);
}

void SwapWindowBuffers() { raster::CurrentBackend()->SwapGLBuffers(); }

}  // namespace device
}  // namespace kanvo
