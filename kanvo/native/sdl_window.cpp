// The window thread on SDL2: it creates the window, runs the event loop,
// turns SDL's input events into the hooks' window messages and presents the
// shown page. SDL's video calls stay on this thread (making an OpenGL
// context current and swapping its buffers excepted, which OpenGL ties to
// the program's thread); the program's thread asks it through user events.
// SDL's video subsystem outlives the windows: each window's thread uses it
// in turn.
#include "kanvo/native/sdl_window.h"

#include <SDL2/SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "kanvo/core/geometry.h"
#include "kanvo/native/input_map.h"
#include "kanvo/native/presenter.h"
#include "kanvo/native/raster_device.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo::native {
namespace {

using Clock = std::chrono::steady_clock;

// The frame of a captioned window as the Win32 build's system reports it
// (a 3-pixel dialog frame, a 19-pixel caption). The real decoration is the
// window manager's, unknown before a window is mapped and absent without
// one; these values give every mode the client size and position it has
// in the Win32 build.
constexpr std::int32_t DialogFrame = 3;
constexpr std::int32_t CaptionHeight = 19;

// Pages of the direct-colour mode are 32-bit whatever the display's depth:
// presenting converts them to the window's format.
constexpr std::int32_t DirectColorBits = 32;

// Without a display the screen size is unknown; this size lets every mode
// pass the fit test so that opening fails where it should, at the window:
// status -4, not -3.
constexpr std::int32_t UnknownScreenSide = 32767;

// Drawing that shows at once reaches the screen at most this often.
constexpr auto FrameInterval = std::chrono::milliseconds(10);
// How long showing the window waits for it to be exposed.
constexpr auto LongestExposureWait = std::chrono::milliseconds(500);
// The event wait's longest sleep, a safety net for a lost wake-up.
constexpr int LongestWaitMilliseconds = 100;

// What the window thread is asked to do (user events' codes).
enum Request : Sint32 { Wake, Close, Work };

// Work handed to the window thread and waited for.
struct WorkItem {
  const std::function<void()>* Work = nullptr;
  std::mutex Mutex;
  std::condition_variable Finished;
  bool Done = false;
  bool Ran = false;
};

// Virtual keys of the modifier pairs' left and right keys.
constexpr std::uint8_t VkLeftShift = 0xA0, VkRightShift = 0xA1, VkLeftControl = 0xA2,
                       VkRightControl = 0xA3, VkLeftMenu = 0xA4, VkRightMenu = 0xA5;

struct WindowThreadState {
  std::thread Thread;
  std::atomic<bool> Ended{true};
  std::atomic<std::uint32_t> EventType{0};
  // Guards posting requests against the window thread's going away.
  std::mutex RequestMutex;
  bool TakingRequests = false;

  std::atomic<SDL_Window*> Window{nullptr};
  std::atomic<SDL_GLContext> GLContext{nullptr};

  // The shown page changed under drawing (Dirty) or must be shown whole at
  // once (Repaint: a flip, a palette, an exposure).
  std::atomic<bool> Dirty{false}, Repaint{false};
  Clock::time_point LastPresent{};
  SDL_Surface* Staging = nullptr;  // for windows of another format or size

