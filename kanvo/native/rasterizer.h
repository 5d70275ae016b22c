// The rasterizer's header for files that also see the Win32 numbers: both
// declare HatchHorizontal, HatchVertical, HatchCross and HatchDiagonalCross
// in kanvo::core (enumerators in one, constants in the other), which one
// translation unit cannot hold. Here the rasterizer's four take other names;
// their values are the same. Include the rasterizer only through this file.
#pragma once

#define HatchHorizontal RasterHatchHorizontal
#define HatchVertical RasterHatchVertical
#define HatchCross RasterHatchCross
#define HatchDiagonalCross RasterHatchDiagonalCross
#include "kanvo/core/raster.h"
#undef HatchHorizontal
#undef HatchVertical
#undef HatchCross
#undef HatchDiagonalCross
