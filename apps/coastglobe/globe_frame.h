// coastglobe's drawing and key polling on the graphics window.
#pragma once

#include "apps/coastglobe/globe.h"

namespace coastglobe {

// The program's state, from one frame to the next.
extern GlobeState Globe;

// Tests the six control keys as held now and applies their steps.
void PollControlKeys(GlobeState& state);

// Draws one frame of the given state on the DrawPage and flips the pages: the
// frame is shown and the page that was on view becomes the DrawPage, cleared.
// It is DrawGlobe followed by FlipPages.
void DrawFrame(GlobeState& state);

// The picture alone, on the DrawPage: disc, coastlines, seas and rim.
void DrawGlobe(GlobeState& state);

// Shows the page just drawn and makes the page that was on view the
// DrawPage, cleared.
void FlipPages(GlobeState& state);

bool EscapeHeld();

// The whole program: opens the window, draws frames until Esc is held after
// one, closes the window; returns the exit code, 0. A window that does not
// open, or goes while frames are drawn, ends it at once with a line on
// standard error and 1.
int RunGlobe();

}  // namespace coastglobe
