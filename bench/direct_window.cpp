// StartGraphics plus StopGraphics against a window opened and closed by
// direct calls: a window thread of its own with the same class styles, the
// same device contexts, four pages, font look-ups and OpenGL contexts, but
// with event handshakes where the library polls every 10 ms.
#include "bench.h"
#include "kanvo/graphics.h"

namespace bench {
namespace {

constexpr char ClassName[] = "KanvoBenchDirect";
constexpr int Width = 640, Height = 480;

// One global instance is shared by the calling thread and the window thread. The window procedure
// fills in the handles during WM_CREATE, and DirectOpen reads them only after Ready is signalled.
struct DirectWindow {
  HWND Window = nullptr;
  HDC WindowDC = nullptr, PageDC = nullptr, PatternDC = nullptr;
  HBITMAP Pages[4] = {};
  HBITMAP SavedBitmap = nullptr;
  HGLRC WindowGL = nullptr, PageGL = nullptr;
  HANDLE Thread = nullptr, Ready = nullptr;
  CRITICAL_SECTION Lock{};
};
DirectWindow Direct;

LRESULT CALLBACK DirectProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // This runs on the window thread inside CreateWindowExA. Ready is set last, so DirectOpen
    // finds every handle and the lock already made. SavedBitmap is the page DC's first bitmap, put
    // back in WM_DESTROY so that no page is still selected when it is deleted.
    case WM_CREATE: {
      Direct.Window = window;
      Direct.WindowDC = GetDC(window);
      Direct.PageDC = CreateCompatibleDC(nullptr);
      Direct.PatternDC = CreateCompatibleDC(nullptr);
      Direct.SavedBitmap = static_cast<HBITMAP>(GetCurrentObject(Direct.PageDC, OBJ_BITMAP));
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info.bmiHeader.biWidth = Width;
      // A positive height makes each page a bottom-up DIB, with the screen's bits per pixel.
      info.bmiHeader.biHeight = Height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = static_cast<WORD>(GetDeviceCaps(Direct.WindowDC, BITSPIXEL));
      void* bits = nullptr;
      for (HBITMAP& page : Direct.Pages)
        page = CreateDIBSection(Direct.WindowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      InitializeCriticalSection(&Direct.Lock);
      SetEvent(Direct.Ready);
      return 0;
    }
    // Copies only the damaged rectangle, from whichever page is currently selected into PageDC.
    case WM_PAINT: {
      PAINTSTRUCT paint;
      EnterCriticalSection(&Direct.Lock);
      BeginPaint(window, &paint);
      const RECT& r = paint.rcPaint;
      BitBlt(Direct.WindowDC, r.left, r.top, r.right - r.left, r.bottom - r.top, Direct.PageDC,
             r.left, r.top, SRCCOPY);
      EndPaint(window, &paint);
      LeaveCriticalSection(&Direct.Lock);
      return 0;
    }
    // Claiming the background as erased keeps the class brush from painting before the BitBlt.
    case WM_ERASEBKGND: return 1;
    // DirectClose posts WM_USER to ask for the close, because DestroyWindow has to run on the
    // thread that created the window.
    case WM_USER: DestroyWindow(window); return 0;
    case WM_DESTROY:
      DeleteCriticalSection(&Direct.Lock);
      SelectObject(Direct.PageDC, Direct.SavedBitmap);
      for (HBITMAP page : Direct.Pages) DeleteObject(page);
      DeleteDC(Direct.PageDC);
      DeleteDC(Direct.PatternDC);
      // PostQuitMessage ends the GetMessageA loop, so the thread unregisters the class and exits,
      // which DirectClose waits for.
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

DWORD WINAPI DirectThread(LPVOID) {
  WNDCLASSA c{};
  c.style = CS_BYTEALIGNCLIENT | CS_OWNDC;
  c.lpfnWndProc = DirectProcedure;
  c.hInstance = GetModuleHandleA(nullptr);
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
  c.lpszClassName = ClassName;
  RegisterClassA(&c);
  // The outer size is the 640 x 480 client area plus a dialog frame on each side and the caption,
  // centred on the screen.
  const int w = Width + 2 * GetSystemMetrics(SM_CXDLGFRAME);
  const int h = Height + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
  CreateWindowExA(0, ClassName, "kanvo bench direct", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                  (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
                  w, h, nullptr, nullptr, c.hInstance, nullptr);
  MSG message;
  // Comparing with 1 stops on WM_QUIT (0) and on failure (-1) alike.
  while (GetMessageA(&message, nullptr, 0, 0) == 1) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  UnregisterClassA(ClassName, c.hInstance);
  return 0;
}

// Returning 0 stops the enumeration at the first family that matches, after marking it found.
int CALLBACK FoundFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Takes the closest pixel format to the given flags and colour bits with a 32-bit depth buffer,
// sets it on dc, and makes a context for it.
HGLRC MakeContext(HDC dc, DWORD flags, BYTE colorBits) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = flags;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = colorBits;
  format.cDepthBits = 32;
  SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
  return wglCreateContext(dc);
}

void DirectOpen() {
  Direct.Ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  Direct.Thread = CreateThread(nullptr, 0, DirectThread, nullptr, 0, nullptr);
  SetThreadPriority(Direct.Thread, THREAD_PRIORITY_ABOVE_NORMAL);
  // Blocks until WM_CREATE has run; the auto-reset event is used once per cycle and then closed.
  WaitForSingleObject(Direct.Ready, INFINITE);
  CloseHandle(Direct.Ready);
  SelectObject(Direct.PageDC, Direct.Pages[0]);
  // The answers are thrown away: only the cost of the look-ups is measured.
  for (const char* face : {"Courier New", "MS Sans Serif", "Times New Roman", "Arial"}) {
    bool found = false;
    EnumFontFamiliesA(Direct.WindowDC, face, FoundFace, reinterpret_cast<LPARAM>(&found));
  }
  const BYTE depth = static_cast<BYTE>(GetDeviceCaps(Direct.WindowDC, BITSPIXEL));
  Direct.WindowGL =
      MakeContext(Direct.WindowDC, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 24);
  Direct.PageGL =
      MakeContext(Direct.PageDC, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL, depth);
  if (Direct.PageGL != nullptr) wglMakeCurrent(Direct.PageDC, Direct.PageGL);
  ShowWindow(Direct.Window, SW_SHOWNORMAL);
  SetForegroundWindow(Direct.Window);
}

void DirectClose() {
  // The contexts are released on this thread first; after that the window is destroyed on its own
  // thread. Waiting for the thread's exit lets the next cycle register the class again.
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(Direct.WindowGL);
  wglDeleteContext(Direct.PageGL);
  PostMessageA(Direct.Window, WM_USER, 0, 0);
  WaitForSingleObject(Direct.Thread, INFINITE);
  CloseHandle(Direct.Thread);
}

}  // namespace

Row OpenCloseRow() {
  auto kanvo = [] {
    std::int16_t driver = 9, mode = 4;
    kanvo::StartGraphics(driver, mode, "kanvo bench");
    kanvo::StopGraphics();
  };
  auto direct = [] {
    DirectOpen();
    DirectClose();
  };
  // Each call of either lambda opens and closes a whole window.
  return Compare("StartGraphics + StopGraphics, 640 x 480", "cycle", kanvo, direct);
}

}  // namespace bench
