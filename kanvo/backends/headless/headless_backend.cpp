// The headless window backend: a window that exists only in memory, for
// programs that draw and save pages where there is no display (batch
// pictures, servers, tests). Chosen with KANVO_BACKEND=headless.
//
// Implements: a screen of 1024 x 768; a window of exactly the client size
// asked for; input that the program injects (kanvo/headless.h), delivered as
// a real window's would be; a window OpenGL context that renders into
// memory (OSMesa), so OpenGL mode works and shows nowhere; WaitKey with
// nothing queued or injected answered by a close request, as a user
// closing the window would answer it, so no wait lasts for ever.
// Lacks: anything shown (presenting has no pixels to write), real input.
//
// It is also the template for a new backend: every function of
// raster::Backend is here in its plainest form, and the record of the
// backend's state is HeadlessData.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "kanvo/core/win32_numbers.h"
#include "kanvo/raster/backend.h"
#include "kanvo/raster/offscreen_gl.h"
#include "kanvo/src/state.h"

namespace kanvo::headless {
namespace {

constexpr int ScreenWidth = 1024, ScreenHeight = 768;

struct Injected {
  std::uint32_t Message = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
};

struct HeadlessData {
  std::mutex Mutex;
  std::condition_variable Woken;
  bool WakeUp = false;
  bool Open = false;
  int Width = 0, Height = 0;
  std::deque<Injected> Input;  // injected, not yet delivered
  // The modifiers' keys as injected; the window thread's alone.
  bool Held[256] = {};
  core::Modifiers Modifiers;

  // The window's OpenGL context and the pixels it renders into.
  raster::OffscreenContext GLContext = nullptr;
  std::vector<std::uint32_t> GLPixels;
};

// Never destroyed: the module's shut-down may close the window while the
// process exits.
HeadlessData& Data() {
  static HeadlessData* const data = new HeadlessData;
  return *data;
}

bool ReadScreen(int& width, int& height) {
  width = ScreenWidth;
  height = ScreenHeight;
  return true;
}

bool OpenWindow(const raster::WindowRequest& request, int& clientWidth, int& clientHeight) {
  HeadlessData& d = Data();
  std::lock_guard lock(d.Mutex);
  d.Open = true;
  d.Width = clientWidth = request.Width;
  d.Height = clientHeight = request.Height;
  d.Input.clear();
  for (bool& held : d.Held) held = false;
  d.Modifiers = {};
  return true;
}

void ShowWindow() {}

void CloseWindow() {
  HeadlessData& d = Data();
  std::lock_guard lock(d.Mutex);
  d.Open = false;
  d.Input.clear();
}

// A modifier key by either of its names: the pair's virtual key (which
// stands for its left key here) or one of its two keys.
struct ModifierKey {
  std::uint32_t Pair, Left, Right;
  bool core::Modifiers::*Flag;
};
constexpr ModifierKey ModifierKeys[] = {
    {core::VkShift, core::VkLeftShift, core::VkRightShift, &core::Modifiers::Shift},
    {core::VkControl, core::VkLeftControl, core::VkRightControl, &core::Modifiers::Control},
    {core::VkMenu, core::VkLeftMenu, core::VkRightMenu, &core::Modifiers::Alt},
};

// A key going down or up changes the key state, and for a modifier the
// modifiers the next key messages are read with.
void ChangeKey(std::uint32_t virtualKey, bool down) {
  HeadlessData& d = Data();
  for (const ModifierKey& m : ModifierKeys) {
    if (virtualKey != m.Pair && virtualKey != m.Left && virtualKey != m.Right) continue;
    const std::uint32_t side = virtualKey == m.Right ? m.Right : m.Left;
    d.Held[side] = down;
    d.Modifiers.*m.Flag = d.Held[m.Left] || d.Held[m.Right];
    raster::SetModifiers(d.Modifiers);
    raster::SetKeyHeld(static_cast<int>(side), down);
    return;
  }
  raster::SetKeyHeld(static_cast<int>(virtualKey), down);
}

// Hands injected input on as a window's own: key messages change the key
// state as well, a key's release only that.
void Deliver(const Injected& input) {
  if (input.Message == core::MessageKeyUp) {
    ChangeKey(static_cast<std::uint32_t>(input.WParam), false);
    return;
  }
  if (input.Message == core::MessageKeyDown)
    ChangeKey(static_cast<std::uint32_t>(input.WParam), true);
  if (input.Message >= core::MessageMouseMove && input.Message <= core::MessageMouseWheel) {
    raster::SetMouseButtons(static_cast<std::uint32_t>(input.WParam) &
                            (core::MouseFlagLeft | core::MouseFlagRight | core::MouseFlagMiddle));
  }
  raster::DeliverMessage(input.Message, input.WParam, input.LParam);
}

void WaitEvents(int timeoutMilliseconds) {
  HeadlessData& d = Data();
  std::deque<Injected> input;
  {
    std::unique_lock lock(d.Mutex);
    d.Woken.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                     [&] { return d.WakeUp || !d.Input.empty(); });
    d.WakeUp = false;
    input.swap(d.Input);
  }
  for (const Injected& i : input) Deliver(i);
}

void Wake() {
  HeadlessData& d = Data();
  {
    std::lock_guard lock(d.Mutex);
    d.WakeUp = true;
  }
  d.Woken.notify_one();
}

raster::PresentTarget BeginPresent(int, int) { return {}; }
void EndPresent() {}

bool CreateGLContext() {
  HeadlessData& d = Data();
  if (d.GLContext == nullptr) d.GLContext = raster::CreateOffscreenContext();
  if (d.GLContext == nullptr) {
    SetFailureReason("no OpenGL context in memory (OSMesa)");
    return false;
  }
  d.GLPixels.assign(static_cast<std::size_t>(d.Width) * static_cast<std::size_t>(d.Height), 0);
  return true;
}

void DeleteGLContext() {
  HeadlessData& d = Data();
  raster::DestroyOffscreenContext(d.GLContext);
  d.GLContext = nullptr;
  d.GLPixels = {};
}

void MakeGLCurrent(bool current) {
  HeadlessData& d = Data();
  if (current && d.GLContext != nullptr) {
    raster::MakeOffscreenCurrent(d.GLContext, d.GLPixels.data(), d.Width, d.Height);
  } else if (!current) {
    raster::ReleaseOffscreen();
  }
}

void SwapGLBuffers() {}

// No user can answer a wait for a key: the window is closed as a user would
// close it, unless the program has input of its own on the way.
void WaitingForKey() {
  HeadlessData& d = Data();
  {
    std::lock_guard lock(d.Mutex);
    if (!d.Input.empty()) return;
  }
  raster::RequestClose();
}

bool Inject(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  HeadlessData& d = Data();
  {
    std::lock_guard lock(d.Mutex);
    if (!d.Open) return false;
    d.Input.push_back({message, wParam, lParam});
  }
  d.Woken.notify_one();
  return true;
}

}  // namespace

extern const raster::Backend Backend = {
    "headless",      ReadScreen,    OpenWindow,    ShowWindow,    CloseWindow,
    WaitEvents,      Wake,          BeginPresent,  EndPresent,    CreateGLContext,
    DeleteGLContext, MakeGLCurrent, SwapGLBuffers, WaitingForKey, Inject,
};

}  // namespace kanvo::headless
