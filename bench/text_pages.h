#pragma once
#include <array>
#include <cstdint>

using Page = std::array<uint8_t, 2000>;

// Text in many colours, the worst case; `variant` changes every cell's character and attribute.
inline Page TextPage(int variant) {
  Page page{};
  for (int i = 0; i < 1000; ++i) {
    page[2 * i] = static_cast<uint8_t>('A' + (i + variant) % 26);
    page[2 * i + 1] = static_cast<uint8_t>(((i + variant) * 7 + variant) % 128);
  }
  return page;
}
