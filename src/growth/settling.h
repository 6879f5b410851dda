#pragma once
// Whether a growing life form repeats itself, and the status line of a run.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/lifeform.h"

namespace growth {

// The longest period a run is watched for.
inline constexpr int kLongestPeriod = 64;

// A life form that repeats itself: from generation `since` on, every
// `period` generations.
struct Settling {
  int period = 0;
  int since = 0;
  bool operator==(const Settling&) const = default;
};

// One generation's cells, hidden rows and all, as the run keeps them.
using GenerationCells = std::array<uint64_t, core::RunState::kRowWords>;

// Watches the generations of a run, one after another, for the first one
// that equals one of the kLongestPeriod before it. A generation costs a hash
// of its rows and a copy into a ring; only one whose hash matches is compared
// in full, so a false match of hashes is never taken for a repeat.
class SettlingWatch {
 public:
  // Looks at the next generation; once settled it looks no further.
  void Look(int generation, const GenerationCells& cells);
  const std::optional<Settling>& settled() const { return settled_; }

 private:
  std::array<GenerationCells, kLongestPeriod> ring_{};
  std::array<uint64_t, kLongestPeriod> hashes_{};
  std::array<int, kLongestPeriod> generations_{};
  int kept_ = 0;  // generations in the ring
  int next_ = 0;  // the slot of the next one
  std::optional<Settling> settled_;
};

int LiveCells(const GenerationCells& cells);

// "generation 41  cells 310  speed 7", and once it has settled
// "  settled at G, period P  Esc Esc ends" after it, in 80 characters at most.
// The speed counts the ten steps of F and S, 10 the fastest; a delay off those
// steps is shown as itself.
std::string StatusLine(int generation, int live_cells, int growth_delay,
                       const std::optional<Settling>& settled);

}  // namespace growth
