#pragma once
#include <cstdint>

namespace core {

// The program's one uniform generator of values in [0, 1).
class Random {
 public:
  void Seed(uint32_t seed) {
    state_ = seed * 2654435761u + 0x9E3779B9u;
    Next();
  }
  double Next() {
    // xorshift64*, reduced to 53 bits.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    uint64_t value = state_ * 2685821657736338717ull;
    return static_cast<double>(value >> 11) * (1.0 / 9007199254740992.0);
  }

 private:
  uint64_t state_ = 88172645463325252ull;
};

}  // namespace core
