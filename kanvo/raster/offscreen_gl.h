// OpenGL without a window. Natively through Mesa's OSMesa
// (offscreen_gl.cpp): a context that renders into memory laid out as a
// 32-bit page is (B, G, R and a fourth byte per pixel, rows bottom-up), so
// it can render into a page's own pixels. In the browser through WebGL
// (offscreen_gl_web.cpp): a context on an OffscreenCanvas of the thread
// that makes it, of the size it is made current at, whose pixels are read
// back into the memory given each time OpenGL finishes or flushes
// (OffscreenFinished), as they would reach it through OSMesa.
#pragma once

#include <cstdint>

namespace kanvo::raster {

// An OSMesa context natively, a WebGL one in the browser.
struct OffscreenGL;
using OffscreenContext = OffscreenGL*;

// A context with a depth buffer; null when OSMesa cannot make one, or when
// the process's OpenGL calls do not reach OSMesa's contexts (a program must
// link OSMesa ahead of libGL).
OffscreenContext CreateOffscreenContext();

void DestroyOffscreenContext(OffscreenContext context);

// Makes the context current on this thread, rendering into width x height
// pixels of 4 bytes each. False when OSMesa refuses.
bool MakeOffscreenCurrent(OffscreenContext context, void* pixels, int width, int height);

// Leaves no offscreen context current on this thread.
void ReleaseOffscreen();

// Whether the context is the one current on this thread.
bool OffscreenCurrent(OffscreenContext context);

// glFinish or glFlush has been called on this thread: a context that does
// not render into its memory itself copies its pixels there now.
void OffscreenFinished();

}  // namespace kanvo::raster