  // Input state, written by the window thread.
  std::atomic<std::uint16_t> Modifiers{0};
  std::atomic<std::uint32_t> Buttons{0};
  std::array<std::atomic<bool>, 256> KeyHeld{};
  std::array<std::uint8_t, SDL_NUM_SCANCODES> KeyOfScancode{};
  std::uint16_t TextModifiers = 0;  // of the key press that text events follow
  bool Closing = false;
};

// Never destroyed: the module's shut-down may close the window while the
// process exits.
WindowThreadState& State() {
  static WindowThreadState* const state = new WindowThreadState;
  return *state;
}

bool Post(Request request, void* data = nullptr) {
  WindowThreadState& s = State();
  std::lock_guard lock(s.RequestMutex);
  if (!s.TakingRequests) return false;
  SDL_Event event{};
  event.type = s.EventType.load();
  event.user.code = request;
  event.user.data1 = data;
  return SDL_PushEvent(&event) == 1;
}

void CallHook(const std::atomic<HookProc>& slot, std::uint32_t message, std::uintptr_t wParam = 0,
              std::intptr_t lParam = 0) {
  if (HookProc hook = slot.load(); hook != nullptr) {
    hook(State().Window.load(), message, wParam, lParam);
  }
}

void KeyMessage(const HookMessage& m) {
  CallHook(Graphics.Window.KeyHook, m.Message, m.WParam, m.LParam);
}
void MouseMessage(const HookMessage& m) {
  CallHook(Graphics.Window.MouseHook, m.Message, m.WParam, m.LParam);
}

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

// The window's place and client size from Graphics.Window's outer size and
// style, as the Win32 build gets them; outer width 0 lets the system choose,
// which for Windows is three quarters of the screen at its top-left corner.
SDL_Rect ClientRectangle() {
  const auto& window = Graphics.Window;
  std::int32_t width = window.Width, height = window.Height;
  core::WindowPlacement place{0, 0, width, height};
  if (width == 0) {
    place = {0, 0, window.ScreenWidth * 3 / 4, window.ScreenHeight * 3 / 4};
  } else {
    place = core::PlaceWindow(window.ScreenWidth, window.ScreenHeight, width, height);
  }
  if (window.Style == core::PopupStyle) return {place.X, place.Y, place.Width, place.Height};
  return {place.X + DialogFrame, place.Y + DialogFrame + CaptionHeight,
          place.Width - 2 * DialogFrame, place.Height - 2 * DialogFrame - CaptionHeight};
}

// SDL's video subsystem, started once and kept to the end of the process.
// Each window has a thread of its own, one after the other, and each uses
// it in turn. Keeping it saves every opening its start, and keeps the
// process's connection to the X server: a server that loses its last
// client resets, and refuses connections while it does.
bool StartVideo() {
  static std::mutex mutex;
  static bool started = false;
  std::lock_guard lock(mutex);
  if (!started) {
    SetHints();
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  return started;
}

// The screen size into Graphics.Window, when a display can be reached.
void ReadScreenSize() {
  if (!StartVideo()) return;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    Graphics.Window.ScreenWidth = mode.w;
    Graphics.Window.ScreenHeight = mode.h;
  }
}

// A window the OpenGL context can be made on; failing that, one without.
SDL_Window* CreateWindow() {
  const SDL_Rect r = ClientRectangle();
  if (r.w <= 0 || r.h <= 0) return nullptr;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (Graphics.Window.Style == core::PopupStyle) flags |= SDL_WINDOW_BORDERLESS;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The title is the program's 8-bit text, as a Windows window's is.
  const std::string title = CodePageToUtf8(Graphics.Window.Title);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), r.x, r.y, r.w, r.h, flags | SDL_WINDOW_OPENGL);
  if (window == nullptr) window = SDL_CreateWindow(title.c_str(), r.x, r.y, r.w, r.h, flags);
  return window;
}

// Shows the shown page in the window: one conversion under the lock, then
// the upload to the X server without it.
void Present() {
  WindowThreadState& s = State();
  SDL_Window* window = s.Window.load();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  bool direct = false;
  {
    std::lock_guard lock(Graphics.Lock);
    s.Dirty.store(false);
    s.Repaint.store(false);
    const core::RasterSurface& page = Raster().Pages[Graphics.Pages.Show.load() & 3];
    if (!page.IsValid()) return;
    direct = surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->w == page.Width() &&
             surface->h == page.Height();
    // A window of another format or size takes the page through a staging
    // surface and SDL's blit.
    if (!direct &&
        (s.Staging == nullptr || s.Staging->w != page.Width() || s.Staging->h != page.Height())) {
      SDL_FreeSurface(s.Staging);
      s.Staging = SDL_CreateRGBSurfaceWithFormat(0, page.Width(), page.Height(), 32,
                                                 SDL_PIXELFORMAT_RGB888);
      if (s.Staging == nullptr) return;
    }
    SDL_Surface* target = direct ? surface : s.Staging;
    ConvertPage(page, static_cast<std::uint32_t*>(target->pixels),
                static_cast<std::size_t>(target->pitch));
  }
  if (!direct) SDL_BlitSurface(s.Staging, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window);
  s.LastPresent = Clock::now();
}

// How long the event wait may sleep before a present is due; -1 when none is.
int MillisecondsToPresent() {
  WindowThreadState& s = State();
  if (s.Repaint.load()) return 0;
  if (!s.Dirty.load()) return -1;
  const auto due = s.LastPresent + FrameInterval - Clock::now();
  return due <= Clock::duration::zero()
             ? 0
             : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due).count());
}

