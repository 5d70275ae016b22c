// The Win32 window thread: the window class, the window, its message loop and
// window procedure, the four pages, and the platform's half of opening and
// closing.
#include <cstring>
#include <mutex>

#include "kanvo/src/device.h"
#include "kanvo/src/state.h"
#include "kanvo/win32/gdi_device.h"

namespace kanvo {
namespace {

constexpr char ClassName[] = "KanvoClass";

// Read once when the process starts: the module handle and how the process
// was asked to show its first window.
HINSTANCE ModuleHandle = nullptr;
int StartupShowCommand = SW_SHOWNORMAL;

// Keeps the system's words for why a call failed as the opening's reason.
void NoteSystemError(const char* what) {
  const DWORD error = GetLastError();
  if (error == ERROR_SUCCESS) {
    // Wine without a display fails to create a window this way.
    SetFailureReason("%s, and the system gave no reason", what);
    return;
  }
  char text[200] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof text, nullptr);
  // The system's text ends its sentence with a line break.
  for (char* end = text + std::strlen(text); end > text && (end[-1] == '\n' || end[-1] == '\r');) {
    *--end = '\0';
  }
  SetFailureReason("%s: %s (error %lu)", what, text, static_cast<unsigned long>(error));
}

// Calls a hook slot if it is filled; 0 otherwise.
LRESULT CallHook(const std::atomic<HookProc>& slot, HWND window, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  HookProc hook = slot.load();
  if (hook == nullptr) return 0;
  return hook(window, message, wParam, lParam);
}

constexpr UINT_PTR SurfaceFlushTimer = 1;
constexpr UINT SurfaceFlushMilliseconds = 20;

// Four device-independent bitmaps of the client size and the mode's depth.
void CreatePages() {
  // The header is followed by its colour table, all zero.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = Graphics.Window.MaxX.load() + 1;
  info.header.biHeight = Graphics.Window.MaxY.load() + 1;
  info.header.biPlanes = 1;
  info.header.biBitCount = Graphics.Window.BitsPerPixel;
  info.header.biCompression = BI_RGB;
  for (HBITMAP& page : Gdi.Pages) {
    void* bits = nullptr;
    page = CreateDIBSection(Gdi.WindowDC, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                            &bits, nullptr, 0);
  }
  for (std::uint32_t& entry : Graphics.Palette.ColorTable) entry = 0;
}

void CreateModePalette() {
  struct {
    WORD Version = 0x300;
    WORD Count = 0;
    PALETTEENTRY Entries[256] = {};
  } palette;
  palette.Count = Graphics.Window.ColorCount;
  Gdi.CurrentPalette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

void OnCreate(HWND window) {
  Gdi.WindowHandle.store(window);
  RECT client{};
  GetClientRect(window, &client);
  Graphics.Window.MaxX.store(client.right - 1);
  Graphics.Window.MaxY.store(client.bottom - 1);

  Gdi.WindowDC = GetDC(window);
  Gdi.PageDC = CreateCompatibleDC(nullptr);
  Gdi.PatternDC = CreateCompatibleDC(nullptr);
  Gdi.ClipRegion = nullptr;
  Gdi.PatternBitmap = nullptr;

  Gdi.SavedPalette = static_cast<HPALETTE>(GetCurrentObject(Gdi.WindowDC, OBJ_PAL));
  Gdi.SavedPen = static_cast<HPEN>(GetCurrentObject(Gdi.WindowDC, OBJ_PEN));
  Gdi.SavedBrush = static_cast<HBRUSH>(GetCurrentObject(Gdi.WindowDC, OBJ_BRUSH));
  Gdi.SavedFont = static_cast<HFONT>(GetCurrentObject(Gdi.WindowDC, OBJ_FONT));
  Gdi.SavedBitmap = static_cast<HBITMAP>(GetCurrentObject(Gdi.PageDC, OBJ_BITMAP));

  if (Graphics.Window.PaletteMode.load()) {
    CreateModePalette();
    SelectPalette(Gdi.WindowDC, Gdi.CurrentPalette, TRUE);
    SelectPalette(Gdi.PageDC, Gdi.CurrentPalette, TRUE);
    SelectPalette(Gdi.PatternDC, Gdi.CurrentPalette, TRUE);
  }
  CreatePages();

  CallHook(Graphics.Window.MouseHook, window, WM_CREATE, 0, 0);
  CallHook(Graphics.Window.KeyHook, window, WM_CREATE, 0, 0);
  // Wine shows what the program's thread draws into the window's context
  // only when this thread next waits for a message; without input that
  // could be never. The timer wakes it often enough for drawing to show.
  SetTimer(window, SurfaceFlushTimer, SurfaceFlushMilliseconds, nullptr);
}

// Restores the stock object in both contexts and deletes the one made here.
template <class Handle>
void ReleaseSelected(Handle saved, Handle& current) {
  SelectObject(Gdi.WindowDC, saved);
  SelectObject(Gdi.PageDC, saved);
  if (current != nullptr) DeleteObject(current);
  current = nullptr;
}

void OnDestroy(HWND window) {
  CallHook(Graphics.Window.MouseHook, window, WM_DESTROY, 0, 0);
  CallHook(Graphics.Window.KeyHook, window, WM_DESTROY, 0, 0);
  // Under the lock, so that a drawing call another thread has already begun
  // finishes before the contexts go, and one that comes later finds none.
  std::lock_guard lock(Graphics.Lock);

  if (Gdi.PatternBitmap != nullptr) DeleteObject(Gdi.PatternBitmap);
  Gdi.PatternBitmap = nullptr;
  SelectObject(Gdi.PageDC, Gdi.SavedBitmap);
  for (HBITMAP& page : Gdi.Pages) {
    if (page != nullptr) DeleteObject(page);
    page = nullptr;
  }

  if (Graphics.Window.PaletteMode.load()) {
    SelectPalette(Gdi.WindowDC, Gdi.SavedPalette, TRUE);
    SelectPalette(Gdi.PageDC, Gdi.SavedPalette, TRUE);
    SelectPalette(Gdi.PatternDC, Gdi.SavedPalette, TRUE);
    DeleteObject(Gdi.CurrentPalette);
    Gdi.CurrentPalette = nullptr;
    Graphics.Window.PaletteMode.store(false);
  }
  ReleaseSelected(Gdi.SavedFont, Gdi.CurrentFont);
  ReleaseSelected(Gdi.SavedBrush, Gdi.CurrentBrush);
  ReleaseSelected(Gdi.SavedPen, Gdi.CurrentPen);
  if (Gdi.ClipRegion != nullptr) {
    SelectClipRgn(Gdi.WindowDC, nullptr);
    SelectClipRgn(Gdi.PageDC, nullptr);
    DeleteObject(Gdi.ClipRegion);
    Gdi.ClipRegion = nullptr;
  }
  DeleteDC(Gdi.PageDC);
  DeleteDC(Gdi.PatternDC);
  Gdi.PageDC = nullptr;
  Gdi.PatternDC = nullptr;
  Gdi.WindowDC = nullptr;  // the window's own context goes with the window
  PostQuitMessage(0);
}

void OnPaint(HWND window) {
  // GetUpdateRect converts through the window's own context, which Wine
  // refuses to one thread while another is drawing with it: lock first.
  std::lock_guard lock(Graphics.Lock);
  RECT r{};
  if (!GetUpdateRect(window, &r, FALSE)) return;
  if (Gdi.ClipRegion != nullptr) SelectClipRgn(Gdi.WindowDC, nullptr);
  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  const std::uint16_t drawPage = Graphics.Pages.Draw.load();
  const std::uint16_t showPage = Graphics.Pages.Show.load();
  const auto copy = [&r] {
    BitBlt(Gdi.WindowDC, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, Gdi.PageDC,
           r.left, r.top, SRCCOPY);
  };
  if (drawPage == showPage) {
    copy();
  } else {
    HGDIOBJ old = SelectObject(Gdi.PageDC, Gdi.Pages[showPage]);
    copy();
    SelectObject(Gdi.PageDC, old);
  }
  EndPaint(window, &paint);
  if (Gdi.ClipRegion != nullptr) SelectClipRgn(Gdi.WindowDC, Gdi.ClipRegion);
}

std::int16_t RunMessageLoop() {
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) == 1) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<std::int16_t>(message.wParam & 0xFFFF);
}

