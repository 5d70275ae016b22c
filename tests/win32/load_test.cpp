// Load: many openings and closings in one process with the GDI object count
// and the private memory flat, and a flood of key and mouse messages from
// another thread while the program's thread drains the queues.
#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>
#include <winternl.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "kanvo/keyboard.h"
#include "kanvo/mouse.h"
#include "kanvo/src/input.h"
#include "support.h"

using namespace kanvo;

namespace {

// Live GDI objects of the process. GetGuiResources where the platform
// provides it; Wine 8 answers 0, so there the handle table that Wine maps
// into every process (the PEB's GdiSharedHandleTable) is counted instead:
// 65536 entries of 24 bytes, an entry in use having a type and an object
// address outside the table (free entries link to each other inside it).
struct WineGdiEntry {
  std::uint64_t Object;
  std::uint32_t Owner;
  std::uint8_t Type, Flags, ExtType, Generation;
  std::uint64_t UserData;
};
static_assert(sizeof(WineGdiEntry) == 24);
constexpr std::size_t WineGdiEntries = 0x10000;

struct GdiCounter {
  const char* Source;
  DWORD Count;
  DWORD Regions = 0;  // of Count; known only from Wine's handle table
};
constexpr std::uint8_t WineRegionType = 0x04;

GdiCounter CountGdiObjects() {
  if (DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); n != 0) {
    return {"GetGuiResources(GR_GDIOBJECTS)", n};
  }
  PROCESS_BASIC_INFORMATION process{};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                sizeof process, nullptr) != 0)
    return {"none", 0};
  // GdiSharedHandleTable sits at offset 0x94 of the 32-bit PEB, 0xF8 of the
  // 64-bit one.
  constexpr std::size_t TableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
  const auto* table = *reinterpret_cast<WineGdiEntry* const*>(
      reinterpret_cast<const unsigned char*>(process.PebBaseAddress) + TableOffset);
  if (table == nullptr) return {"none", 0};
  const auto low = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(table));
  const std::uint64_t high = low + WineGdiEntries * sizeof(WineGdiEntry);
  DWORD n = 0, regions = 0;
  for (std::size_t i = 0; i < WineGdiEntries; ++i) {
    const WineGdiEntry& e = table[i];
    if (e.Type != 0 && (e.Object < low || e.Object >= high)) {
      ++n;
      regions += e.Type == WineRegionType;
    }
  }
  return {"the GDI handle table (GetGuiResources answers 0)", n, regions};
}

// Private bytes: PrivateUsage where the platform fills it; Wine 8 leaves it
// 0 but fills PagefileUsage, which counts the same committed private memory.
struct MemoryCounter {
  const char* Source;
  SIZE_T Bytes;
};

MemoryCounter PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  if (counters.PrivateUsage != 0) return {"PrivateUsage", counters.PrivateUsage};
  return {"PagefileUsage (PrivateUsage answers 0)", counters.PagefileUsage};
}

// Opens and closes a window of the driver; with refuseGL, without OpenGL
// contexts.
void OpenAndClose(std::int16_t driver, bool refuseGL) {
  std::int16_t d = driver, m = 4;
  TestSwitches.RefuseOpenGL = refuseGL;
  StartGraphics(d, m, "kanvo load");
  TestSwitches.RefuseOpenGL = false;
  REQUIRE(LastStatus() == (refuseGL ? StatusNoOpenGL : StatusOk));
  // Make every kind of object the library keeps: pen, brush, pattern,
  // font, clip region, palette.
  SetPenColor(NamedColor[15]);
  SetBrushBits({0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, NamedColor[105]);
  SelectFont(0x0110, 0, 20);
  SetView(5, 5, 300, 200, true);
  FillBox(0, 0, 50, 50);
  if (driver == 3) {
    PaletteRecord palette;
    ReadStandardPalette(palette);
    ApplyPalette(palette);
  }
  StopGraphics();
  REQUIRE(LastStatus() == StatusOk);
}

// A move that the test posts: Shift and Control flags mark it, so that moves
// the system itself generates are told apart.
constexpr WPARAM MarkedMove = MK_SHIFT | MK_CONTROL;
constexpr std::uint16_t MarkedButtons = MouseShift | MouseControl;
constexpr int Keys = 3000;
constexpr int Moves = 6000;

struct Flood {
  HWND Window;
  std::atomic<int> KeysTaken{0};
  std::atomic<bool> Done{false};
};

// Posts a key and two moves at a time. Keys wait while more than 24 are on
// their way, so the key ring (31 bytes) never overflows; moves are not held
// back, so the 15-event mouse ring overflows whenever the reader lags.
DWORD WINAPI SendFlood(LPVOID data) {
  auto* flood = static_cast<Flood*>(data);
  int move = 0;
  for (int key = 0; key < Keys; ++key) {
    while (key - flood->KeysTaken.load() > 24) Sleep(0);
    PostMessageA(flood->Window, WM_CHAR, 1 + key % 255, 0);
    for (int i = 0; i < 2; ++i, ++move) {
      PostMessageA(flood->Window, WM_MOUSEMOVE, MarkedMove, MAKELPARAM(move, move ^ 0x5555));
    }
  }
  flood->Done.store(true);
  return 0;
}

}  // namespace