void RunWork(WorkItem* item) {
  (*item->Work)();
  std::lock_guard lock(item->Mutex);
  item->Ran = true;
  item->Done = true;
  item->Finished.notify_one();
}

void DropWork(WorkItem* item) {
  std::lock_guard lock(item->Mutex);
  item->Done = true;
  item->Finished.notify_one();
}

void OnRequest(const SDL_UserEvent& request) {
  WindowThreadState& s = State();
  switch (request.code) {
    case Close: s.Closing = true; break;
    case Work: RunWork(static_cast<WorkItem*>(request.data1)); break;
    default: break;  // a wake-up: the loop looks at what is due
  }
}

void RequestClose() {
  Graphics.Window.CloseRequested.store(true);
  CallHook(Graphics.Window.KeyHook, core::MessageClose);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  WindowThreadState& s = State();
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: s.Repaint.store(true); break;
    case SDL_WINDOWEVENT_CLOSE: RequestClose(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys released elsewhere send no event here.
      for (std::atomic<bool>& held : s.KeyHeld) held.store(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      s.Modifiers.store(static_cast<std::uint16_t>(SDL_GetModState()));
      break;
    default: break;
  }
}

// The virtual key a press records as held, with the modifiers' left and
// right keys told apart as GetAsyncKeyState tells them.
std::uint8_t HeldKeyOf(SDL_Keycode key, std::uint8_t virtualKey) {
  switch (key) {
    case SDLK_LSHIFT: return VkLeftShift;
    case SDLK_RSHIFT: return VkRightShift;
    case SDLK_LCTRL: return VkLeftControl;
    case SDLK_RCTRL: return VkRightControl;
    case SDLK_LALT: return VkLeftMenu;
    case SDLK_RALT: return VkRightMenu;
    default: return virtualKey;
  }
}

void OnKey(const SDL_KeyboardEvent& event) {
  WindowThreadState& s = State();
  const SDL_Keysym& k = event.keysym;
  s.Modifiers.store(k.mod);
  const std::size_t scancode =
      static_cast<std::size_t>(k.scancode) < s.KeyOfScancode.size() ? k.scancode : 0;
  if (event.type == SDL_KEYUP) {
    s.KeyHeld[s.KeyOfScancode[scancode]].store(false);
    s.KeyOfScancode[scancode] = 0;
    return;
  }
  // A key's text comes in the same pump as its press, so it is queued now.
  SDL_Event next;
  const bool text = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                    next.type == SDL_TEXTINPUT;
  const std::uint16_t modifiers = KeypadModifiers(k.sym, k.mod, text ? next.text.text : nullptr);
  const std::uint8_t held = HeldKeyOf(k.sym, VirtualKeyOf(k.sym, modifiers));
  if (held != 0) {
    s.KeyOfScancode[scancode] = held;
    s.KeyHeld[held].store(true);
  }
  s.TextModifiers = modifiers;
  if (const std::optional<HookMessage> down = KeyDownMessage(k.sym, modifiers)) KeyMessage(*down);
  if (const int c = KeyDownCharacter(k.sym, modifiers); c >= 0) {
    KeyMessage({core::MessageChar, static_cast<std::uintptr_t>(c), 0});
  }
}

void OnText(const SDL_TextInputEvent& event) {
  if (!TextReachesWindow(State().TextModifiers)) return;
  std::uint8_t bytes[sizeof event.text];
  const std::size_t n = TextToCodePage(event.text, bytes);
  for (std::size_t i = 0; i < n; ++i) KeyMessage({core::MessageChar, bytes[i], 0});
}

// Windows gives a window that has not captured the mouse no mouse message
// while the pointer is elsewhere, even during a drag that left it. SDL
// reports such a drag's moves and its button's release with the position
// clamped to the window's edge, so a position on the edge is checked
// against where the pointer really is.
bool PointerOverWindow(int x, int y) {
  SDL_Window* window = State().Window.load();
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (x > 0 && y > 0 && x < width - 1 && y < height - 1) return true;
  int left = 0, top = 0, pointerX = 0, pointerY = 0;
  SDL_GetWindowPosition(window, &left, &top);
  SDL_GetGlobalMouseState(&pointerX, &pointerY);
  return pointerX >= left && pointerX < left + width && pointerY >= top && pointerY < top + height;
}

void OnMouse(const SDL_Event& event) {
  WindowThreadState& s = State();
  const std::uint16_t modifiers = s.Modifiers.load();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      s.Buttons.store(event.motion.state);
      if (!PointerOverWindow(event.motion.x, event.motion.y)) break;
      MouseMessage(MouseMoveMessage(event.motion.x, event.motion.y, event.motion.state, modifiers));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const std::uint32_t mask = SDL_BUTTON(event.button.button);
      const std::uint32_t buttons = down ? (s.Buttons.load() | mask) : (s.Buttons.load() & ~mask);
      s.Buttons.store(buttons);
      if (!PointerOverWindow(event.button.x, event.button.y)) break;
      if (const auto m = MouseButtonMessage(event.button.button, down, event.button.x,
                                            event.button.y, buttons, modifiers)) {
        MouseMessage(*m);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      int left = 0, top = 0;
      SDL_GetWindowPosition(s.Window.load(), &left, &top);
      if (const auto m = MouseWheelMessage(event.wheel, left + event.wheel.mouseX,
                                           top + event.wheel.mouseY, s.Buttons.load(), modifiers)) {
        MouseMessage(*m);
      }
      break;
    }
    default: break;
  }
}

