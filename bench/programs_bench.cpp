// The programs' own work, timed through the public API alone so that the
// same source measures every build (scripts/bench runs it under Wine and
// natively and sets the two side by side). Prints one "name value unit" line
// per measurement.
//
//   coastglobe.frame.R   frames per second of coastglobe's frame at radius R:
//                        the picture, the flip with its presentation, the clear
//   coastglobe.draw.R    the same picture and clear without the flip, so no
//                        presentation: the drawing's share of the frame
//   reference.frame.R    the same picture and clear per second drawn by a
//                        plain software renderer into an 8-bit array
//                        (bench/plain_frame.h), the yardstick of the above
//   reference.kanvo.R    coastglobe.draw.R again, measured in slices
//                        alternating with reference.frame.R's, so that the
//                        two share whatever else the machine is doing
//   texglobe.frame       texglobe's frame (OpenGL, buffer swap) per second
//   mapplot.file         seconds for mapplot's plot of a 100 000-line file
//   text.megabyte.on     seconds for a WriteText of 1 MB of words in Arial 20
//                        from the left of a hidden page: a line across it,
//                        the rest far past its right edge
//   text.megabyte.off    the same from above the page: nothing of it shows
//   text.megabyte.width  seconds for TextWidth of the same megabyte
//   primitive.KIND.MODE  lines, pixels, boxes or flood fills per second drawn
//                        on a hidden page (so nothing is presented) in the
//                        direct-colour or the 256-colour mode: the page
//                        device alone, GDI under Wine or the raster device
//
// Arguments: the folder that holds the programs' data folders (apps/), then
// optionally the parts to run (primitives, coastglobe, texglobe, mapplot,
// text).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "apps/coastglobe/globe_frame.h"
#include "apps/mapplot/plot_file.h"
#include "apps/texglobe/globe_render.h"
#include "bench/plain_frame.h"
#include "kanvo/graphics.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls work until at least `seconds` have passed; returns calls per second.
template <class Work>
double Rate(double seconds, Work&& work) {
  for (int i = 0; i < 5; ++i) work();  // warm up
  const auto start = Clock::now();
  long calls = 0;
  double elapsed = 0;
  do {
    work();
    ++calls;
    elapsed = Since(start);
  } while (elapsed < seconds);
  return calls / elapsed;
}

// Calls per second of two pieces of work, measured in slices of at least
// 50 ms taken in turn until `seconds` have passed: the load of a machine
// shared with other work falls on both alike.
template <class First, class Second>
std::pair<double, double> PairedRates(double seconds, First&& first, Second&& second) {
  for (int i = 0; i < 5; ++i) {  // warm up
    first();
    second();
  }
  struct Tally {
    long Calls = 0;
    double Seconds = 0;
  };
  const auto slice = [](Tally& tally, auto& work) {
    const auto start = Clock::now();
    double elapsed = 0;
    do {
      work();
      ++tally.Calls;
      elapsed = Since(start);
    } while (elapsed < 0.05);
    tally.Seconds += elapsed;
  };
  Tally a, b;
  const auto start = Clock::now();
  do {
    slice(a, first);
    slice(b, second);
  } while (Since(start) < seconds);
  return {a.Calls / a.Seconds, b.Calls / b.Seconds};
}

bool Open(std::int16_t driver, std::int16_t mode, const char* title) {
  kanvo::StartGraphics(driver, mode, title);
  return kanvo::IsGraphicsOpen();
}

void Coastglobe() {
  using namespace coastglobe;
  if (!Open(GlobeDriver, GlobeMode, "coastglobe benchmark")) return;
  bench::PlainFrame plain;
  for (std::int32_t radius : {StartRadius, 500}) {
    GlobeState state;
    state.GlobeRadius = radius;
    std::printf("coastglobe.frame.%d %.1f frames/s\n", radius,
                Rate(3.0, [&] { DrawFrame(state); }));
    std::printf("coastglobe.draw.%d %.1f frames/s\n", radius, Rate(3.0, [&] {
                  DrawGlobe(state);
                  kanvo::ClearPage();
                }));
    const auto [kanvoRate, plainRate] = PairedRates(
        4.0,
        [&] {
          DrawGlobe(state);
          kanvo::ClearPage();
        },
        [&] { plain.Draw(state); });
    std::printf("reference.kanvo.%d %.1f frames/s\n", radius, kanvoRate);
    std::printf("reference.frame.%d %.1f frames/s\n", radius, plainRate);
    std::fflush(stdout);
  }
  kanvo::StopGraphics();
}

