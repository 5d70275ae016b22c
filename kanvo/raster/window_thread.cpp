// The raster device's window thread, over whichever backend was chosen: it
// opens the window, makes and frees the pages, runs the event loop (the
// backend waits, this thread acts on requests and presents), calls the hooks
// and keeps the key state that IsKeyDown reads.
//
// Requests reach the thread through a queue of its own and a wake-up that
// the backend promises never to send to a window: no lock is held across a
// backend call, so a window going away can never leave a requester blocked
// on a lock its own thread holds.
#include "kanvo/raster/window_thread.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "kanvo/core/geometry.h"
#include "kanvo/core/win32_numbers.h"
#include "kanvo/raster/presenter.h"
#include "kanvo/raster/raster_device.h"
#include "kanvo/src/device.h"
#include "kanvo/src/input.h"
#include "kanvo/src/state.h"

namespace kanvo::raster {
namespace {

using Clock = std::chrono::steady_clock;

// The frame of a captioned window as the Win32 build's system reports it
// (a 3-pixel dialog frame, a 19-pixel caption). The real decoration is the
// window system's, unknown before a window is mapped and absent without
// one; these values give every mode the client size and position it has
// in the Win32 build.
constexpr std::int32_t DialogFrame = 3;
constexpr std::int32_t CaptionHeight = 19;
// The smallest captioned window the same system makes: one asked for
// smaller grows to it where it was placed (a client of 106 x 2).
constexpr std::int32_t MinimumFramedWidth = 112;
constexpr std::int32_t MinimumFramedHeight = 27;

// Pages of the direct-colour mode are 32-bit whatever the display's depth:
// presenting converts them to the window's format.
constexpr std::int32_t DirectColorBits = 32;

// Without a screen its size is unknown; this size lets every mode pass the
// fit test so that opening fails where it should, at the window: status -4,
// not -3.
constexpr std::int32_t UnknownScreenSide = 32767;

// Drawing that shows at once reaches the screen at most this often.
constexpr auto FrameInterval = std::chrono::milliseconds(10);
// The event wait's longest sleep, a safety net for a wake-up a backend
// could not deliver.
constexpr int LongestWaitMilliseconds = 100;
// How long a requester waits for work the window thread does not get to:
// long enough for any real work (an OpenGL context, a window's first
// exposure), short enough that a thread that cannot answer never holds the
// program for good.
constexpr auto LongestWorkWait = std::chrono::seconds(10);

// Work handed to the window thread and waited for. Shared, so that a
// requester that stops waiting leaves the window thread nothing dangling.
struct WorkItem {
  std::function<void()> Work;
  std::mutex Mutex;
  std::condition_variable Finished;
  bool Done = false;
  bool Ran = false;
};

enum class RequestKind { Close, Work };
struct Request {
  RequestKind Kind = RequestKind::Close;
  std::shared_ptr<WorkItem> Item;
};

struct WindowThreadState {
  std::atomic<const Backend*> Chosen{nullptr};
  std::thread Thread;
  std::atomic<bool> Ended{true};

  // Requests, and whether the thread takes them: from its window's making to
  // its destruction.
  std::mutex RequestMutex;
  std::deque<Request> Requests;
  bool TakingRequests = false;
  bool Closing = false;  // the window thread's own

  // The shown page changed under drawing (Dirty) or must be shown whole at
  // once (Repaint: a flip, a palette, an exposure).
  std::atomic<bool> Dirty{false}, Repaint{false};
  Clock::time_point LastPresent{};
  // The copy of the shown page presenting converts; the window thread's own.
  core::RasterSurface Shown;

