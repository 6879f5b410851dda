#include "machine/cp437.h"

namespace platform {

std::optional<uint8_t> Cp437FromUnicode(char32_t code_point) {
  // Typed characters are rare, so a plain search is enough.
  for (int code = 1; code < 256; ++code) {
    if (kCp437[code] == code_point) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

std::string Utf8(char32_t code_point) {
  std::string out;
  char32_t c = code_point;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace platform