// A fixed pseudo-random sequence, so that both builds draw the same shapes.
struct Sequence {
  std::uint32_t state = 12345;
  std::int16_t Next(int below) {
    state = state * 1103515245u + 12345u;
    return static_cast<std::int16_t>((state >> 8) % static_cast<std::uint32_t>(below));
  }
};

void Primitives() {
  struct Mode {
    std::int16_t driver;
    const char* name;
  };
  for (const Mode mode :
       {Mode{kanvo::DriverDirect, "direct"}, Mode{kanvo::DriverColor256, "256"}}) {
    if (!Open(mode.driver, kanvo::Mode640x480, "kanvo primitives benchmark")) continue;
    // Page 0 is shown; page 1, drawn on, never reaches the window.
    kanvo::SetShowPage(0);
    kanvo::SetDrawPage(1);
    const int w = kanvo::WindowMaxX() + 1, h = kanvo::WindowMaxY() + 1;
    Sequence random;
    auto report = [&](const char* kind, int perCall, double calls, const char* unit) {
      std::printf("primitive.%s.%s %.0f %s\n", kind, mode.name, perCall * calls, unit);
      std::fflush(stdout);
    };
    auto color = [&] { return kanvo::NamedColor[1 + random.Next(15)]; };

    constexpr int Lines = 1000, Pixels = 10000, Boxes = 100;
    report("lines", Lines,
           Rate(1.0,
                [&] {
                  kanvo::SetPenColor(color());
                  for (int i = 0; i < Lines; ++i) kanvo::DrawLineTo(random.Next(w), random.Next(h));
                }),
           "lines/s");
    report("pixels", Pixels,
           Rate(1.0,
                [&] {
                  const kanvo::ColorValue c = color();
                  for (int i = 0; i < Pixels; ++i)
                    kanvo::PlotPixel(random.Next(w), random.Next(h), c);
                }),
           "pixels/s");
    report("boxes", Boxes,
           Rate(1.0,
                [&] {
                  for (int i = 0; i < Boxes; ++i) {
                    kanvo::SetBrushStyle(kanvo::BrushSolid, color());
                    const std::int16_t x = random.Next(w), y = random.Next(h);
                    kanvo::FillBox(x, y, static_cast<std::int16_t>(x + random.Next(200)),
                                   static_cast<std::int16_t>(y + random.Next(200)));
                  }
                }),
           "boxes/s");
    // A 400 x 300 frame with lines of its colour across its left part: each
    // fill, from the clear right part, covers the inside again in another
    // colour and has to find its way around the lines.
    kanvo::ClearPage();
    const kanvo::ColorValue border = kanvo::NamedColor[kanvo::ColorWhite];
    kanvo::SetPenColor(border);
    kanvo::MovePen(120, 90);
    for (auto [x, y] : {std::pair{520, 90}, {520, 390}, {120, 390}, {120, 90}}) {
      kanvo::DrawLineTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    for (int i = 0; i < 40; ++i) {
      kanvo::MovePen(static_cast<std::int16_t>(130 + random.Next(170)),
                     static_cast<std::int16_t>(100 + random.Next(280)));
      kanvo::DrawLineTo(static_cast<std::int16_t>(130 + random.Next(170)),
                        static_cast<std::int16_t>(100 + random.Next(280)));
    }
    int fill = 0;
    report("flood", 1,
           Rate(1.0,
                [&] {
                  kanvo::SetBrushStyle(
                      kanvo::BrushSolid,
                      kanvo::NamedColor[(fill++ % 2) ? kanvo::ColorBlue : kanvo::ColorGreen]);
                  kanvo::FloodArea(420, 240, border);
                }),
           "fills/s");
    kanvo::StopGraphics();
  }
}

void Texglobe(const std::string& apps) {
  if (!Open(kanvo::DriverColor256, kanvo::Mode640x480, "ZIDIZE ROVAVOVAZ")) return;
  kanvo::SelectGLTarget(kanvo::GLTargetWindow);
  // The picture is read from the current folder, as the program reads it.
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(apps + "/texglobe/data", error);
  const bool loaded = !error && texglobe::LoadTextureImage();
  std::filesystem::current_path(here, error);
  if (loaded) {
    std::printf("texglobe.frame %.1f frames/s\n", Rate(5.0, [] { texglobe::DrawGlobeFrame(); }));
    texglobe::FreeTextureImage();
  }
  kanvo::SelectGLTarget(kanvo::GLTargetPage);
  kanvo::StopGraphics();
}

// mapplot's plot loop, as its main routine runs it, over a file of 100 000
// lines made of the sample's lines repeated.
void Mapplot(const std::string& apps) {
  std::FILE* sample = std::fopen((apps + "/mapplot/data/GLOB.DAT").c_str(), "rb");
  if (sample == nullptr) return;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, sample)) > 0;)
    text.append(buffer, n);
  std::fclose(sample);
  const std::string name = "kanvo-bench-100k.dat";
  std::FILE* big = std::fopen(name.c_str(), "wb");
  if (big == nullptr) return;
  for (int count = 0; count < 100000;) {
    for (std::size_t start = 0, end; count < 100000 && start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::fwrite(text.data() + start, 1, end - start, big);
      std::fputc('\n', big);
      ++count;
    }
  }
  std::fclose(big);

  if (Open(kanvo::DriverColor256, kanvo::Mode640x480, "ZEZIZ")) {
    const mapplot::Vector3 axisX{1.0, 0.0, 0.0}, axisY{0.0, 1.0, 0.0};
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
      kanvo::ClearPage();
      const auto start = Clock::now();
      std::FILE* file = std::fopen(name.c_str(), "rb");
      mapplot::PlotCoordinateFile(file, axisX, axisY);
      if (file != nullptr) std::fclose(file);
      const double took = Since(start);
      if (took < best) best = took;
    }
    std::printf("mapplot.file %.3f s\n", best);
    kanvo::StopGraphics();
  }
  std::remove(name.c_str());
}