  // Input state, written by the window thread as the backend reports it.
  std::atomic<bool> Shift{false}, Control{false}, Alt{false};
  std::atomic<std::uint32_t> Buttons{0};
  std::array<std::atomic<bool>, 256> KeyHeld{};
};

// Never destroyed: the module's shut-down may close the window while the
// process exits.
WindowThreadState& State() {
  static WindowThreadState* const state = new WindowThreadState;
  return *state;
}

const Backend& Chosen() { return *State().Chosen.load(); }

// The backend KANVO_BACKEND names, or the default; null, with the reason,
// for a name no backend has.
const Backend* ChooseBackend() {
  const auto backends = Backends();
  const char* asked = std::getenv("KANVO_BACKEND");
  if (asked == nullptr || *asked == '\0') return backends.front();
  std::string known;
  for (const Backend* backend : backends) {
    if (std::string_view(asked) == backend->Name) return backend;
    known += known.empty() ? "" : ", ";
    known += backend->Name;
  }
  SetFailureReason("no backend is called \"%s\" (KANVO_BACKEND); this library has %s", asked,
                   known.c_str());
  return nullptr;
}

void CallHook(const std::atomic<HookProc>& slot, std::uint32_t message, std::uintptr_t wParam = 0,
              std::intptr_t lParam = 0) {
  // The window handle of the Win32 build; the hooks here only need it to
  // be the same for every message of one window.
  if (HookProc hook = slot.load(); hook != nullptr) hook(&State(), message, wParam, lParam);
}

// The window's place and client size from Graphics.Window's outer size and
// style, as the Win32 build gets them; outer width 0 lets the system choose,
// which for Windows is three quarters of the screen at its top-left corner.
WindowRequest MakeWindowRequest() {
  const auto& window = Graphics.Window;
  std::int32_t width = window.Width, height = window.Height;
  core::WindowPlacement place{0, 0, width, height};
  if (width == 0) {
    place = {0, 0, window.ScreenWidth * 3 / 4, window.ScreenHeight * 3 / 4};
  } else {
    place = core::PlaceWindow(window.ScreenWidth, window.ScreenHeight, width, height);
  }
  WindowRequest request;
  request.Title = window.Title;
  request.Framed = window.Style != core::PopupStyle;
  if (!request.Framed) {
    request.X = place.X;
    request.Y = place.Y;
    request.Width = place.Width;
    request.Height = place.Height;
    return request;
  }
  place.Width = std::max(place.Width, MinimumFramedWidth);
  place.Height = std::max(place.Height, MinimumFramedHeight);
  request.X = place.X + DialogFrame;
  request.Y = place.Y + DialogFrame + CaptionHeight;
  request.Width = place.Width - 2 * DialogFrame;
  request.Height = place.Height - 2 * DialogFrame - CaptionHeight;
  return request;
}

// Makes `to` a copy of the page's pixels and colours, reusing its memory.
void CopyPixels(const core::RasterSurface& page, core::RasterSurface& to) {
  if (!page.IsValid()) {
    to = core::RasterSurface();
    return;
  }
  if (to.Width() != page.Width() || to.Height() != page.Height() ||
      to.BitsPerPixel() != page.BitsPerPixel()) {
    to = core::RasterSurface(page.Width(), page.Height(), page.BitsPerPixel());
  }
  std::memcpy(to.Pixels().data(), page.Pixels().data(), page.Pixels().size());
  to.SetColorTable(page.ColorTable());
}

// Shows the shown page in the window. Under the lock the page is only
// copied, as it is (a quarter of a 32-bit window's bytes for a 256-colour
// page); the conversion into the window's pixels and their showing follow
// without it, so the program's thread draws its next frame meanwhile.
void Present() {
  WindowThreadState& s = State();
  const Backend& backend = Chosen();
  const int width = Graphics.Window.MaxX.load() + 1, height = Graphics.Window.MaxY.load() + 1;
  const PresentTarget target = backend.BeginPresent(width, height);
  {
    std::lock_guard lock(Graphics.Lock);
    s.Dirty.store(false);
    s.Repaint.store(false);
    if (target.Pixels != nullptr)
      CopyPixels(Raster().Pages[Graphics.Pages.Show.load() & 3], s.Shown);
  }
  if (target.Pixels != nullptr && s.Shown.IsValid()) {
    ConvertPage(s.Shown, target.Pixels, target.PitchBytes, target.Layout);
  }
  backend.EndPresent();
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

void Finish(WorkItem& item, bool ran) {
  std::lock_guard lock(item.Mutex);
  item.Ran = ran;
  item.Done = true;
  item.Finished.notify_one();
}

// Takes the requests queued so far and acts on them.
void HandleRequests() {
  WindowThreadState& s = State();
  std::deque<Request> taken;
  {
    std::lock_guard lock(s.RequestMutex);
    taken.swap(s.Requests);
  }
  for (Request& request : taken) {
    if (request.Kind == RequestKind::Close) {
      s.Closing = true;
    } else {
      request.Item->Work();
      Finish(*request.Item, true);
    }
  }
}

bool Post(Request request) {
  WindowThreadState& s = State();
  {
    std::lock_guard lock(s.RequestMutex);
    if (!s.TakingRequests) return false;
    s.Requests.push_back(std::move(request));
  }
  Chosen().Wake();
  return true;
}

void RunEventLoop() {
  WindowThreadState& s = State();
  const Backend& backend = Chosen();
  while (!s.Closing) {
    const int due = MillisecondsToPresent();
    backend.WaitEvents(due < 0 ? LongestWaitMilliseconds : due);
    HandleRequests();
    if (!s.Closing && MillisecondsToPresent() == 0) Present();
  }
}

void ResetInputState() {
  WindowThreadState& s = State();
  s.Shift.store(false);
  s.Control.store(false);
  s.Alt.store(false);
  s.Buttons.store(0);
  for (std::atomic<bool>& held : s.KeyHeld) held.store(false);
}

void WindowThreadMain() {
  WindowThreadState& s = State();
  const Backend& backend = Chosen();
  int width = 0, height = 0;
  const WindowRequest request = MakeWindowRequest();
  // A screen too small for the default window's three quarters leaves it
  // none; no backend is asked for such a window.
  bool opened = false;
  if (request.Width <= 0 || request.Height <= 0) {
    SetFailureReason("the window would have no client area (%d x %d)", request.Width,
                     request.Height);
  } else {
    opened = backend.OpenWindow(request, width, height);
  }
  if (!opened) {
    SetStatus(StatusNoWindow);
    s.Ended.store(true);
    return;
  }
  s.Closing = false;
  s.Dirty.store(false);
  s.Repaint.store(false);
  ResetInputState();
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
  CallHook(Graphics.Window.MouseHook, core::MessageCreate);
  CallHook(Graphics.Window.KeyHook, core::MessageCreate);
  Graphics.Window.IsOpen.store(true);

  RunEventLoop();

  CallHook(Graphics.Window.MouseHook, core::MessageDestroy);
  CallHook(Graphics.Window.KeyHook, core::MessageDestroy);
  std::deque<Request> late;
  {
    std::lock_guard lock(s.RequestMutex);
    s.TakingRequests = false;
    late.swap(s.Requests);
  }
  // Work that came too late is not done, but its sender must not wait on.
  for (Request& request : late) {
    if (request.Kind == RequestKind::Work) Finish(*request.Item, false);
  }
  backend.DeleteGLContext();
  {
    std::lock_guard lock(Graphics.Lock);
    DestroyPages();
  }
  s.Shown = core::RasterSurface();
  backend.CloseWindow();
  // The Win32 build's thread ends by reporting its message loop's result.
  SetStatus(StatusOk);
  s.Ended.store(true);
}

}  // namespace

const Backend* CurrentBackend() { return State().Chosen.load(); }

void NoteShownPageDrawn() {
  WindowThreadState& s = State();
  if (!s.Dirty.exchange(true)) Chosen().Wake();
}

bool RunOnWindowThread(const std::function<void()>& work) {
  WindowThreadState& s = State();
  if (s.Thread.get_id() == std::this_thread::get_id()) {
    work();
    return true;
  }
  auto item = std::make_shared<WorkItem>();
  item->Work = work;
  if (!Post({RequestKind::Work, item})) return false;
  std::unique_lock lock(item->Mutex);
  item->Finished.wait_for(lock, LongestWorkWait, [&] { return item->Done; });
  return item->Ran;
}

// ---- What backends report ------------------------------------------------------

void DeliverMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const bool mouse = message >= core::MessageMouseMove && message <= core::MessageMouseWheel;
  CallHook(mouse ? Graphics.Window.MouseHook : Graphics.Window.KeyHook, message, wParam, lParam);
}

void RequestClose() {
  Graphics.Window.CloseRequested.store(true);
  CallHook(Graphics.Window.KeyHook, core::MessageClose);
}

void RepaintWhole() { State().Repaint.store(true); }

void SetKeyHeld(int virtualKey, bool held) {
  if (virtualKey > 0 && virtualKey < 256) State().KeyHeld[virtualKey].store(held);
}

void ReleaseKeys() {
  for (std::atomic<bool>& held : State().KeyHeld) held.store(false);
}

void SetModifiers(const core::Modifiers& modifiers) {
  WindowThreadState& s = State();
  s.Shift.store(modifiers.Shift);
  s.Control.store(modifiers.Control);
  s.Alt.store(modifiers.Alt);
}

void SetMouseButtons(std::uint32_t flags) { State().Buttons.store(flags); }

}  // namespace kanvo::raster