void Handle(const SDL_Event& event) {
  WindowThreadState& s = State();
  if (event.type == s.EventType.load()) {
    OnRequest(event.user);
    return;
  }
  switch (event.type) {
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_QUIT: RequestClose(); break;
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

void RunEventLoop() {
  WindowThreadState& s = State();
  while (!s.Closing) {
    const int due = MillisecondsToPresent();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, due < 0 ? LongestWaitMilliseconds : due) == 1) {
      Handle(event);
      while (!s.Closing && SDL_PollEvent(&event) == 1) Handle(event);
    }
    if (!s.Closing && MillisecondsToPresent() == 0) Present();
  }
}

void EndThread() { State().Ended.store(true); }

void WindowThreadMain() {
  WindowThreadState& s = State();
  if (!StartVideo()) {
    SetStatus(StatusNoWindow);
    EndThread();
    return;
  }
  static const std::uint32_t eventType = SDL_RegisterEvents(1);
  s.EventType.store(eventType);
  SDL_Window* window = eventType != static_cast<std::uint32_t>(-1) ? CreateWindow() : nullptr;
  if (window == nullptr) {
    SetStatus(StatusNoWindow);
    EndThread();
    return;
  }
  s.Window.store(window);
  s.Closing = false;
  s.Dirty.store(false);
  s.Repaint.store(false);
  s.Buttons.store(0);
  s.Modifiers.store(0);
  s.TextModifiers = 0;
  for (std::atomic<bool>& held : s.KeyHeld) held.store(false);
  s.KeyOfScancode.fill(0);

  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  Graphics.Window.MaxX.store(width - 1);
  Graphics.Window.MaxY.store(height - 1);
  {
    std::lock_guard lock(Graphics.Lock);
    CreatePages(width, height);
  }
  {
    std::lock_guard lock(s.RequestMutex);
    s.TakingRequests = true;
  }
  SDL_StartTextInput();
  CallHook(Graphics.Window.MouseHook, core::MessageCreate);
  CallHook(Graphics.Window.KeyHook, core::MessageCreate);
  Graphics.Window.IsOpen.store(true);

  RunEventLoop();

  CallHook(Graphics.Window.MouseHook, core::MessageDestroy);
  CallHook(Graphics.Window.KeyHook, core::MessageDestroy);
  {
    std::lock_guard lock(s.RequestMutex);
    s.TakingRequests = false;
  }
  // Work that came too late is not done, but its sender must not wait on.
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) {
    if (event.type == eventType && event.user.code == Work) {
      DropWork(static_cast<WorkItem*>(event.user.data1));
    }
  }
  if (SDL_GLContext context = s.GLContext.exchange(nullptr); context != nullptr) {
    SDL_GL_DeleteContext(context);
  }
  {
    std::lock_guard lock(Graphics.Lock);
    DestroyPages();
  }
  SDL_FreeSurface(s.Staging);
  s.Staging = nullptr;
  s.Window.store(nullptr);
  SDL_StopTextInput();
  SDL_DestroyWindow(window);
  // Nothing of this window may reach the next one.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The Win32 build's thread ends by reporting its message loop's result.
  SetStatus(StatusOk);
  EndThread();
}

}  // namespace

void NoteShownPageDrawn() {
  if (!State().Dirty.exchange(true)) Post(Wake);
}

SDL_Window* CurrentWindow() { return State().Window.load(); }

