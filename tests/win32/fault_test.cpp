// Forced failures: OpenGL contexts that cannot be made, a default font face
// that is missing, a window thread that cannot be created, a window class
// that cannot be registered, and the close button while the program waits
// for a key. Each must end in a defined state that closes cleanly.
#include <atomic>
#include <cstring>

#include "kanvo/keyboard.h"
#include "support.h"

using namespace kanvo;

namespace {

DWORD GdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

bool ClassRegistered() {
  WNDCLASSA info{};
  return GetClassInfoA(GetModuleHandleA(nullptr), "KanvoClass", &info) != 0;
}

// After closing: no window, no thread, no class, no GDI object left over.
void CheckClosedCleanly(HWND window, DWORD gdiBefore) {
  CHECK_FALSE(IsGraphicsOpen());
  CHECK_FALSE(IsWindow(window));
  CHECK(Gdi.ThreadHandle == nullptr);
  CHECK_FALSE(ClassRegistered());
  CHECK(GdiObjects() == gdiBefore);
}

// A normal opening still works afterwards.
void CheckOpensAgain() {
  std::int16_t d = 9, m = 4;
  StartGraphics(d, m, "kanvo test");
  CHECK(LastStatus() == StatusOk);
  CHECK(IsGraphicsOpen());
  StopGraphics();
  CHECK(LastStatus() == StatusOk);
}

LRESULT CALLBACK PlainProcedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, m, wp, lp);
}

