// Plays call scripts with the platform's GDI (run under Wine).
#include "gdi_device.h"
#include "player_main.h"

int main(int argc, char** argv) {
  return kanvo::diff::PlayerMain(argc, argv, kanvo::diff::MakeGdiDevice);
}
