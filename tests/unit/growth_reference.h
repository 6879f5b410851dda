// A plainly written life-like rule on a bounded square grid, to check the
// growth kernels against: a cell is born when its count of live neighbours
// equals the birth sum, keeps its state when the count equals the keep sum,
// and is dead otherwise. The habitat is centred on row 13, column 21; cells
// outside it are always dead.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace growth_reference {

inline std::pair<int, int> RulePair(int complexity, int variant) {
  static const int kPairs[3][3][2] = {
      {{1, 1}, {1, 3}, {1, 4}}, {{1, 1}, {1, 4}, {1, 2}}, {{2, 0}, {3, 2}, {2, 3}}};
  return {kPairs[complexity - 1][variant - 1][0], kPairs[complexity - 1][variant - 1][1]};
}

inline std::vector<std::pair<int, int>> Neighbourhood(int complexity) {
  if (complexity == 1) return {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  if (complexity == 2) return {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  return {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
}

class Grid {
 public:
  Grid(int size, int complexity, int variant)
      : size_(size),
        half_(size / 2),
        width_(size + 2),
        live_(width_ * width_, 0),
        next_(width_ * width_, 0) {
    std::tie(birth_sum_, keep_sum_) = RulePair(complexity, variant);
    for (auto [dr, dc] : Neighbourhood(complexity)) offsets_.push_back(dr * width_ + dc);
  }

  // Screen coordinates of the cell; anything outside the habitat is dead.
  bool Inside(int row, int column) const {
    return row >= 13 - half_ && row <= 13 + half_ && column >= 21 - half_ && column <= 21 + half_;
  }
  int Live(int row, int column) const {
    return Inside(row, column) ? live_[Index(row, column)] : 0;
  }
  void SetLive(int row, int column, int value) { live_[Index(row, column)] = value; }
  // A screen row of the grid with bit c for column c.
  uint64_t RowBits(int row) const {
    if (row < 13 - half_ || row > 13 + half_) return 0;
    const int* live = live_.data() + Index(row, 21 - half_);
    uint64_t bits = 0;
    for (int k = 0; k < size_; ++k) bits |= static_cast<uint64_t>(live[k]) << (21 - half_ + k);
    return bits;
  }

  // One generation. The screen (4000 bytes of page 0) is repainted as the
  // cell rule says for the habitat cells on rows 1 to 25: a birth shows
  // new_colour, a dead cell's attribute a becomes age_table[a], and a live
  // cell kept by the keep sum is left alone. Returns whether any cell had the
  // birth sum.
  bool Step(uint8_t* screen, uint8_t new_colour, const std::array<int16_t, 16>& age_table) {
    // Plain pointers: this runs for every generation of the sanitizer build's tests.
    const int* live = live_.data();
    int* next = next_.data();
    const int* offsets = offsets_.data();
    const int neighbours = static_cast<int>(offsets_.size());
    const int16_t* ages = age_table.data();
    bool birth_seen = false;
    for (int row = 13 - half_; row <= 13 + half_; ++row) {
      for (int column = 21 - half_; column <= 21 + half_; ++column) {
        const int i = Index(row, column);
        int count = 0;
        for (int k = 0; k < neighbours; ++k) count += live[i + offsets[k]];
        bool birth = false;
        if (count == birth_sum_) {
          next[i] = 1;
          birth = true;
          birth_seen = true;
        } else if (count == keep_sum_) {
          next[i] = live[i];
        } else {
          next[i] = 0;
        }
        if (row >= 1 && row <= 25) {
          uint8_t& attribute = screen[80 * (row - 1) + 2 * (column - 1) + 1];
          if (birth)
            attribute = new_colour;
          else if (next[i] == 0)
            attribute = static_cast<uint8_t>(ages[attribute]);
        }
      }
    }
    live_.swap(next_);
    return birth_seen;
  }

 private:
  // The grid has a dead border one cell wide all round.
  int Index(int row, int column) const {
    return (row - 13 + half_ + 1) * width_ + (column - 21 + half_ + 1);
  }

  int size_;
  int half_;
  int width_;
  int birth_sum_ = 0;
  int keep_sum_ = 0;
  std::vector<int> offsets_;
  std::vector<int> live_;
  std::vector<int> next_;
};

}  // namespace growth_reference
