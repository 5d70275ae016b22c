// OpenGL without a window in the browser: a WebGL 1 context on an
// OffscreenCanvas, which only the thread that made it can use. It is drawn
// at the size it is made current at; what it draws stays in the canvas (the
// web backend reads its window context back at each swap).
#include <emscripten.h>
#include <emscripten/html5_webgl.h>
#include <webgl/webgl1.h>

#include "kanvo/raster/offscreen_gl.h"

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
  int Width = 1, Height = 1;
};

namespace {
thread_local OffscreenContext Current = nullptr;
}

OffscreenContext CreateOffscreenContext() {
  const int handle = kanvo_offscreen_webgl();
  return handle == 0 ? nullptr : new OffscreenGL{handle};
}

void DestroyOffscreenContext(OffscreenContext context) {
  if (context == nullptr) return;
  if (Current == context) ReleaseOffscreen();
  emscripten_webgl_destroy_context(context->Handle);
  delete context;
}

bool MakeOffscreenCurrent(OffscreenContext context, void*, int width, int height) {
  if (context == nullptr || width <= 0 || height <= 0) return false;
  if (emscripten_webgl_make_context_current(context->Handle) != EMSCRIPTEN_RESULT_SUCCESS) {
    return false;
  }
  Current = context;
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

bool OffscreenCurrent(OffscreenContext context) {
  return context != nullptr && Current == context &&
         emscripten_webgl_get_current_context() == context->Handle;
}

}  // namespace kanvo::raster
