// What the raster device's parts need of the window thread, which runs the
// window of the chosen backend: its events, the presenting of the shown page
// and work that must run on it.
#pragma once

#include <functional>

#include "kanvo/raster/backend.h"

namespace kanvo::raster {

// The backend of the window, chosen at the first opening; null before.
const Backend* CurrentBackend();

// Drawing changed the shown page: the window thread presents it within a
// frame. Cheap when called again before that.
void NoteShownPageDrawn();

// Runs the work on the window thread and waits for it; false when the
// window thread no longer takes work. The caller must not hold
// Graphics.Lock, which the window thread takes to present.
bool RunOnWindowThread(const std::function<void()>& work);

}  // namespace kanvo::raster
