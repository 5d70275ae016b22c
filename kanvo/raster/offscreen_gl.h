// OpenGL without a window, through Mesa's OSMesa: a context that renders
// into memory laid out as a 32-bit page is (B, G, R and a fourth byte per
// pixel, rows bottom-up), so it can render into a page's own pixels.
#pragma once

#include <cstdint>

struct osmesa_context;

namespace kanvo::raster {

using OffscreenContext = osmesa_context*;

// A context with a depth buffer; null when OSMesa cannot make one, or when
// the process's OpenGL calls do not reach OSMesa's contexts (a program must
// link OSMesa ahead of libGL).
OffscreenContext CreateOffscreenContext();

void DestroyOffscreenContext(OffscreenContext context);

// Makes the context current on this thread, rendering into width x height
// pixels of 4 bytes each. False when OSMesa refuses.
bool MakeOffscreenCurrent(OffscreenContext context, void* pixels, int width, int height);

// Leaves no OSMesa context current on this thread.
void ReleaseOffscreen();

}  // namespace kanvo::raster
