// The command line shared by both players:
//   play SCRIPTS RESULTS   plays every script, writes the results file
//   dump SCRIPTS           prints each page as rows of pixel values
//   random COUNT SEED      plays generated scripts and keeps nothing (a run
//                          under the sanitizers)
#pragma once

#include <functional>
#include <memory>

#include "player.h"

namespace kanvo::diff {

bool ReadWholeFile(const char* name, std::vector<std::uint8_t>& bytes);
bool WriteWholeFile(const char* name, const std::vector<std::uint8_t>& bytes);
// Reads and parses a file of scripts; when it cannot, says why on stderr and
// returns false.
bool ReadScriptsFile(const char* name, std::vector<Script>& scripts);
// The value of pixel (x, y), y counted from the top, of a stored page.
std::uint32_t StoredPixel(const std::vector<std::uint8_t>& page, int width, int height,
                          int bitsPerPixel, int x, int y);

int PlayerMain(int argc, char** argv, const std::function<std::unique_ptr<Device>()>& make);

}  // namespace kanvo::diff
