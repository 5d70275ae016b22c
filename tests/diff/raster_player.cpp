// Plays call scripts on kanvo's rasterizer.
#include "player_main.h"
#include "raster_device.h"

int main(int argc, char** argv) {
  return kanvo::diff::PlayerMain(argc, argv, kanvo::diff::MakeRasterDevice);
}
