// Opening and closing the window, the drawing-state reset and the module's
// start-up and shut-down.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "kanvo/core/geometry.h"
#include "kanvo/src/device.h"
#include "kanvo/src/state.h"

namespace kanvo {

constinit GraphicsState Graphics;
constinit TestSwitchesState TestSwitches;

namespace {

constexpr char DefaultTitle[] = "Kanvo 1.1";
// Both handshakes look at the other thread's progress this often.
constexpr std::uint32_t PollMilliseconds = 10;
// While the process exits, closing waits this long for the window thread
// (in polls), then leaves it to the process's end: a thread that cannot
// answer must not keep the process from ending.
constexpr int ExitingPolls = 200;

constexpr const char* StatusTexts[] = {
    "success",                                                // StatusOk
    "the window is not open",                                 // StatusNotOpen
    "unknown driver",                                         // StatusBadDriver
    "unknown mode, or the window does not fit the screen",    // StatusBadMode
    "the window could not be created",                        // StatusNoWindow
    "a font face is missing or damaged, or no slot is free",  // StatusFontUnavailable
    "the font slot is empty",                                 // StatusFontSlotEmpty
    "an argument is out of range",                            // StatusBadArgument
    "palettes need a palette mode",                           // StatusNotPaletteMode
    "OpenGL is not available",                                // StatusNoOpenGL
    "the window is already open",                             // StatusAlreadyOpen
    "the file could not be written",                          // StatusWriteFailed
};
static_assert(std::size(StatusTexts) == 1 - StatusWriteFailed);

// Fills in the window's size, style and depth from the driver and mode; a
// failure leaves its status.
void ComputeWindowGeometry() {
  auto& window = Graphics.Window;
  const core::ScreenMetrics metrics = device::ReadScreenMetrics(window.Driver == DriverDirect);
  core::WindowGeometry g;
  g.WindowWidth = window.Width;
  g.WindowHeight = window.Height;
  g.WindowStyle = window.Style;
  g.BitsPerPixel = window.BitsPerPixel;
  g.PaletteMode = window.PaletteMode.load();
  g.ColorCount = window.ColorCount;
  const std::int16_t status = core::ComputeWindowGeometry(
      window.Driver, window.Mode, window.CustomWidth, window.CustomHeight, metrics, g);
  window.Width = g.WindowWidth;
  window.Height = g.WindowHeight;
  window.Style = g.WindowStyle;
  window.BitsPerPixel = g.BitsPerPixel;
  window.PaletteMode.store(g.PaletteMode);
  window.ColorCount = g.ColorCount;
  if (status != StatusOk) SetStatus(status);
}

}  // namespace

void PickDefaultMode(std::int16_t& driver, std::int16_t& mode) {
  driver = DriverDirect;
  mode = ModeSystemSize;
}

bool IsGraphicsOpen() { return Graphics.Window.IsOpen.load(); }

std::int16_t LastStatus() { return Graphics.Window.LastStatus.load(); }

const char* StatusText(std::int16_t status) {
  if (status > StatusOk || status < StatusWriteFailed) return "unknown status";
  return StatusTexts[-status];
}

const char* FailureReason() { return Graphics.Window.Reason; }

void SetFailureReason(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(Graphics.Window.Reason, sizeof Graphics.Window.Reason, format, arguments);
  va_end(arguments);
}

void ClearFailureReason() { Graphics.Window.Reason[0] = '\0'; }

void KeepFailureReason() {
  const std::int16_t status = LastStatus();
  if (status != StatusOk && Graphics.Window.Reason[0] == '\0') {
    SetFailureReason("%s", StatusText(status));
  }
}

void SetCustomSize(std::int32_t width, std::int32_t height) {
  Graphics.Window.CustomWidth = width;
  Graphics.Window.CustomHeight = height;
}

namespace {

void OpenWindow(std::int16_t& driver, std::int16_t& mode, std::string_view title) {
  auto& window = Graphics.Window;
  SetStatus(StatusOk);
  if (window.IsOpen.load()) {
    SetStatus(StatusAlreadyOpen);
    return;
  }
  if (driver == DriverDefault) {
    PickDefaultMode(window.Driver, window.Mode);
    driver = window.Driver;
    mode = window.Mode;
  } else {
    window.Driver = driver;
    window.Mode = mode;
  }

  ComputeWindowGeometry();
  if (LastStatus() != StatusOk) return;

  if (title.empty()) title = DefaultTitle;
  const std::size_t length = title.size() < 255 ? title.size() : 255;
  std::memcpy(window.Title, title.data(), length);
  window.Title[length] = '\0';

  if (TestSwitches.RefuseWindowThread || !device::StartWindowThread()) {
    // Without a thread nothing would ever end the wait below.
    SetStatus(StatusNoWindow);
    return;
  }
  do {
    device::SleepMilliseconds(PollMilliseconds);
  } while (!window.IsOpen.load() && LastStatus() == StatusOk);
  if (LastStatus() != StatusOk) {
    // The window thread failed and is ending; make sure it has.
    device::JoinWindowThread();
    return;
  }

  Graphics.Pages.Show.store(0);
  Graphics.Pages.AutoRefresh.store(true);
  SetDrawPage(0);

  // A missing default face costs its slot, not the window: the opening goes
  // on and reports -5 at its end, so a program that cares can tell.
  const bool allFaces = InitFontSlots();
  ResetDrawingState();
  SetupOpenGL();

  device::ShowWindow();
  window.CloseRequested.store(false);
  if (!allFaces) SetStatus(StatusFontUnavailable);
}

}  // namespace

void StartGraphics(std::int16_t& driver, std::int16_t& mode, std::string_view title) {
  ClearFailureReason();
  OpenWindow(driver, mode, title);
  KeepFailureReason();
}

void StopGraphics() {
  SetStatus(StatusOk);
  if (!Graphics.Window.IsOpen.load()) {
    SetStatus(StatusNotOpen);
    return;
  }
  Graphics.Window.IsOpen.store(false);
  device::DeleteGLContexts();
  device::CloseWindow();
  int polls = 0;
  do {
    device::SleepMilliseconds(PollMilliseconds);
    if (Graphics.Window.Exiting.load() && ++polls > ExitingPolls) {
      device::AbandonWindowThread();
      return;
    }
  } while (!device::WindowThreadEnded());
  device::JoinWindowThread();
}

void ResetDrawingState() {
  if (Graphics.Window.PaletteMode.load()) {
    PaletteRecord standard;
    ReadStandardPalette(standard);
    ApplyPalette(standard);
  } else {
    CopyNamedColors();
  }
  Graphics.Pen.Style = PenSolid;
  Graphics.Pen.Pattern = 0;
  Graphics.Pen.Thickness = 1;
  SetPenColor(NamedColor[ColorWhite]);
  SetBackColor(NamedColor[ColorBlack]);
  SetBrushBits({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, NamedColor[ColorWhite]);
  SetBrushStyle(BrushSolid, NamedColor[ColorWhite]);
  SelectFont(0, 0, 16);
  SetTextAnchor(TextLeft, TextTop);
  SetTextGaps(0, 0, 0, 0);
  SetView(0, 0, WindowMaxX(), WindowMaxY(), false);
  SetRasterMode(RasterCopy);
  SetAspectFactors(10000, 10000);
}

}  // namespace kanvo

// Module start-up and shut-down. The priorities order the modules: graphics
// (which clears the hook slots) before the keyboard and the mouse modules
// (which fill them); the shut-down runs after main returns or exit() is
// called. The anchor symbol lets programs that call nothing of the module keep
// this object in the link.
extern "C" {
extern const int kanvo_graphics_module;
const int kanvo_graphics_module = 1;
}

__attribute__((constructor(201))) static void GraphicsModuleStartup() {
  using kanvo::Graphics;
  Graphics.Lock.Create();
  Graphics.Window.IsOpen.store(false);
  Graphics.Window.PaletteMode.store(false);
  Graphics.Window.Driver = -1;
  Graphics.Window.KeyHook.store(nullptr);
  Graphics.Window.MouseHook.store(nullptr);
  kanvo::device::InitPlatform();
  kanvo::InitNamedColors();
}

__attribute__((destructor(201))) static void GraphicsModuleShutdown() {
  kanvo::Graphics.Window.Exiting.store(true);
  if (kanvo::IsGraphicsOpen()) kanvo::StopGraphics();
}
