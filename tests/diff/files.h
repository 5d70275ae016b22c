// The files the players and the comparison read and write.
#pragma once

#include <cstdint>
#include <vector>

#include "script.h"

namespace kanvo::diff {

bool ReadWholeFile(const char* name, std::vector<std::uint8_t>& bytes);
bool WriteWholeFile(const char* name, const std::vector<std::uint8_t>& bytes);
// Reads and parses a file of scripts; when it cannot, says why on stderr and
// returns false.
bool ReadScriptsFile(const char* name, std::vector<Script>& scripts);
// The value of pixel (x, y), y counted from the top, of a stored page.
std::uint32_t StoredPixel(const std::vector<std::uint8_t>& page, int width, int height,
                          int bitsPerPixel, int x, int y);

}  // namespace kanvo::diff
