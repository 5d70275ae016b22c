// The SDL2 window backend: a desktop window on X11 (Wayland and KMSDRM as
// SDL offers them).
//
// Implements: the screen's size; a window of the client size asked for,
// framed or not, titled in code page 1252; presenting into the window
// surface (directly when it is 32-bit XRGB of the page's size, through a
// staging surface and SDL's blit otherwise); key, character, mouse and
// wheel events as the Win32 build's window messages (sdl2_input.h); key and
// button state for IsKeyDown; the close button as a close request; an
// OpenGL context on the window.
// Lacks: windows on visuals of 8 bits or fewer (refused with a reason);
// mouse messages while the pointer is outside the window during a drag (as
// Windows without capture); on Wayland and KMSDRM, where there is no X
// connection to wait on, events are looked at every few milliseconds.
//
// Every SDL video call but making the OpenGL context current and swapping
// its buffers runs on the window thread. SDL's video subsystem is started
// once and kept for the process: each window's thread uses it in turn, and
// keeping it keeps the process's connection to the X server, which resets
// when its last client leaves and refuses connections while it does.
//
// Wake-ups never go through SDL: SDL's own (SDL_PushEvent while the thread
// waits in SDL_WaitEvent) sends an X event to the window from another
// connection, which the server may handle after the window is destroyed,
// and Xlib ends the process on the error that follows. The window thread
// waits instead with poll() on the X connection and an eventfd of its own.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "kanvo/backends/sdl2/sdl2_input.h"
#include "kanvo/core/code_page.h"
#include "kanvo/core/win32_numbers.h"
#include "kanvo/raster/backend.h"
#include "kanvo/src/state.h"

namespace kanvo::sdl2 {
namespace {

// How long showing the window waits for it to be exposed.
constexpr auto LongestExposureWait = std::chrono::milliseconds(500);
// Without a connection to wait on, events are looked at this often.
constexpr int PollingMilliseconds = 5;

// The backend's record: the process's video state and the window's.
struct Sdl2Data {
  // The process's.
  std::mutex VideoMutex;
  bool VideoStarted = false;
  std::atomic<int> WakeFd{-1};  // an eventfd, made with the video subsystem

  // The window's, from its opening to its closing.
  std::atomic<SDL_Window*> Window{nullptr};
  std::atomic<SDL_GLContext> GLContext{nullptr};
  int ConnectionFd = -1;           // the X connection's socket; -1 elsewhere
  SDL_Surface* Staging = nullptr;  // for window surfaces of another format or size
  SDL_Surface* PresentSurface = nullptr;
  bool PresentStaged = false;
  std::uint16_t Modifiers = 0;      // SDL's, as of the last key event
  std::uint16_t TextModifiers = 0;  // of the key press that text events follow
  std::uint32_t Buttons = 0;        // SDL's button mask
  std::array<std::uint8_t, SDL_NUM_SCANCODES> KeyOfScancode{};
};

// Never destroyed: the module's shut-down may close the window while the
// process exits.
Sdl2Data& Data() {
  static Sdl2Data* const data = new Sdl2Data;
  return *data;
}

// ---- Ending the process on a lost display ----------------------------------------

// What is left after a fatal X error: the reason on standard error, with the
// program's name, and exit code 1. Xlib cannot go on after either kind, and
// ending here, without the process's exit handlers, means no handler can
// wait on this thread or a lock it holds.
[[noreturn]] void EndProcess(const char* what) {
  char line[512];
  const int n = std::snprintf(line, sizeof line, "%s: %s\n", program_invocation_short_name, what);
  if (n > 0) {
    [[maybe_unused]] const auto written =
        write(STDERR_FILENO, line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line));
  }
  _exit(1);
}

int OnXError(Display* display, XErrorEvent* error) {
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  char what[256];
  std::snprintf(what, sizeof what, "the X server refused a request of the window: %s (request %d)",
                text, static_cast<int>(error->request_code));
  EndProcess(what);
}

int OnXConnectionLost(Display* display) {
  char what[256];
  std::snprintf(what, sizeof what, "lost the connection to the display %s", DisplayString(display));
  EndProcess(what);
}

// ---- The video subsystem ------------------------------------------------------------

void SetHints() {
  // A window needs a screen to show on: the drivers of a desktop or a
  // console, never SDL's offscreen or dummy ones, which would open a window
  // nobody sees (SDL_VIDEODRIVER in the environment still picks any).
  std::string drivers;
  if (std::getenv("DISPLAY") != nullptr) drivers += "x11,";
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) drivers += "wayland,";
  drivers += "KMSDRM";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // Ctrl+C in the terminal ends the program, as for a console program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window surface through the X server's shared memory, not a texture:
  // the cheapest way to show a page.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The close button only asks (CloseRequested); it quits nothing.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A window sees the mouse only while the pointer is over it.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // An ordinary window: the screensaver and the compositor carry on.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

// Why no video driver could start, in a user's words.
void NoteNoDisplay() {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SetFailureReason("no display (DISPLAY is not set)");
  } else if (const char* display = std::getenv("DISPLAY"); display != nullptr) {
    SetFailureReason("cannot open the display %s: %s", display, SDL_GetError());
  } else {
    SetFailureReason("cannot open a display: %s", SDL_GetError());
  }
}

