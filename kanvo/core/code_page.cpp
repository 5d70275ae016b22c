/*
 * Converts between UTF-8 and code page 1252 bytes, with AnsiToUnicode as the one table both
 * directions read. CodePageByte searches that table backwards for the bytes 0x80 to 0x9F,
 * TextToCodePage decodes UTF-8 by hand before calling CodePageByte, and CodePageToUtf8 encodes
 * each byte's character as UTF-8.
 */
#include "kanvo/core/code_page.h"

#include "kanvo/core/text_layout.h"

namespace kanvo::core {

std::uint8_t CodePageByte(char32_t c) {
  // Below 0x80 and from 0xA0 to 0xFF the byte equals the character, so only 0x80 to 0x9F needs the
  // table search.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
  for (unsigned byte = 0x80; byte < 0xA0; ++byte) {
    if (AnsiToUnicode(static_cast<unsigned char>(byte)) == c)
      return static_cast<std::uint8_t>(byte);
  }
  return '?';
}

std::size_t TextToCodePage(std::string_view utf8, std::span<std::uint8_t> out) {
  std::size_t n = 0, i = 0;
  while (i < utf8.size() && n < out.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    // A stray continuation byte, or a sequence cut off by the end of the text, is invalid: it
    // writes one '?' and moves on by a single byte, so decoding picks up again at the next byte.
    bool valid = length != 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    out[n++] = valid ? CodePageByte(c) : static_cast<std::uint8_t>('?');
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return n;
}

std::string CodePageToUtf8(std::string_view text) {
  std::string utf8;
  for (const char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    const char32_t c = AnsiToUnicode(b);
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace kanvo::core