namespace kanvo::device {

using raster::State;

// Nothing is asked of the display at start-up: a program that never opens a
// window needs none, and one that does may find it only later (not yet set,
// or an X server restarting after its last client left).
void InitPlatform() {
  Graphics.Window.ScreenWidth = 0;
  Graphics.Window.ScreenHeight = 0;
#ifdef __GLIBC__
  // Every window has a thread of its own, and its OpenGL contexts (Mesa's,
  // on that thread and threads of Mesa's own) allocate buffers the size of
  // the window. glibc raises its threshold for serving blocks by mmap as
  // such blocks are freed, after which they come from per-thread arenas,
  // where the next window's threads, on other arenas, cannot reuse them:
  // a process opening and closing windows grew by about a page a cycle, up
  // to a gigabyte. A fixed threshold (glibc's own starting value) gives
  // every large block back when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

core::ScreenMetrics ReadScreenMetrics(bool needDesktopBits) {
  raster::WindowThreadState& s = State();
  if (s.Chosen.load() == nullptr) s.Chosen.store(raster::ChooseBackend());
  auto& window = Graphics.Window;
  // The screen size, read at the first opening that reaches a screen.
  const raster::Backend* backend = s.Chosen.load();
  if (backend != nullptr && (window.ScreenWidth <= 0 || window.ScreenHeight <= 0)) {
    int width = 0, height = 0;
    if (backend->ReadScreen(width, height)) {
      window.ScreenWidth = width;
      window.ScreenHeight = height;
    }
  }
  core::ScreenMetrics metrics;
  const bool known = window.ScreenWidth > 0 && window.ScreenHeight > 0;
  metrics.ScreenWidth = known ? window.ScreenWidth : raster::UnknownScreenSide;
  metrics.ScreenHeight = known ? window.ScreenHeight : raster::UnknownScreenSide;
  metrics.DlgFrameX = raster::DialogFrame;
  metrics.DlgFrameY = raster::DialogFrame;
  metrics.CaptionY = raster::CaptionHeight;
  if (needDesktopBits) metrics.DesktopBits = raster::DirectColorBits;
  return metrics;
}

bool StartWindowThread() {
  raster::WindowThreadState& s = State();
  // No backend by the name asked for: the reason is set already.
  if (s.Chosen.load() == nullptr) return false;
  if (s.Thread.joinable()) s.Thread.join();
  s.Ended.store(false);
  try {
    s.Thread = std::thread(raster::WindowThreadMain);
  } catch (const std::system_error& error) {
    SetFailureReason("no thread for the window: %s", error.what());
    s.Ended.store(true);
    return false;
  }
  return true;
}

void JoinWindowThread() {
  raster::WindowThreadState& s = State();
  if (s.Thread.joinable()) s.Thread.join();
}

void AbandonWindowThread() {
  raster::WindowThreadState& s = State();
  if (s.Thread.joinable()) s.Thread.detach();
}

bool WindowThreadEnded() { return State().Ended.load(); }

// Waits until the window is on the screen with the shown page in it, so
// that what the program draws next, OpenGL in the window above all, comes
// after the first paint.
void ShowWindow() {
  raster::RunOnWindowThread([] {
    raster::Chosen().ShowWindow();
    raster::Present();
  });
}

void CloseWindow() { raster::Post({raster::RequestKind::Close, nullptr}); }

void RepaintWindow() {
  raster::WindowThreadState& s = State();
  if (!s.Repaint.exchange(true)) raster::Chosen().Wake();
}

void SleepMilliseconds(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// ---- The keyboard module's platform calls -----------------------------------

core::Modifiers ReadModifierKeys() {
  const raster::WindowThreadState& s = State();
  return core::Modifiers{s.Shift.load(), s.Control.load(), s.Alt.load()};
}

bool IsKeyHeld(int virtualKey) {
  const raster::WindowThreadState& s = State();
  const auto held = [&](std::uint32_t vk) { return s.KeyHeld[vk].load(); };
  const std::uint32_t buttons = s.Buttons.load();
  // Either key of a modifier pair holds the modifier, as GetAsyncKeyState
  // tells it.
  switch (static_cast<std::uint32_t>(virtualKey)) {
    case core::VkLeftButton: return (buttons & core::MouseFlagLeft) != 0;
    case core::VkRightButton: return (buttons & core::MouseFlagRight) != 0;
    case core::VkMiddleButton: return (buttons & core::MouseFlagMiddle) != 0;
    case core::VkShift: return held(core::VkLeftShift) || held(core::VkRightShift);
    case core::VkControl: return held(core::VkLeftControl) || held(core::VkRightControl);
    case core::VkMenu: return held(core::VkLeftMenu) || held(core::VkRightMenu);
    default:
      return virtualKey > 0 && virtualKey < 256 && held(static_cast<std::uint32_t>(virtualKey));
  }
}

bool InjectMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const raster::Backend* backend = raster::CurrentBackend();
  return backend != nullptr && backend->Inject != nullptr &&
         backend->Inject(message, wParam, lParam);
}

void WaitingForKey(bool (*keyQueued)()) {
  const raster::Backend* backend = raster::CurrentBackend();
  if (backend == nullptr || backend->WaitingForKey == nullptr || !IsGraphicsOpen()) return;
  // Asked on the window thread, which alone hands input on: a key delivered
  // since the program found its queue empty is seen here.
  raster::RunOnWindowThread([&] {
    if (!keyQueued()) backend->WaitingForKey();
  });
}

}  // namespace kanvo::device