TEST_CASE("200 openings and closings: GDI objects and private memory stay flat") {
  for (std::int16_t driver : {3, 9}) {
    CAPTURE(driver);
    // The 64-bit Wine with Mesa keeps memory of OpenGL contexts made on a
    // 32-bit page and deleted again, more or less from run to run: a
    // program of plain Win32 and WGL calls that makes and deletes the
    // contexts kanvo makes, 200 times, grew by 0 to 120 MB. There direct
    // colour, whose page the contexts are made on, opens without them; the
    // 32-bit build measures them too.
    const bool refuseGL = sizeof(void*) == 8 && driver == 9;
    // The first openings fill caches of the platform (fonts, OpenGL).
    for (int i = 0; i < 20; ++i) OpenAndClose(driver, refuseGL);
    const GdiCounter gdiStart = CountGdiObjects();
    const MemoryCounter memoryStart = PrivateBytes();
    for (int i = 0; i < 200; ++i) OpenAndClose(driver, refuseGL);
    const GdiCounter gdiEnd = CountGdiObjects();
    const MemoryCounter memoryEnd = PrivateBytes();

    MESSAGE("driver ", driver, ": GDI objects ", gdiStart.Count, " -> ", gdiEnd.Count, " (regions ",
            gdiStart.Regions, " -> ", gdiEnd.Regions, ") counted with ",
            std::string(gdiStart.Source), "; private bytes ", memoryStart.Bytes, " -> ",
            memoryEnd.Bytes, " from ", std::string(memoryStart.Source));
    REQUIRE(gdiStart.Count > 0);
    // An object the library lost in every cycle would add 200. Wine's window
    // management keeps the odd pen, brush or font of its own, one every 30 to
    // 50 cycles, and regions more often: up to 20 in 200 cycles were seen,
    // more the busier the cycle. Fewer than one in 20 cycles is flat, and
    // fewer than one in 5 for regions.
    CHECK(gdiEnd.Count - gdiEnd.Regions <= gdiStart.Count - gdiStart.Regions + 10);
    CHECK(gdiEnd.Regions <= gdiStart.Regions + 40);
    REQUIRE(memoryStart.Bytes > 0);
    // Less than 10 KB a cycle: one lost page (300 KB at 8 bits, 1.2 MB at 32)
    // or device context per cycle would pass it by far; the platform's heaps
    // grow in steps of a few pages now and then. The 64-bit Wine's heaps
    // take and give back larger steps on a busy machine (+2.4 MB over 200
    // cycles in 256 colours was seen): there less than 40 KB a cycle, a
    // seventh of one lost 8-bit page.
    const long long allowed = (sizeof(void*) == 8 ? 8 : 2) * 1024 * 1024;
    const auto grown =
        static_cast<long long>(memoryEnd.Bytes) - static_cast<long long>(memoryStart.Bytes);
    CHECK(grown < allowed);
  }
}

TEST_CASE("a flood of key and mouse messages: order kept, only overflow drops") {
  test::OpenWindow window;
  Flood flood{window.Window()};
  HANDLE sender = CreateThread(nullptr, 0, SendFlood, &flood, 0, nullptr);
  REQUIRE(sender != nullptr);

  std::vector<std::uint8_t> keys;
  std::vector<MouseEvent> moves;
  MouseEvent event;
  while (static_cast<int>(keys.size()) < Keys) {
    if (KeyAvailable()) {
      keys.push_back(WaitKey());
      flood.KeysTaken.store(static_cast<int>(keys.size()));
    }
    while (PollMouseEvent(event)) {
      if (event.MouseButtons == MarkedButtons) moves.push_back(event);
    }
  }
  WaitForSingleObject(sender, INFINITE);
  CloseHandle(sender);
  test::Settle(window.Window());
  while (PollMouseEvent(event)) {
    if (event.MouseButtons == MarkedButtons) moves.push_back(event);
  }

  bool keysInOrder = true;
  for (int i = 0; i < Keys; ++i) keysInOrder = keysInOrder && keys[i] == 1 + i % 255;
  CHECK(keysInOrder);
  CHECK_FALSE(KeyAvailable());

  // Moves: each intact, in order, the newest never dropped; the gaps are
  // the overflow drops of a ring that the reader let fill up.
  REQUIRE_FALSE(moves.empty());
  bool intact = true, increasing = true;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    intact = intact && moves[i].MouseKind == MouseMove && moves[i].Y == (moves[i].X ^ 0x5555);
    if (i > 0) increasing = increasing && moves[i].X > moves[i - 1].X;
  }
  CHECK(intact);
  CHECK(increasing);
  CHECK(moves.back().X == Moves - 1);
  MESSAGE(moves.size(), " of ", Moves, " moves taken, ", Moves - moves.size(),
          " dropped on overflow");
}
