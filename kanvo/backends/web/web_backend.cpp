// The web window backend: the window is a <canvas> on the page, in a browser
// that runs the program as WebAssembly. Chosen by default in the web build.
//
// Threads. The program's main runs on a worker of its own (Emscripten's
// PROXY_TO_PTHREAD) and the window thread on another, so that both may
// block as they do natively; the browser's main thread runs only the page:
// its event listeners queue input into a ring in shared memory and wake
// the window thread through a futex (Signal), and each animation frame it
// shows the latest frame the window thread (or the OpenGL swap) left in a
// buffer of R, G, B, A bytes. The page's side is kanvo_web.js.
//
// Implements: a window of exactly the client size asked for, on the page's
// canvas, titled as the document; the screen is the browser's screen;
// keyboard and mouse as the same window messages, key bytes and mouse
// events as the other builds (web_input.h); presenting at most once an
// animation frame; a window OpenGL context on WebGL 1 that draws into an
// OffscreenCanvas of the program's thread and is read back into the frame
// at each swap.
// Lacks: the window's place on the screen, its frame and caption (the page
// has none: the canvas is the client area), a close request from the user
// (closing the browser's tab ends the page with the program), the system
// keys the browser keeps (Alt+F4, Ctrl+W and the like never reach a page),
// key repeats at Windows' rate (the browser's own), injected input.
#include <emscripten.h>
#include <emscripten/threading.h>
#include <webgl/webgl1.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kanvo/backends/web/web_input.h"
#include "kanvo/core/code_page.h"
#include "kanvo/core/win32_numbers.h"
#include "kanvo/raster/backend.h"
#include "kanvo/raster/offscreen_gl.h"
#include "kanvo/src/state.h"

extern "C" {
// kanvo_web.js; each runs on the browser's main thread.
int kanvo_web_screen(int* width, int* height);
int kanvo_web_open(void* shared, int width, int height, const char* title, const char* codes);
void kanvo_web_show();
void kanvo_web_close();
}

namespace kanvo::web {
namespace {

// The event kinds of the ring, as kanvo_web.js numbers them.
enum EventKind : std::int32_t {
  KeyDown = 1,
  KeyUp = 2,
  MouseMove = 3,
  MouseDown = 4,
  MouseUp = 5,
  Wheel = 6,
  FocusLost = 7,
};

// The frame buffer's states, as kanvo_web.js names them.
enum FrameHandOff : std::int32_t {
  FrameFree = 0,
  FrameWriting = 1,
  FrameReady = 2,
  FrameShowing = 3
};

constexpr int RingCapacity = 512;

struct Event {
  std::int32_t Kind, Code, Character, Modifiers, X, Y, Buttons, Extra;
};

// The block both sides of the backend share, word for word as
// kanvo_web.js reads it.
struct WebShared {
  std::atomic<std::int32_t> Signal{0};
  std::atomic<std::int32_t> Head{0};
  std::atomic<std::int32_t> Tail{0};
  std::atomic<std::int32_t> FrameState{FrameFree};
  std::int32_t FrameWidth = 0, FrameHeight = 0;
  std::int32_t FramePixels = 0;
  std::int32_t Capacity = RingCapacity;
  Event Ring[RingCapacity];
};
static_assert(sizeof(std::atomic<std::int32_t>) == 4 && sizeof(Event) == 32);
static_assert(offsetof(WebShared, Ring) == 32, "kanvo_web.js reads the ring at word 8");

// How long a writer of the frame waits for the page to finish showing the
// last one before it gives this frame up: a page that stopped drawing
// (a hidden tab) must not hold the program.
constexpr int LongestFrameWaitMilliseconds = 100;

struct WebData {
  WebShared* Shared = new WebShared;  // never freed: the page may read it late
  std::atomic<bool> Open{false};
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Frame;  // R, G, B, A bytes per pixel
  std::string Codes;                 // the key codes, as the page numbers them

  // The window thread's own input state.
  std::vector<std::uint8_t> HeldOfCode;  // the key each code's press holds
  std::uint32_t Buttons = 0;
  // The window thread holds the frame between BeginPresent and EndPresent.
  bool Presenting = false;

