// What the native device's parts need of the SDL window thread. Every SDL
// video call but making an OpenGL context current and swapping its buffers
// runs on the window thread; other threads ask it through these calls.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <functional>

#include "kanvo/core/key_translate.h"

namespace kanvo::native {

// Drawing changed the shown page: the window thread presents it within a
// frame. Cheap when called again before that.
void NoteShownPageDrawn();

// The window, from its creation until the window thread ends; null
// otherwise.
SDL_Window* CurrentWindow();

// Runs the work on the window thread and waits for it; false when the
// window thread no longer takes work. The caller must not hold
// Graphics.Lock, which the window thread takes to present.
bool RunOnWindowThread(const std::function<void()>& work);

// The window's OpenGL context, made and deleted on the window thread.
SDL_GLContext WindowGLContext();
void SetWindowGLContext(SDL_GLContext context);

// The modifier keys as of the key event the window thread is handling (or
// handled last), as Windows' GetKeyState reports them to a window procedure.
core::Modifiers EventModifiers();

// Whether a virtual key (or mouse button) is down now, as far as the
// window's events tell.
bool VirtualKeyHeld(int virtualKey);

}  // namespace kanvo::native