bool StartVideo() {
  Sdl2Data& d = Data();
  std::lock_guard lock(d.VideoMutex);
  if (d.VideoStarted) return true;
  SetHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    NoteNoDisplay();
    return false;
  }
  d.VideoStarted = true;
  d.WakeFd.store(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  // After SDL's start, which installs handlers of its own that end in
  // Xlib's: those print and call exit(), whose handlers could then wait
  // for this very thread.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXConnectionLost);
  }
  return true;
}

// ---- Events ---------------------------------------------------------------------------

core::Modifiers ModifiersOf(std::uint16_t m) {
  return core::Modifiers{(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0, (m & KMOD_ALT) != 0};
}

void SetModifiers(std::uint16_t modifiers) {
  Data().Modifiers = modifiers;
  raster::SetModifiers(ModifiersOf(modifiers));
}

void Deliver(const HookMessage& m) { raster::DeliverMessage(m.Message, m.WParam, m.LParam); }

void OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: raster::RepaintWhole(); break;
    case SDL_WINDOWEVENT_CLOSE: raster::RequestClose(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys released elsewhere send no event here.
      raster::ReleaseKeys();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetModifiers(static_cast<std::uint16_t>(SDL_GetModState()));
      break;
    default: break;
  }
}

// The virtual key a press records as held, with the modifiers' left and
// right keys told apart as GetAsyncKeyState tells them.
std::uint8_t HeldKeyOf(SDL_Keycode key, std::uint8_t virtualKey) {
  switch (key) {
    case SDLK_LSHIFT: return core::VkLeftShift;
    case SDLK_RSHIFT: return core::VkRightShift;
    case SDLK_LCTRL: return core::VkLeftControl;
    case SDLK_RCTRL: return core::VkRightControl;
    case SDLK_LALT: return core::VkLeftMenu;
    case SDLK_RALT: return core::VkRightMenu;
    default: return virtualKey;
  }
}

void OnKey(const SDL_KeyboardEvent& event) {
  Sdl2Data& d = Data();
  const SDL_Keysym& k = event.keysym;
  SetModifiers(k.mod);
  const std::size_t scancode =
      static_cast<std::size_t>(k.scancode) < d.KeyOfScancode.size() ? k.scancode : 0;
  if (event.type == SDL_KEYUP) {
    raster::SetKeyHeld(d.KeyOfScancode[scancode], false);
    d.KeyOfScancode[scancode] = 0;
    return;
  }
  // A key's text comes in the same pump as its press, so it is queued now.
  SDL_Event next;
  const bool text = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                    next.type == SDL_TEXTINPUT;
  const std::uint16_t modifiers = KeypadModifiers(k.sym, k.mod, text ? next.text.text : nullptr);
  const std::uint8_t held = HeldKeyOf(k.sym, VirtualKeyOf(k.sym, modifiers));
  if (held != 0) {
    d.KeyOfScancode[scancode] = held;
    raster::SetKeyHeld(held, true);
  }
  d.TextModifiers = modifiers;
  if (const std::optional<HookMessage> down = KeyDownMessage(k.sym, modifiers)) Deliver(*down);
  if (const int c = KeyDownCharacter(k.sym, modifiers); c >= 0) {
    Deliver({core::MessageChar, static_cast<std::uintptr_t>(c), 0});
  }
}

void OnText(const SDL_TextInputEvent& event) {
  if (!TextReachesWindow(Data().TextModifiers)) return;
  std::uint8_t bytes[sizeof event.text];
  const std::size_t n = core::TextToCodePage(event.text, bytes);
  for (std::size_t i = 0; i < n; ++i) Deliver({core::MessageChar, bytes[i], 0});
}

// Windows gives a window that has not captured the mouse no mouse message
// while the pointer is elsewhere, even during a drag that left it. SDL
// reports such a drag's moves and its button's release with the position
// clamped to the window's edge, so a position on the edge is checked
// against where the pointer really is.
bool PointerOverWindow(int x, int y) {
  SDL_Window* window = Data().Window.load();
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (x > 0 && y > 0 && x < width - 1 && y < height - 1) return true;
  int left = 0, top = 0, pointerX = 0, pointerY = 0;
  SDL_GetWindowPosition(window, &left, &top);
  SDL_GetGlobalMouseState(&pointerX, &pointerY);
  return pointerX >= left && pointerX < left + width && pointerY >= top && pointerY < top + height;
}

