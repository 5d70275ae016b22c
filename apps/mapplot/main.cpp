// mapplot: draws the coastline of "GLOB.DAT" on an equirectangular map with
// the library's default pen, then waits for a key.
#include <cstdio>

#include "apps/mapplot/plot_file.h"
#include "kanvo/graphics.h"
#include "kanvo/keyboard.h"

int main() {
  std::int16_t driver = kanvo::DriverColor256;
  std::int16_t mode = kanvo::Mode640x480;
  kanvo::StartGraphics(driver, mode, "ZEZIZ");
  // Without a window the file is still read and the program still ends with
  // 0, having shown nothing: it says why.
  if (!kanvo::IsGraphicsOpen())
    std::fprintf(stderr, "mapplot: cannot open a window: %s\n", kanvo::FailureReason());
  // The map's axes: longitude across, latitude up.
  const mapplot::Vector3 axisX{1.0, 0.0, 0.0}, axisY{0.0, 1.0, 0.0};
  std::FILE* file = std::fopen("GLOB.DAT", "rb");
  mapplot::PlotCoordinateFile(file, axisX, axisY);
  if (file != nullptr) std::fclose(file);
  kanvo::WaitKey();
  kanvo::StopGraphics();
  return 0;
}