DWORD WINAPI PressCloseButton(LPVOID window) {
  Sleep(300);
  // What the close button sends; the default handling turns it into WM_CLOSE.
  PostMessageA(static_cast<HWND>(window), WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

}  // namespace

TEST_CASE("OpenGL contexts that cannot be made: -9, a working window, a clean close") {
  const DWORD gdiBefore = GdiObjects();
  TestSwitches.RefuseOpenGL = true;
  std::int16_t d = 9, m = 4;
  StartGraphics(d, m, "kanvo test");
  TestSwitches.RefuseOpenGL = false;
  CHECK(LastStatus() == StatusNoOpenGL);
  REQUIRE(IsGraphicsOpen());
  HWND window = Gdi.WindowHandle.load();
  CHECK(IsWindowVisible(window));
  CHECK_FALSE(Graphics.GL.Available);

  PlotPixel(20, 30, 0x00FF00);
  CHECK(LastStatus() == StatusOk);
  CHECK(test::PagePixel(20, 30) == RGB(0, 255, 0));
  CHECK(test::WindowPixel(20, 30) == RGB(0, 255, 0));
  SelectGLTarget(true);
  CHECK(LastStatus() == StatusNoOpenGL);

  StopGraphics();
  CHECK(LastStatus() == StatusOk);
  CheckClosedCleanly(window, gdiBefore);
  CheckOpensAgain();
}

TEST_CASE("a default font face missing: -5, yet a visible window with its state reset") {
  const DWORD gdiBefore = GdiObjects();
  // Each of the four in turn, in a palette mode, where colours divide by the
  // applied palette size.
  const char* faces[] = {"Courier New", "MS Sans Serif", "Times New Roman", "Arial"};
  for (int missing = 0; missing < 4; ++missing) {
    CAPTURE(missing);
    TestSwitches.MissingFace = faces[missing];
    std::int16_t d = 3, m = 4;
    StartGraphics(d, m, "kanvo test");
    CHECK(LastStatus() == StatusFontUnavailable);
    REQUIRE(IsGraphicsOpen());
    HWND window = Gdi.WindowHandle.load();
    CHECK(IsWindowVisible(window));
    // The others keep their own slots; the missing one's stays empty.
    for (int slot = 0; slot < 15; ++slot) {
      CAPTURE(slot);
      CHECK((Graphics.Fonts.Slots[slot].Length != 0) == (slot < 4 && slot != missing));
    }
    SelectFont(static_cast<std::uint16_t>(missing), 0, 16);
    CHECK(LastStatus() == StatusFontSlotEmpty);
    SelectFont(static_cast<std::uint16_t>((missing + 1) % 4), 0, 16);
    CHECK(LastStatus() == StatusOk);

    // The drawing state was reset and OpenGL prepared.
    CHECK(Gdi.CurrentPen != nullptr);
    CHECK(Gdi.CurrentBrush != nullptr);
    CHECK(Graphics.Palette.AppliedCount == 256);
    CHECK(Gdi.WindowGLContext != nullptr);
    PlotPixel(20, 30, NamedColor[15]);
    CHECK(LastStatus() == StatusOk);
    CHECK(test::PagePixel(20, 30) == RGB(0, 0, 252));

    StopGraphics();
    CHECK(LastStatus() == StatusOk);
    CheckClosedCleanly(window, gdiBefore);
  }
  TestSwitches.MissingFace = nullptr;
  CheckOpensAgain();
}

TEST_CASE("palette colours never divide by an applied palette size of 0") {
  test::OpenWindow window(3, 4);
  Graphics.Palette.AppliedCount = 0;  // the state a failed opening could leave
  PlotPixel(5, 5, 300);
  CHECK(LastStatus() == StatusOk);
  SetPenColor(7);
  CHECK(LastStatus() == StatusOk);
  // The mode's own 256 entries stand in for the missing count.
  CHECK(test::PageIndex(5, 5) == 300 % 256);
}

namespace {

std::atomic<bool> KeepDrawing{false};
std::atomic<int> DrawLoops{0};

// Draws whenever the window is open. The status is one for the process, so
// a call made while no window is open would write -1 into the next opening's
// handshake; the look at IsGraphicsOpen keeps calls to the open window (and
// to the moment it closes, which is what is under test).
DWORD WINAPI DrawUntilTold(LPVOID) {
  std::int16_t x = 0;
  while (KeepDrawing.load()) {
    if (IsGraphicsOpen()) {
      PlotPixel(x, 10, 0x00FF00);
      DrawLineTo(static_cast<std::int16_t>(x % 600), 400);
      FillBox(0, 0, 10, 10);
      x = static_cast<std::int16_t>((x + 1) % 640);
    }
    DrawLoops.fetch_add(1);
  }
  return 0;
}

// Returns once the drawer has begun and finished a whole loop after this call.
void AwaitDrawerLoops(int count) {
  const int start = DrawLoops.load();
  while (DrawLoops.load() < start + count) Sleep(0);
}

}  // namespace

namespace {

std::atomic<bool> LockHeld{false};
std::atomic<bool> ContextsLivedThroughHold{false};

// Stands for a drawing call under way on another thread: it holds the lock
// and uses the page's context at the end of its hold.
DWORD WINAPI HoldLockWhileDrawing(LPVOID) {
  std::lock_guard lock(Graphics.Lock);
  HDC page = Gdi.PageDC;
  LockHeld.store(true);
  Sleep(300);
  ContextsLivedThroughHold.store(GetObjectType(page) == OBJ_MEMDC);
  return 0;
}

}  // namespace

TEST_CASE("closing waits for a drawing call under way, and the lock outlives the window") {
  std::int16_t d = 9, m = 4;
  StartGraphics(d, m, "kanvo test");
  REQUIRE(IsGraphicsOpen());
  LockHeld.store(false);
  HANDLE holder = CreateThread(nullptr, 0, HoldLockWhileDrawing, nullptr, 0, nullptr);
  REQUIRE(holder != nullptr);
  while (!LockHeld.load()) Sleep(1);
  StopGraphics();
  CHECK(WaitForSingleObject(holder, 5000) == WAIT_OBJECT_0);
  CloseHandle(holder);
  CHECK(ContextsLivedThroughHold.load());
  // Another thread can still take and leave the lock with no window at all.
  CHECK(Graphics.Lock.try_lock());
  Graphics.Lock.unlock();
  CheckOpensAgain();
}

TEST_CASE("a second thread drawing while the window closes neither hangs nor crashes") {
  KeepDrawing.store(true);
  HANDLE drawer = CreateThread(nullptr, 0, DrawUntilTold, nullptr, 0, nullptr);
  REQUIRE(drawer != nullptr);
  for (int round = 0; round < 30; ++round) {
    CAPTURE(round);
    std::int16_t d = round % 2 == 0 ? 9 : 3, m = 4;
    StartGraphics(d, m, "kanvo test");
    CHECK(LastStatus() == StatusOk);
    if (!IsGraphicsOpen()) break;
    AwaitDrawerLoops(5);
    StopGraphics();  // while the drawer is in the middle of its calls
    CHECK_FALSE(IsGraphicsOpen());
    AwaitDrawerLoops(2);  // no call of the drawer is still under way
  }
  KeepDrawing.store(false);
  CHECK(WaitForSingleObject(drawer, 5000) == WAIT_OBJECT_0);
  CloseHandle(drawer);
  CheckOpensAgain();
}

TEST_CASE("the window thread cannot be created: -4 at once, nothing left open") {
  const DWORD gdiBefore = GdiObjects();
  TestSwitches.RefuseWindowThread = true;
  std::int16_t d = 9, m = 4;
  const DWORD start = GetTickCount();
  StartGraphics(d, m, "kanvo test");
  const DWORD took = GetTickCount() - start;
  TestSwitches.RefuseWindowThread = false;
  CHECK(LastStatus() == StatusNoWindow);
  CHECK(took < 1000);
  CHECK_FALSE(IsGraphicsOpen());
  CHECK(Gdi.ThreadHandle == nullptr);
  CHECK(FindWindowA("KanvoClass", nullptr) == nullptr);
  CheckClosedCleanly(nullptr, gdiBefore);
  StopGraphics();
  CHECK(LastStatus() == StatusNotOpen);
  CheckOpensAgain();
}

TEST_CASE("the window class cannot be registered: -4, the thread has ended") {
  // A class of that name already in the process makes RegisterClassA fail.
  WNDCLASSA taken{};
  taken.lpfnWndProc = PlainProcedure;
  taken.hInstance = GetModuleHandleA(nullptr);
  taken.lpszClassName = "KanvoClass";
  REQUIRE(RegisterClassA(&taken) != 0);
  std::int16_t d = 9, m = 4;
  StartGraphics(d, m, "kanvo test");
  CHECK(LastStatus() == StatusNoWindow);
  CHECK_FALSE(IsGraphicsOpen());
  CHECK(Gdi.ThreadHandle == nullptr);
  REQUIRE(UnregisterClassA("KanvoClass", GetModuleHandleA(nullptr)));
  CheckOpensAgain();
}

TEST_CASE("the close button while the program waits in WaitKey") {
  const DWORD gdiBefore = GdiObjects();
  test::OpenWindow window;
  HWND handle = window.Window();
  HANDLE presser = CreateThread(nullptr, 0, PressCloseButton, handle, 0, nullptr);
  REQUIRE(presser != nullptr);
  CHECK(WaitKey() == ExtendedPrefix);
  CHECK(WaitKey() == CloseKeyCode);
  WaitForSingleObject(presser, INFINITE);
  CloseHandle(presser);
  // The window stays until the program closes it.
  CHECK(CloseRequested());
  CHECK(IsGraphicsOpen());
  CHECK(IsWindowVisible(handle));
  CHECK_FALSE(KeyAvailable());
  StopGraphics();
  CHECK(LastStatus() == StatusOk);
  CheckClosedCleanly(handle, gdiBefore);
}