bool RunOnWindowThread(const std::function<void()>& work) {
  WindowThreadState& s = State();
  if (s.Thread.get_id() == std::this_thread::get_id()) {
    work();
    return true;
  }
  WorkItem item;
  item.Work = &work;
  if (!Post(Work, &item)) return false;
  std::unique_lock lock(item.Mutex);
  item.Finished.wait(lock, [&] { return item.Done; });
  return item.Ran;
}

SDL_GLContext WindowGLContext() { return State().GLContext.load(); }
void SetWindowGLContext(SDL_GLContext context) { State().GLContext.store(context); }

core::Modifiers EventModifiers() {
  const std::uint16_t m = State().Modifiers.load();
  return core::Modifiers{(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0, (m & KMOD_ALT) != 0};
}

bool VirtualKeyHeld(int virtualKey) {
  WindowThreadState& s = State();
  const auto held = [&](int vk) { return s.KeyHeld[static_cast<std::size_t>(vk)].load(); };
  const std::uint32_t buttons = s.Buttons.load();
  switch (virtualKey) {
    case 0x01: return (buttons & SDL_BUTTON_LMASK) != 0;  // VK_LBUTTON
    case 0x02: return (buttons & SDL_BUTTON_RMASK) != 0;  // VK_RBUTTON
    case 0x04: return (buttons & SDL_BUTTON_MMASK) != 0;  // VK_MBUTTON
    case core::VkShift: return held(VkLeftShift) || held(VkRightShift);
    case core::VkControl: return held(VkLeftControl) || held(VkRightControl);
    case core::VkMenu: return held(VkLeftMenu) || held(VkRightMenu);
    default: return virtualKey > 0 && virtualKey < 256 && held(virtualKey);
  }
}

}  // namespace kanvo::native

namespace kanvo::device {

using native::State;

// Nothing is asked of the display at start-up: a program that never opens a
// window needs none, and one that does may find it only later (not yet set,
// or an X server restarting after its last client left).
void InitPlatform() {
  Graphics.Window.ScreenWidth = 0;
  Graphics.Window.ScreenHeight = 0;
}

core::ScreenMetrics ReadScreenMetrics(bool needDesktopBits) {
  core::ScreenMetrics metrics;
  const auto& window = Graphics.Window;
  // The screen size, read at the first opening that reaches a display.
  if (window.ScreenWidth <= 0 || window.ScreenHeight <= 0) native::ReadScreenSize();
  const bool known = window.ScreenWidth > 0 && window.ScreenHeight > 0;
  metrics.ScreenWidth = known ? window.ScreenWidth : native::UnknownScreenSide;
  metrics.ScreenHeight = known ? window.ScreenHeight : native::UnknownScreenSide;
  metrics.DlgFrameX = native::DialogFrame;
  metrics.DlgFrameY = native::DialogFrame;
  metrics.CaptionY = native::CaptionHeight;
  if (needDesktopBits) metrics.DesktopBits = native::DirectColorBits;
  return metrics;
}

bool StartWindowThread() {
  if (Graphics.TestSeams.RefuseWindowThread) return false;
  auto& s = State();
  if (s.Thread.joinable()) s.Thread.join();
  s.Ended.store(false);
  try {
    s.Thread = std::thread(native::WindowThreadMain);
  } catch (const std::system_error&) {
    s.Ended.store(true);
    return false;
  }
  return true;
}

void JoinWindowThread() {
  auto& s = State();
  if (s.Thread.joinable()) s.Thread.join();
}

bool WindowThreadEnded() { return State().Ended.load(); }

// Waits until the window is on the screen with the shown page in it, so
// that what the program draws next, OpenGL in the window above all, comes
// after the first paint.
void ShowWindow() {
  native::RunOnWindowThread([] {
    SDL_Window* window = native::CurrentWindow();
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    // The exposure that mapping brings is handled here, not after; a window
    // manager may take its time, but not for ever.
    const auto end = std::chrono::steady_clock::now() + native::LongestExposureWait;
    SDL_Event event;
    bool exposed = false;
    while (!exposed && std::chrono::steady_clock::now() < end) {
      if (SDL_WaitEventTimeout(&event, 10) != 1) continue;
      exposed = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
      native::Handle(event);
    }
    native::Present();
  });
}

void CloseWindow() { native::Post(native::Close); }

void RepaintWindow() {
  if (!State().Repaint.exchange(true)) native::Post(native::Wake);
}

void SleepMilliseconds(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kanvo::device