void SetButtons(std::uint32_t buttons) {
  Data().Buttons = buttons;
  raster::SetMouseButtons(MouseKeyFlags(buttons, 0));
}

void OnMouse(const SDL_Event& event) {
  Sdl2Data& d = Data();
  const std::uint16_t modifiers = d.Modifiers;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      SetButtons(event.motion.state);
      if (!PointerOverWindow(event.motion.x, event.motion.y)) break;
      Deliver(MouseMoveMessage(event.motion.x, event.motion.y, event.motion.state, modifiers));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const std::uint32_t mask = SDL_BUTTON(event.button.button);
      const std::uint32_t buttons = down ? (d.Buttons | mask) : (d.Buttons & ~mask);
      SetButtons(buttons);
      if (!PointerOverWindow(event.button.x, event.button.y)) break;
      if (const auto m = MouseButtonMessage(event.button.button, down, event.button.x,
                                            event.button.y, buttons, modifiers)) {
        Deliver(*m);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      int left = 0, top = 0;
      SDL_GetWindowPosition(d.Window.load(), &left, &top);
      if (const auto m = MouseWheelMessage(event.wheel, left + event.wheel.mouseX,
                                           top + event.wheel.mouseY, d.Buttons, modifiers)) {
        Deliver(*m);
      }
      break;
    }
    default: break;
  }
}

void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_QUIT: raster::RequestClose(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(event.key); break;
    case SDL_TEXTINPUT: OnText(event.text); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: OnMouse(event); break;
    default: break;
  }
}

// Handles every event that has come in; false when there was none.
bool HandlePending() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) {
    Handle(event);
    any = true;
  }
  return any;
}

void DrainWakeUps() {
  std::uint64_t count = 0;
  if (const int fd = Data().WakeFd.load(); fd >= 0) {
    [[maybe_unused]] const auto read_ = read(fd, &count, sizeof count);
  }
}

// ---- The backend's functions ------------------------------------------------------

bool ReadScreen(int& width, int& height) {
  if (!StartVideo()) return false;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    SetFailureReason("the display has no screen mode: %s", SDL_GetError());
    return false;
  }
  width = mode.w;
  height = mode.h;
  return true;
}

// The depth of the window's visual: the X server's word where there is one,
// since SDL knows no pixel format for a palette-based visual.
int VisualBits(SDL_Window* window, Uint32 format) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
    return attributes.depth;
  }
  return static_cast<int>(SDL_BITSPERPIXEL(format));
}

// The window's pixels must be a format a 32-bit page converts into: on a
// palette-based visual (8 bits or fewer) SDL has no format, or an indexed
// one, and the window would show black.
bool SurfaceUsable(SDL_Window* window) {
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) < 2 ||
      SDL_ISPIXELFORMAT_INDEXED(format)) {
    SetFailureReason("the display's visual (%d bits, %s) cannot show the pages' colours",
                     VisualBits(window, format), SDL_GetPixelFormatName(format));
    return false;
  }
  if (SDL_GetWindowSurface(window) == nullptr) {
    SetFailureReason("the window has no surface to show pages in: %s", SDL_GetError());
    return false;
  }
  return true;
}

int ConnectionOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

// A window the OpenGL context can be made on; failing that, one without.
bool OpenWindow(const raster::WindowRequest& request, int& clientWidth, int& clientHeight) {
  Sdl2Data& d = Data();
  if (!StartVideo()) return false;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!request.Framed) flags |= SDL_WINDOW_BORDERLESS;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The title is the program's 8-bit text, as a Windows window's is.
  const std::string title = core::CodePageToUtf8(request.Title);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), request.X, request.Y, request.Width,
                                        request.Height, flags | SDL_WINDOW_OPENGL);
  if (window == nullptr) {
    window =
        SDL_CreateWindow(title.c_str(), request.X, request.Y, request.Width, request.Height, flags);
  }
  if (window == nullptr) {
    SetFailureReason("the window could not be made: %s", SDL_GetError());
    return false;
  }
  if (!SurfaceUsable(window)) {
    SDL_DestroyWindow(window);
    return false;
  }
  d.Window.store(window);
  d.ConnectionFd = ConnectionOf(window);
  d.Modifiers = d.TextModifiers = 0;
  d.Buttons = 0;
  d.KeyOfScancode.fill(0);
  SDL_StartTextInput();
  SDL_GetWindowSize(window, &clientWidth, &clientHeight);
  return true;
}