// The cost of text nobody sees: a megabyte written and measured.
void Text() {
  if (!Open(kanvo::DriverDirect, kanvo::Mode640x480, "kanvo text benchmark")) return;
  kanvo::SetShowPage(0);
  kanvo::SetDrawPage(1);
  kanvo::SelectFont(kanvo::FontArial, 0, 20);
  const std::string_view words = "The quick brown fox jumps over the lazy dog. ";
  std::string megabyte;
  while (megabyte.size() < (1u << 20)) megabyte += words;
  megabyte.resize(1u << 20);
  const auto write = [&](std::int16_t x, std::int16_t y) {
    kanvo::MovePen(x, y);
    const auto start = Clock::now();
    kanvo::WriteText(megabyte);
    return Since(start);
  };
  std::printf("text.megabyte.on %.3f s\n", write(10, 200));
  std::printf("text.megabyte.off %.3f s\n", write(10, -1000));
  const auto start = Clock::now();
  kanvo::TextWidth(megabyte);
  std::printf("text.megabyte.width %.3f s\n", Since(start));
  kanvo::StopGraphics();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string apps = argc > 1 ? argv[1] : "apps";
  // Any further arguments pick the parts to run, by name.
  const auto runs = [&](std::string_view part) {
    if (argc <= 2) return true;
    for (int i = 2; i < argc; ++i) {
      if (part == argv[i]) return true;
    }
    return false;
  };
  if (runs("primitives")) Primitives();
  if (runs("coastglobe")) Coastglobe();
  if (runs("texglobe")) Texglobe(apps);
  if (runs("mapplot")) Mapplot(apps);
  if (runs("text")) Text();
  return 0;
}
