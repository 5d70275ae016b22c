// Text between UTF-8, which window systems and browsers speak, and the 8-bit
// characters of Windows code page 1252, which kanvo's text and key bytes
// are. Pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kanvo::core {

// The code page's byte of a character; '?' for one the code page lacks.
std::uint8_t CodePageByte(char32_t c);

// The 8-bit characters of UTF-8 text, written into out; a character the
// code page lacks, or a byte that is not UTF-8, becomes '?'. Returns how
// many.
std::size_t TextToCodePage(std::string_view utf8, std::span<std::uint8_t> out);

// 8-bit text of the code page (a window title) as UTF-8; the code page's
// five unassigned bytes stand for themselves.
std::string CodePageToUtf8(std::string_view text);

}  // namespace kanvo::core
