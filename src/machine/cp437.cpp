#include "machine/cp437.h"

namespace platform {

std::optional<uint8_t> Cp437FromUnicode(char32_t code_point) {
  // Typed characters are rare, so a plain search is enough.
  for (int code = 1; code < 256; ++code) {
    if (kCp437[code] == code_point) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

}  // namespace platform
