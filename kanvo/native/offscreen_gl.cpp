#include "kanvo/native/offscreen_gl.h"

#include <GL/osmesa.h>

namespace kanvo::native {

OffscreenContext CreateOffscreenContext() {
  // The Win32 build asks for 32 depth bits; Mesa may only have 24.
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, 32, 0, 0, nullptr);
  if (context == nullptr) context = OSMesaCreateContextExt(OSMESA_BGRA, 24, 0, 0, nullptr);
  if (context == nullptr) return nullptr;
  // OpenGL's entry points are the process's: if they resolve to libGL's
  // dispatch rather than Mesa's, this context would never see a call.
  std::uint32_t pixel = 0;
  const bool reached = MakeOffscreenCurrent(context, &pixel, 1, 1) && glGetString(GL_VERSION) != nullptr;
  ReleaseOffscreen();
  if (!reached) {
    OSMesaDestroyContext(context);
    return nullptr;
  }
  return context;
}

void DestroyOffscreenContext(OffscreenContext context) {
  if (context != nullptr) OSMesaDestroyContext(context);
}

bool MakeOffscreenCurrent(OffscreenContext context, void* pixels, int width, int height) {
  return OSMesaMakeCurrent(context, pixels, GL_UNSIGNED_BYTE, width, height) == GL_TRUE;
}

void ReleaseOffscreen() {
  if (OSMesaGetCurrentContext() != nullptr) OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
}

}  // namespace kanvo::native
