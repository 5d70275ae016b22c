// Input without a user: what kanvo/headless.h injects reaches the keyboard
// and mouse modules as a real window's input does, and a wait for a key that
// no one can press ends as a closed window ends it. On a build or backend
// that takes real input only (KANVO_BACKEND unset, or not "headless"),
// injecting is refused and queues nothing.
#include <doctest/doctest.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "kanvo/graphics.h"
#include "kanvo/headless.h"
#include "kanvo/keyboard.h"
#include "kanvo/mouse.h"
#include "picture.h"

using namespace kanvo;

namespace {

// A character key's virtual key: its capital.
constexpr std::int32_t VirtualKeyA = 'A';

bool Headless() {
  const char* backend = std::getenv("KANVO_BACKEND");
  return backend != nullptr && std::string_view(backend) == "headless";
}

// Injected input arrives on the window thread; waits a bounded time for it.
template <class Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

}  // namespace

TEST_CASE("injecting needs an open window of a backend that takes it") {
  CHECK_FALSE(InjectCharacter('x'));
  CHECK_FALSE(InjectKey(VirtualKeyA, true));
  CHECK_FALSE(InjectMouse(MouseEvent{MouseMove, 0, 5, 5, 0}));
  api::Window window;
  CHECK(InjectCharacter('x') == Headless());
  CHECK(InjectKey(VirtualKeyA, true) == Headless());
  CHECK(InjectKey(VirtualKeyA, false) == Headless());
  // keys outside the virtual keys and mouse events of no kind are refused
  CHECK_FALSE(InjectKey(0, true));
  CHECK_FALSE(InjectKey(256, true));
  CHECK_FALSE(InjectMouse(MouseEvent{0, 0, 5, 5, 0}));
  CHECK_FALSE(InjectMouse(MouseEvent{MouseDown, MouseShift, 5, 5, 0}));
  if (!Headless()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CHECK_FALSE(KeyAvailable());
  }
}

TEST_CASE("injected keys and characters: the key stream and the key state") {
  if (!Headless()) return;
  api::Window window;
  REQUIRE(InjectCharacter('k'));
  REQUIRE(InjectKey(VirtualKeyUp, true));
  CHECK(WaitKey() == 'k');
  CHECK(WaitKey() == ExtendedPrefix);
  CHECK(WaitKey() == KeyUp);
  CHECK(IsKeyDown(VirtualKeyUp));
  REQUIRE(InjectKey(VirtualKeyUp, false));
  CHECK(Eventually([] { return !IsKeyDown(VirtualKeyUp); }));
  // a character key queues nothing by its press: its character does
  REQUIRE(InjectKey(VirtualKeyA, true));
  CHECK(Eventually([] { return IsKeyDown(VirtualKeyA); }));
  CHECK_FALSE(KeyAvailable());
  CHECK_FALSE(CloseRequested());
}

TEST_CASE("a wait for a key no one can press is answered by a close request") {
  if (!Headless()) return;
  api::Window window;
  CHECK(WaitKey() == 0);
  CHECK(WaitKey() == CloseKeyCode);
  CHECK(CloseRequested());
  CHECK(IsGraphicsOpen());
  // input on its way is waited for instead
  REQUIRE(InjectCharacter('z'));
  CHECK(WaitKey() == 'z');
}

TEST_CASE("injected mouse events as PollMouseEvent gives them") {
  if (!Headless()) return;
  api::Window window;
  struct Case {
    MouseEvent Injected;
    MouseEvent Polled;
  };
  const Case cases[] = {
      {{MouseMove, 0, 10, 20, 0}, {MouseMove, 0, 10, 20, 0}},
      {{MouseDown, MouseLeft, 11, 21, 0}, {MouseDown, MouseLeft, 11, 21, 0}},
      {{MouseMove, MouseLeft | MouseShift, 12, 22, 0},
       {MouseMove, MouseLeft | MouseShift, 12, 22, 0}},
      // a release names its button, which is no longer held
      {{MouseUp, MouseLeft, 13, 23, 0}, {MouseUp, 0, 13, 23, 0}},
      {{MouseDown, MouseRight | MouseControl, 14, 24, 0},
       {MouseDown, MouseRight | MouseControl, 14, 24, 0}},
      {{MouseUp, MouseMiddle, 15, 25, 0}, {MouseUp, 0, 15, 25, 0}},
      {{MouseWheel, 0, 300, 400, -WheelNotch}, {MouseWheel, 0, 300, 400, -WheelNotch}},
  };
  for (const Case& c : cases) REQUIRE(InjectMouse(c.Injected));
  for (const Case& c : cases) {
    CAPTURE(c.Injected.MouseKind);
    MouseEvent e;
    REQUIRE(Eventually([&] { return PollMouseEvent(e); }));
    CHECK(e.MouseKind == c.Polled.MouseKind);
    CHECK(e.MouseButtons == c.Polled.MouseButtons);
    CHECK(e.X == c.Polled.X);
    CHECK(e.Y == c.Polled.Y);
    CHECK(e.WheelDelta == c.Polled.WheelDelta);
  }
  CHECK(CurrentMouseX() == 300);
  CHECK(CurrentMouseY() == 400);
}

TEST_CASE("without a display: the window opens, draws, saves and works with OpenGL") {
  if (!Headless()) return;
  std::int16_t driver = DriverDirect, mode = Mode800x600;
  StartGraphics(driver, mode, "kanvo headless");
  CHECK(LastStatus() == StatusOk);
  CHECK(FailureReason() == std::string_view());
  REQUIRE(IsGraphicsOpen());
  CHECK(WindowMaxX() == 799);
  CHECK(WindowMaxY() == 599);
  SelectGLTarget(GLTargetWindow);
  CHECK(LastStatus() == StatusOk);
  SelectGLTarget(GLTargetPage);
  SetBrushStyle(BrushSolid, NamedColor[ColorRed]);
  FillBox(100, 100, 199, 149);
  const api::Picture page = api::ReadPage(0);
  CHECK(page.At(150, 120) == 0xFF0000);
  CHECK(page.At(99, 120) == 0);
  StopGraphics();
  CHECK(LastStatus() == StatusOk);
}
