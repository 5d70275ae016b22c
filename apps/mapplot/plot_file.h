// mapplot's plot loop, apart from main so the benchmark plots with it.
#pragma once
#include <cstdio>

#include "apps/mapplot/map_projection.h"

namespace mapplot {

// Reads the coordinate file (opened in binary: the reader handles line ends
// and the 0x1A end mark itself) to its end and draws each point as soon as
// its line is read, so the map grows while the file is read: a line to it
// when its pen code draws, a move otherwise. Every read problem ends the
// data quietly. The file stays open.
void PlotCoordinateFile(std::FILE* file, const Vector3& axisX, const Vector3& axisY);

}  // namespace mapplot
