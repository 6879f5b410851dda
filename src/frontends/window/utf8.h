#pragma once
#include <cstdint>

namespace platform {

inline constexpr char32_t kNotACharacter = 0xFFFD;

// The code point of the UTF-8 sequence at `at`, which moves past it;
// kNotACharacter for a malformed one.
inline char32_t NextUtf8(const uint8_t*& at, const uint8_t* end) {
  uint8_t lead = *at++;
  int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return kNotACharacter;
  char32_t code_point = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if (at >= end || (*at & 0xC0) != 0x80) return kNotACharacter;
    code_point = (code_point << 6) | (*at++ & 0x3F);
  }
  return code_point;
}

}  // namespace platform