void ShowWindow() {
  SDL_Window* window = Data().Window.load();
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  // The exposure that mapping brings is handled here, not after; a window
  // manager may take its time, but not for ever.
  const auto end = std::chrono::steady_clock::now() + LongestExposureWait;
  SDL_Event event;
  bool exposed = false;
  while (!exposed && std::chrono::steady_clock::now() < end) {
    if (SDL_PollEvent(&event) != 1) {
      SDL_Delay(1);
      continue;
    }
    exposed = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
    Handle(event);
  }
}

void CloseWindow() {
  Sdl2Data& d = Data();
  SDL_Window* window = d.Window.exchange(nullptr);
  SDL_FreeSurface(d.Staging);
  d.Staging = nullptr;
  d.ConnectionFd = -1;
  SDL_StopTextInput();
  SDL_DestroyWindow(window);
  // Nothing of this window may reach the next one.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  DrainWakeUps();
}

void WaitEvents(int timeoutMilliseconds) {
  Sdl2Data& d = Data();
  if (HandlePending()) return;
  std::array<pollfd, 2> fds{{{d.WakeFd.load(), POLLIN, 0}, {d.ConnectionFd, POLLIN, 0}}};
  const bool connected = d.ConnectionFd >= 0;
  const int timeout =
      connected ? timeoutMilliseconds : std::min(timeoutMilliseconds, PollingMilliseconds);
  poll(fds.data(), connected ? 2 : 1, timeout);
  DrainWakeUps();
  HandlePending();
}

void Wake() {
  if (const int fd = Data().WakeFd.load(); fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(fd, &one, sizeof one);
  }
}

raster::PresentTarget BeginPresent(int width, int height) {
  Sdl2Data& d = Data();
  SDL_Surface* surface = SDL_GetWindowSurface(d.Window.load());
  d.PresentSurface = surface;
  if (surface == nullptr) return {};
  // A window of another format or size takes the page through a staging
  // surface and SDL's blit.
  d.PresentStaged = surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->w != width ||
                    surface->h != height;
  SDL_Surface* target = surface;
  if (d.PresentStaged) {
    if (d.Staging == nullptr || d.Staging->w != width || d.Staging->h != height) {
      SDL_FreeSurface(d.Staging);
      d.Staging = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
      if (d.Staging == nullptr) {
        d.PresentSurface = nullptr;
        return {};
      }
    }
    target = d.Staging;
  }
  return {static_cast<std::uint32_t*>(target->pixels), static_cast<std::size_t>(target->pitch)};
}

void EndPresent() {
  Sdl2Data& d = Data();
  if (d.PresentSurface == nullptr) return;
  if (d.PresentStaged) SDL_BlitSurface(d.Staging, nullptr, d.PresentSurface, nullptr);
  SDL_UpdateWindowSurface(d.Window.load());
  d.PresentSurface = nullptr;
}

bool CreateGLContext() {
  Sdl2Data& d = Data();
  if (d.GLContext.load() != nullptr) return true;
  SDL_Window* window = d.Window.load();
  if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
    SetFailureReason("the window has no OpenGL");
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    SetFailureReason("no OpenGL context for the window: %s", SDL_GetError());
    return false;
  }
  // Made current here by its making; the program's thread is its user.
  SDL_GL_MakeCurrent(window, nullptr);
  d.GLContext.store(context);
  return true;
}

void DeleteGLContext() {
  if (SDL_GLContext context = Data().GLContext.exchange(nullptr); context != nullptr) {
    SDL_GL_DeleteContext(context);
  }
}

void MakeGLCurrent(bool current) {
  Sdl2Data& d = Data();
  SDL_Window* window = d.Window.load();
  SDL_GLContext context = d.GLContext.load();
  if (current) {
    if (window != nullptr && context != nullptr) SDL_GL_MakeCurrent(window, context);
  } else if (SDL_GL_GetCurrentContext() != nullptr) {
    SDL_GL_MakeCurrent(window, nullptr);
  }
}

void SwapGLBuffers() {
  Sdl2Data& d = Data();
  SDL_Window* window = d.Window.load();
  SDL_GLContext context = d.GLContext.load();
  if (window != nullptr && context != nullptr && SDL_GL_GetCurrentContext() == context) {
    SDL_GL_SwapWindow(window);
  }
}

}  // namespace

extern const raster::Backend Backend = {
    "sdl2",          ReadScreen,    OpenWindow,    ShowWindow, CloseWindow,
    WaitEvents,      Wake,          BeginPresent,  EndPresent, CreateGLContext,
    DeleteGLContext, MakeGLCurrent, SwapGLBuffers, nullptr,    nullptr,
};

}  // namespace kanvo::sdl2
