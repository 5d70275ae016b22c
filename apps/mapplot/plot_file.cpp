/*
 * Reads coordinate lines one at a time and draws each point as soon as it is read. Each point
 * passes through MapPointOf, Project and RoundToScreen, and the line's pen code then picks a line
 * or a move.
 */
#include "apps/mapplot/plot_file.h"

#include <cstdint>

#include "apps/mapplot/coordinate_reader.h"
#include "kanvo/graphics.h"

namespace mapplot {

void PlotCoordinateFile(std::FILE* file, const Vector3& axisX, const Vector3& axisY) {
  CoordinateReader reader(file);
  // A do-while loop, so a missing or empty file still plots one point at longitude 0, latitude 0.
  do {
    const CoordinateLine line = reader.ReadLine();
    const ScreenPosition screen =
        Project(MapPointOf(line.Longitude, line.Latitude), axisX, axisY, kanvo::WindowMaxY());
    const std::int16_t x = RoundToScreen(screen.X);
    const std::int16_t y = RoundToScreen(screen.Y);
    if (line.Pen.Draws()) {
      kanvo::DrawLineTo(x, y);
    } else {
      kanvo::MovePen(x, y);
    }
  } while (!reader.AtEnd());
}

}  // namespace mapplot
