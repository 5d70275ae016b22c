#include "kanvo/raster/offscreen_gl.h"

#include <GL/osmesa.h>

namespace kanvo::raster {

namespace {

OSMesaContext NewContext() {
  // The Win32 build asks for 32 depth bits; Mesa may only have 24.
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, 32, 0, 0, nullptr);
  if (context == nullptr) context = OSMesaCreateContextExt(OSMESA_BGRA, 24, 0, 0, nullptr);
  return context;
}

// OpenGL's entry points are the process's: when they resolve to libGL's
// dispatch rather than Mesa's, OSMesa's contexts never see a call. Asked of
// a context of its own, once: a context takes the size of the first buffer
// it is made current on as its viewport.
bool CallsReachOffscreen() {
  static const bool reached = [] {
    OSMesaContext probe = NewContext();
    if (probe == nullptr) return false;
    std::uint32_t pixel = 0;
    const bool made = OSMesaMakeCurrent(probe, &pixel, GL_UNSIGNED_BYTE, 1, 1) == GL_TRUE;
    const bool answered = made && glGetString(GL_VERSION) != nullptr;
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    OSMesaDestroyContext(probe);
    return answered;
  }();
  return reached;
}

OSMesaContext Mesa(OffscreenContext context) { return reinterpret_cast<OSMesaContext>(context); }

}  // namespace

OffscreenContext CreateOffscreenContext() {
  if (!CallsReachOffscreen()) return nullptr;
  return reinterpret_cast<OffscreenContext>(NewContext());
}

void DestroyOffscreenContext(OffscreenContext context) {
  if (context != nullptr) OSMesaDestroyContext(Mesa(context));
}

bool MakeOffscreenCurrent(OffscreenContext context, void* pixels, int width, int height) {
  return OSMesaMakeCurrent(Mesa(context), pixels, GL_UNSIGNED_BYTE, width, height) == GL_TRUE;
}

void ReleaseOffscreen() {
  if (OSMesaGetCurrentContext() != nullptr) OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
}

// OSMesa renders into the memory itself.
void OffscreenFinished() {}

bool OffscreenCurrent(OffscreenContext context) {
  return context != nullptr && OSMesaGetCurrentContext() == Mesa(context);
}

}  // namespace kanvo::raster