DWORD WINAPI WindowThreadMain(LPVOID) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_BYTEALIGNCLIENT | CS_OWNDC;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = ModuleHandle;
  windowClass.hIcon = LoadIconA(ModuleHandle, "KanvoIcon");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
  windowClass.lpszClassName = ClassName;
  if (RegisterClassA(&windowClass) == 0) {
    NoteSystemError("the window class could not be registered");
    SetStatus(StatusNoWindow);
    return 0;
  }

  const auto& w = Graphics.Window;
  const core::WindowPlacement place =
      core::PlaceWindow(w.ScreenWidth, w.ScreenHeight, w.Width, w.Height);
  // The error of an earlier call (a missing icon, say) is not this one's.
  SetLastError(ERROR_SUCCESS);
  HWND window = CreateWindowExA(0, ClassName, w.Title, w.Style, place.X, place.Y, place.Width,
                                place.Height, nullptr, nullptr, ModuleHandle, nullptr);
  if (window == nullptr) {
    NoteSystemError("the window could not be created");
    // Unregistered here so that a later opening can register the class again.
    UnregisterClassA(ClassName, ModuleHandle);
    SetStatus(StatusNoWindow);
    return 0;
  }
  // Open only now: the creation can still fail after WM_CREATE (Wine
  // without a display destroys the window there), and the opening must
  // then see a failure, not a window.
  Graphics.Window.IsOpen.store(true);

  SetStatus(RunMessageLoop());
  UnregisterClassA(ClassName, ModuleHandle);
  return 0;
}

}  // namespace

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return DefWindowProcA(window, message, wParam, lParam);
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_TIMER: return 0;  // the wake-up of OnCreate's timer is all it is for
    case WM_CLOSE:
      // The close button never closes the window itself: the program decides.
      Graphics.Window.CloseRequested.store(true);
      return CallHook(Graphics.Window.KeyHook, window, message, wParam, lParam);
    case WM_ERASEBKGND:
      // The page contents must not be painted over with the class background.
      if (Graphics.Window.IsOpen.load()) return 1;
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN: return CallHook(Graphics.Window.KeyHook, window, message, wParam, lParam);
    case WM_SYSCHAR: return 0;  // swallowed, so Alt+key neither beeps nor opens the system menu
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL: return CallHook(Graphics.Window.MouseHook, window, message, wParam, lParam);
    case WM_USER: DestroyWindow(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

namespace device {

void InitPlatform() {
  ModuleHandle = GetModuleHandleA(nullptr);
  STARTUPINFOA startup{};
  GetStartupInfoA(&startup);
  if (startup.dwFlags & STARTF_USESHOWWINDOW) StartupShowCommand = startup.wShowWindow;
  Graphics.Window.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  Graphics.Window.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
}

core::ScreenMetrics ReadScreenMetrics(bool needDesktopBits) {
  core::ScreenMetrics metrics;
  metrics.ScreenWidth = Graphics.Window.ScreenWidth;
  metrics.ScreenHeight = Graphics.Window.ScreenHeight;
  metrics.DlgFrameX = GetSystemMetrics(SM_CXDLGFRAME);
  metrics.DlgFrameY = GetSystemMetrics(SM_CYDLGFRAME);
  metrics.CaptionY = GetSystemMetrics(SM_CYCAPTION);
  if (needDesktopBits) {
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    metrics.DesktopBits = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(desktop, dc);
  }
  return metrics;
}

bool StartWindowThread() {
  Gdi.ThreadHandle = CreateThread(nullptr, 0, WindowThreadMain, nullptr, 0, nullptr);
  if (Gdi.ThreadHandle == nullptr) {
    NoteSystemError("no thread for the window");
    return false;
  }
  SetThreadPriority(Gdi.ThreadHandle, THREAD_PRIORITY_ABOVE_NORMAL);
  return true;
}

bool WindowThreadEnded() {
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeThread(Gdi.ThreadHandle, &exitCode);
  return exitCode != STILL_ACTIVE;
}

void JoinWindowThread() {
  WaitForSingleObject(Gdi.ThreadHandle, INFINITE);
  CloseHandle(Gdi.ThreadHandle);
  Gdi.ThreadHandle = nullptr;
}

void AbandonWindowThread() {
  CloseHandle(Gdi.ThreadHandle);
  Gdi.ThreadHandle = nullptr;
}

void ShowWindow() {
  HWND window = Gdi.WindowHandle.load();
  ::ShowWindow(window, StartupShowCommand);
  ::ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
}

void CloseWindow() { PostMessageA(Gdi.WindowHandle.load(), WM_USER, 0, 0); }

void RepaintWindow() { InvalidateRect(Gdi.WindowHandle.load(), nullptr, FALSE); }

void SleepMilliseconds(std::uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace device
}  // namespace kanvo