  // The window's OpenGL context: wanted from its making on the window thread
  // to its deleting; each making starts a new generation, which the program's
  // thread's WebGL context must match.
  std::atomic<bool> GLWanted{false};
  std::atomic<int> GLGeneration{0};
};

// Never destroyed: the module's shut-down may close the window while the
// process exits.
WebData& Data() {
  static WebData* const data = new WebData;
  return *data;
}

// ---- The frame shared with the page ----------------------------------------------

// Takes the frame for writing: false when the page held it too long.
bool AcquireFrame() {
  std::atomic<std::int32_t>& state = Data().Shared->FrameState;
  for (int waited = 0; waited <= LongestFrameWaitMilliseconds; ++waited) {
    std::int32_t seen = state.load();
    if ((seen == FrameFree || seen == FrameReady) &&
        state.compare_exchange_strong(seen, FrameWriting)) {
      return true;
    }
    emscripten_futex_wait(&state, static_cast<std::uint32_t>(seen), 1);
  }
  return false;
}

// Hands the frame written to the page.
void ReleaseFrame() { Data().Shared->FrameState.store(FrameReady); }

// ---- Input -----------------------------------------------------------------------

core::Modifiers ModifiersOf(std::uint32_t bits) {
  return {(bits & ModShift) != 0, (bits & ModControl) != 0, (bits & ModAlt) != 0};
}

void Deliver(const HookMessage& m) { raster::DeliverMessage(m.Message, m.WParam, m.LParam); }

void OnKey(const Event& e) {
  WebData& d = Data();
  raster::SetModifiers(ModifiersOf(static_cast<std::uint32_t>(e.Modifiers)));
  const auto code = static_cast<std::size_t>(e.Code);
  if (code >= d.HeldOfCode.size()) return;
  if (e.Kind == KeyUp) {
    if (d.HeldOfCode[code] != 0) raster::SetKeyHeld(d.HeldOfCode[code], false);
    d.HeldOfCode[code] = 0;
    return;
  }
  const KeyResult key = TranslateKeyDown(
      {e.Code, static_cast<char32_t>(e.Character), static_cast<std::uint32_t>(e.Modifiers)});
  if (key.HeldKey != 0) {
    d.HeldOfCode[code] = key.HeldKey;
    raster::SetKeyHeld(key.HeldKey, true);
  }
  if (key.Down) Deliver(*key.Down);
  if (key.Character >= 0) {
    Deliver({core::MessageChar, static_cast<std::uintptr_t>(key.Character), 0});
  }
}

void OnMouse(const Event& e) {
  WebData& d = Data();
  const auto modifiers = static_cast<std::uint32_t>(e.Modifiers);
  raster::SetModifiers(ModifiersOf(modifiers));
  d.Buttons = static_cast<std::uint32_t>(e.Buttons);
  raster::SetMouseButtons(MouseKeyFlags(d.Buttons, 0));
  const bool overWindow = e.Extra != 0;
  if (!overWindow) return;
  if (e.Kind == MouseMove) {
    Deliver(MouseMoveMessage(e.X, e.Y, d.Buttons, modifiers));
  } else if (const auto m = MouseButtonMessage(e.Character, e.Kind == MouseDown, e.X, e.Y,
                                               d.Buttons, modifiers)) {
    Deliver(*m);
  }
}

void OnWheel(const Event& e) {
  const auto modifiers = static_cast<std::uint32_t>(e.Modifiers);
  if (const auto m = MouseWheelMessage(e.Extra / 100.0, static_cast<WheelUnit>(e.Character), e.X,
                                       e.Y, static_cast<std::uint32_t>(e.Buttons), modifiers)) {
    Deliver(*m);
  }
}

void Handle(const Event& e) {
  switch (e.Kind) {
    case KeyDown:
    case KeyUp: OnKey(e); break;
    case MouseMove:
    case MouseDown:
    case MouseUp: OnMouse(e); break;
    case Wheel: OnWheel(e); break;
    case FocusLost: {
      // Keys released elsewhere send no event here.
      WebData& d = Data();
      std::fill(d.HeldOfCode.begin(), d.HeldOfCode.end(), 0);
      raster::ReleaseKeys();
      break;
    }
    default: break;
  }
}

// ---- The backend's functions ------------------------------------------------------

bool ReadScreen(int& width, int& height) {
  if (kanvo_web_screen(&width, &height) == 0) {
    SetFailureReason("no page to show a window on (no document, or no canvas \"kanvo-window\")");
    return false;
  }
  return true;
}

bool OpenWindow(const raster::WindowRequest& request, int& clientWidth, int& clientHeight) {
  WebData& d = Data();
  if (d.Codes.empty()) {
    for (const std::string_view code : KeyCodes()) {
      d.Codes += d.Codes.empty() ? "" : " ";
      d.Codes += code;
    }
  }
  d.HeldOfCode.assign(KeyCodes().size() + 1, 0);
  d.Buttons = 0;
  d.Width = clientWidth = request.Width;
  d.Height = clientHeight = request.Height;
  d.Frame.assign(static_cast<std::size_t>(d.Width) * static_cast<std::size_t>(d.Height),
                 0xFF000000u);
  WebShared& s = *d.Shared;
  s.Head.store(0);
  s.Tail.store(0);
  s.FrameState.store(FrameFree);
  s.FrameWidth = d.Width;
  s.FrameHeight = d.Height;
  s.FramePixels = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(d.Frame.data()));
  const std::string title = core::CodePageToUtf8(request.Title);
  if (kanvo_web_open(&s, d.Width, d.Height, title.c_str(), d.Codes.c_str()) == 0) {
    SetFailureReason("the page has no canvas \"kanvo-window\" with a 2D context");
    return false;
  }
  d.Open.store(true);
  return true;
}

void ShowWindow() { kanvo_web_show(); }

void CloseWindow() {
  Data().Open.store(false);
  kanvo_web_close();
}

void WaitEvents(int timeoutMilliseconds) {
  WebShared& s = *Data().Shared;
  const std::int32_t seen = s.Signal.load();
  if (s.Head.load() == s.Tail.load()) {
    emscripten_futex_wait(&s.Signal, static_cast<std::uint32_t>(seen), timeoutMilliseconds);
  }
  std::int32_t tail = s.Tail.load();
  const std::int32_t head = s.Head.load();
  for (; tail != head; ++tail) {
    Handle(s.Ring[static_cast<std::uint32_t>(tail) % RingCapacity]);
    s.Tail.store(tail + 1);
  }
}

void Wake() {
  WebShared& s = *Data().Shared;
  s.Signal.fetch_add(1);
  emscripten_futex_wake(&s.Signal, 1);
}

raster::PresentTarget BeginPresent(int width, int height) {
  WebData& d = Data();
  d.Presenting = d.Open.load() && width == d.Width && height == d.Height && AcquireFrame();
  if (!d.Presenting) return {};
  return {d.Frame.data(), static_cast<std::size_t>(d.Width) * 4, raster::PixelLayout::Rgba8};
}

void EndPresent() {
  WebData& d = Data();
  if (d.Presenting) ReleaseFrame();
  d.Presenting = false;
}

// ---- OpenGL ----------------------------------------------------------------------------

// The program's thread's WebGL context for the window, and the generation
// of the window's context it was made for.
thread_local raster::OffscreenContext WindowContext = nullptr;
thread_local int WindowGeneration = -1;
// The swap's read-back, bottom row first.
thread_local std::vector<std::uint32_t> ReadBack;

bool CreateGLContext() {
  WebData& d = Data();
  // Made for real where it is used: a WebGL context belongs to one thread.
  const raster::OffscreenContext probe = raster::CreateOffscreenContext();
  if (probe == nullptr) {
    SetFailureReason("the browser has no WebGL on an OffscreenCanvas in a worker");
    return false;
  }
  raster::DestroyOffscreenContext(probe);
  d.GLGeneration.fetch_add(1);
  d.GLWanted.store(true);
  return true;
}

void DeleteGLContext() {
  WebData& d = Data();
  d.GLWanted.store(false);
  d.GLGeneration.fetch_add(1);
}

void MakeGLCurrent(bool current) {
  WebData& d = Data();
  if (!current || !d.GLWanted.load()) {
    raster::ReleaseOffscreen();
    return;
  }
  if (WindowContext == nullptr || WindowGeneration != d.GLGeneration.load()) {
    raster::DestroyOffscreenContext(WindowContext);
    WindowContext = raster::CreateOffscreenContext();
    WindowGeneration = d.GLGeneration.load();
  }
  if (WindowContext != nullptr) {
    raster::MakeOffscreenCurrent(WindowContext, nullptr, d.Width, d.Height);
  }
}

// The frame OpenGL drew, read back and handed to the page as a presented
// page is.
void SwapGLBuffers() {
  WebData& d = Data();
  if (WindowContext == nullptr || !raster::OffscreenCurrent(WindowContext)) return;
  const auto width = static_cast<std::size_t>(d.Width), height = static_cast<std::size_t>(d.Height);
  ReadBack.resize(width * height);
  emscripten_glReadPixels(0, 0, d.Width, d.Height, GL_RGBA, GL_UNSIGNED_BYTE, ReadBack.data());
  if (!d.Open.load() || !AcquireFrame()) return;
  for (std::size_t y = 0; y < height; ++y) {
    std::uint32_t* row = d.Frame.data() + y * width;
    std::memcpy(row, ReadBack.data() + (height - 1 - y) * width, width * 4);
    for (std::size_t x = 0; x < width; ++x) row[x] |= 0xFF000000u;
  }
  ReleaseFrame();
}

}  // namespace

extern const raster::Backend Backend = {
    "web",           ReadScreen,    OpenWindow,    ShowWindow, CloseWindow,
    WaitEvents,      Wake,          BeginPresent,  EndPresent, CreateGLContext,
    DeleteGLContext, MakeGLCurrent, SwapGLBuffers, nullptr,    nullptr,
};

}  // namespace kanvo::web
