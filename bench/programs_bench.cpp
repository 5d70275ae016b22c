// The programs' own work, timed through the public API alone so that the
// same source measures every build (scripts/bench runs it under Wine and
// natively and sets the two side by side). Prints one "name value unit" line
// per measurement.
//
//   coastglobe.frame.R   frames per second of coastglobe's frame at radius R:
//                        the picture, the flip with its presentation, the clear
//   coastglobe.draw.R    the same picture and clear without the flip, so no
//                        presentation: the drawing's share of the frame
//   texglobe.frame       texglobe's frame (OpenGL, buffer swap) per second
//   mapplot.file         seconds for mapplot's plot of a 100 000-line file
//
// Argument: the folder that holds the programs' data folders (apps/).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/coastglobe/globe_frame.h"
#include "apps/mapplot/coordinate_reader.h"
#include "apps/mapplot/map_projection.h"
#include "apps/texglobe/globe_render.h"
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

bool Open(std::int16_t driver, std::int16_t mode, const char* title) {
  kanvo::StartGraphics(driver, mode, title);
  return kanvo::IsGraphicsOpen();
}

void Coastglobe() {
  using namespace coastglobe;
  if (!Open(GlobeDriver, GlobeMode, "coastglobe benchmark")) return;
  for (std::int32_t radius : {StartRadius, 500}) {
    GlobeState state;
    state.GlobeRadius = radius;
    std::printf("coastglobe.frame.%d %.1f frames/s\n", radius,
                Rate(3.0, [&] { DrawFrame(state); }));
    std::printf("coastglobe.draw.%d %.1f frames/s\n", radius, Rate(3.0, [&] {
                  DrawGlobe(state);
                  kanvo::ClearPage();
                }));
    std::fflush(stdout);
  }
  kanvo::StopGraphics();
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
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, sample)) > 0;) text.append(buffer, n);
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
      mapplot::CoordinateReader reader(file);
      do {
        const mapplot::CoordinateLine line = reader.ReadLine();
        const mapplot::ScreenPosition screen = mapplot::Project(
            mapplot::MapPointOf(line.Longitude, line.Latitude), axisX, axisY, kanvo::WindowMaxY());
        const std::int16_t x = mapplot::RoundToScreen(screen.X);
        const std::int16_t y = mapplot::RoundToScreen(screen.Y);
        if (line.Pen.Draws()) {
          kanvo::DrawLineTo(x, y);
        } else {
          kanvo::MovePen(x, y);
        }
      } while (!reader.AtEnd());
      if (file != nullptr) std::fclose(file);
      const double took = Since(start);
      if (took < best) best = took;
    }
    std::printf("mapplot.file %.3f s\n", best);
    kanvo::StopGraphics();
  }
  std::remove(name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string apps = argc > 1 ? argv[1] : "apps";
  Coastglobe();
  Texglobe(apps);
  Mapplot(apps);
  return 0;
}
