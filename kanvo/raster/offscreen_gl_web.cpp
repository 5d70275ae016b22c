// OpenGL without a window in the browser: a WebGL 1 context on an
// OffscreenCanvas, which only the thread that made it can use. It is drawn
// at the size it is made current at, and read back into the memory it was
// made current on whenever OpenGL finishes or flushes (glFinish and glFlush
// of fixed_gl.cpp call OffscreenFinished), as OSMesa's pixels reach a
// page; the web backend's window context is made current on no memory and
// read back at each swap instead.
#include <emscripten.h>
#include <emscripten/html5_webgl.h>
#include <pthread.h>
#include <webgl/webgl1.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "kanvo/raster/offscreen_gl.h"
#include "kanvo/src/state.h"

// A context of the calling thread on a new OffscreenCanvas; 0 when the
// browser has none (no OffscreenCanvas in workers, or no WebGL).
EM_JS(int, kanvo_offscreen_webgl, (), {
  if (typeof OffscreenCanvas == 'undefined') return 0;
  var attributes = {
    alpha : false,
    depth : true,
    stencil : false,
    antialias : false,
    premultipliedAlpha : false,
    preserveDrawingBuffer : true,
    majorVersion : 1,
    minorVersion : 0
  };
  var context = new OffscreenCanvas(1, 1).getContext('webgl', attributes);
  return context ? GL.registerContext(context, attributes) : 0;
});

EM_JS(void, kanvo_offscreen_resize, (int handle, int width, int height), {
  var canvas = GL.getContext(handle).GLctx.canvas;
  canvas.width = width;
  canvas.height = height;
});

namespace kanvo::raster {

struct OffscreenGL {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Handle = 0;
  // The thread that made it, the only one that knows its handle.
  pthread_t Owner{};
  int Width = 1, Height = 1;
  // Where its pixels go: B, G, R and a fourth byte each, rows bottom-up.
  void* Pixels = nullptr;
};

namespace {
thread_local OffscreenContext Current = nullptr;
}

OffscreenContext CreateOffscreenContext() {
  const int handle = kanvo_offscreen_webgl();
  return handle == 0 ? nullptr : new OffscreenGL{handle, pthread_self()};
}

void DestroyOffscreenContext(OffscreenContext context) {
  if (context == nullptr) return;
  if (Current == context) ReleaseOffscreen();
  // Another thread cannot reach the context, such as the browser's main
  // thread, where the shut-down after main closes a window the program left
  // open: the context goes with its thread's worker then.
  if (pthread_equal(context->Owner, pthread_self()))
    emscripten_webgl_destroy_context(context->Handle);
  delete context;
}

bool MakeOffscreenCurrent(OffscreenContext context, void* pixels, int width, int height) {
  if (context == nullptr || width <= 0 || height <= 0) return false;
  if (emscripten_webgl_make_context_current(context->Handle) != EMSCRIPTEN_RESULT_SUCCESS) {
    return false;
  }
  Current = context;
  context->Pixels = pixels;
  // A new size is a new drawing buffer, seen whole, as a context made
  // current on a buffer for the first time sees it.
  if (width != context->Width || height != context->Height) {
    kanvo_offscreen_resize(context->Handle, width, height);
    context->Width = width;
    context->Height = height;
    emscripten_glViewport(0, 0, width, height);
  }
  return true;
}

void ReleaseOffscreen() {
  if (Current == nullptr) return;
  if (emscripten_webgl_get_current_context() == Current->Handle) {
    emscripten_webgl_make_context_current(0);
  }
  Current = nullptr;
}

void OffscreenFinished() {
  if (Current == nullptr || Current->Pixels == nullptr ||
      emscripten_webgl_get_current_context() != Current->Handle) {
    return;
  }
  const auto count =
      static_cast<std::size_t>(Current->Width) * static_cast<std::size_t>(Current->Height);
  // WebGL reads R, G, B, A with the bottom row first, the rows' order of
  // the memory.
  std::vector<std::uint32_t> read(count);
  emscripten_glReadPixels(0, 0, Current->Width, Current->Height, GL_RGBA, GL_UNSIGNED_BYTE,
                          read.data());
  std::lock_guard lock(Graphics.Lock);
  auto* to = static_cast<std::uint32_t*>(Current->Pixels);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t rgba = read[i];
    to[i] = ((rgba & 0xFF) << 16) | (rgba & 0xFF00) | ((rgba >> 16) & 0xFF);
  }
}

bool OffscreenCurrent(OffscreenContext context) {
  return context != nullptr && Current == context &&
         emscripten_webgl_get_current_context() == context->Handle;
}

}  // namespace kanvo::raster
