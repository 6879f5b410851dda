#pragma once
#include <cstdint>

namespace platform {

// One key as the PC keyboard delivers it: a character, or code 0 and a scan code.
struct Key {
  uint8_t character = 0;
  uint8_t scan = 0;
  bool IsExtended() const { return character == 0; }
  // The code of the last character delivered: the scan code of an extended key.
  int LastCode() const { return IsExtended() ? scan : character; }
  bool operator==(const Key&) const = default;
};

namespace scan {
inline constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kInsert = 82, kDelete = 83,
                         kHome = 71, kEnd = 79, kPageUp = 73, kPageDown = 81, kF1 = 59, kF10 = 68;
}

inline constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8;

inline Key CharKey(uint8_t c) {
  return Key{c, 0};
}
inline Key ExtendedKey(uint8_t scan_code) {
  return Key{0, scan_code};
}

}  // namespace platform
