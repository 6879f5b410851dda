#pragma once
#include <array>
#include <cstdint>

#include "machine/text_mode.h"

namespace core {

// The seed: 15 rows of 15 cells, in the 15 x 15 square at the habitat's centre.
inline constexpr int kSeedSide = 15;
// The growth delay: 0 (no wait) to 9000 in steps of 1000, as F and S change it in a run.
inline constexpr int16_t kFastestDelay = 0, kSlowestDelay = 9000, kDelayStep = 1000;
// The cycle limit: 1 to 32000. A designed life form grows to the most.
inline constexpr int16_t kFewestCycles = 1, kMostCycles = 32000;

constexpr bool IsGrowthDelay(long delay) {
  return delay >= kFastestDelay && delay <= kSlowestDelay && delay % kDelayStep == 0;
}
constexpr bool IsCycleLimit(long cycles) {
  return cycles >= kFewestCycles && cycles <= kMostCycles;
}

// The values that fix a life form.
struct LifeForm {
  int16_t Complexity = 0;   // 1 orthogonal, 2 diagonal, 3 all eight neighbours
  int16_t RuleVariant = 0;  // 1..3
  int16_t HabitatSize = 0;  // odd, 15..39
  int16_t NewCellColour = 0;
  std::array<int16_t, 16> AgeTable{};  // colour a fades into AgeTable[a]
  std::array<int16_t, 16> SeedRows{};  // rows 1..15; bit 14 is the leftmost cell
  int16_t GrowthDelay = 0;             // IsGrowthDelay
  int16_t CycleLimit = 0;              // IsCycleLimit
};

// Which neighbours a cell counts: complexity 1 the four orthogonal ones,
// complexity 3 all eight, any other the four diagonal ones.
enum class Neighbours { kOrthogonal, kDiagonal, kAll };

// The builds of the growth kernels: for any processor of the target; with the
// byte shuffle and blend (SSE4.1 on x86-64); with wide vectors as well (AVX2).
enum class KernelBuild : uint8_t { kPortable, kShuffle, kWide };

// The state of a growth run, rebuilt by every StartGrowthRun.
//
// Each generation buffer holds one 64-bit word per row, bit c standing for
// column c, so that a whole row is computed at once. Rows run from -7 to 33:
// the habitat's rows are -6..32 at most (rows 0 and below, 26 and above are the
// hidden rows of the widest habitats), and the rows around them, column 1,
// bit 0 and bits 41 up are always dead, which gives the habitat its dead border
// and keeps column 40 from reaching round to column 1.
struct RunState {
  int16_t BirthSum = 0;
  int16_t KeepSum = 0;
  core::Neighbours NeighbourKind = Neighbours::kOrthogonal;
  int16_t CurGen = 0;
  int16_t NextGen = 1;
  int16_t CycleCount = 0;
  int16_t BarrenCount = 0;
  int16_t BirthFlag = 0;
  int16_t SeedColour = 0;
  int16_t SeedCellCount = 0;

  static constexpr int kTopRow = -7;
  static constexpr int kBottomRow = 33;
  static constexpr int kRowWords = kBottomRow - kTopRow + 1;
  static constexpr int RowIndex(int row) { return row - kTopRow; }
  std::array<std::array<uint64_t, kRowWords>, 2> CellState{};

  // Habitat geometry: its rows (an empty range when first > last), the rows of
  // it on the screen, and its columns as a bit mask.
  int16_t HabitatFirstRow = 0, HabitatLastRow = -1;
  int16_t VisibleFirstRow = 0, VisibleLastRow = -1;
  uint64_t HabitatColumns = 0;

  // The attribute a dead cell of attribute a takes next; colours off the table turn black.
  std::array<uint8_t, 256> AgeStep{};
  // Which build of the growth kernels runs (growth::BestKernelBuild).
  KernelBuild Kernel = KernelBuild::kPortable;

  // Rows 1 to 8 of the screen while the key-help box covers them.
  std::array<uint8_t, 8 * platform::kRowBytes> KeyHelpSave{};
};

// Whether the cell at (row, column) is live in generation buffer g; rows -7..33, columns 0..63.
inline bool IsLive(const RunState& run, int g, int row, int column) {
  return (run.CellState[g][RunState::RowIndex(row)] >> column) & 1;
}
inline void SetLive(RunState& run, int g, int row, int column, bool live) {
  uint64_t& word = run.CellState[g][RunState::RowIndex(row)];
  uint64_t bit = uint64_t{1} << column;
  word = live ? (word | bit) : (word & ~bit);
}

}  // namespace core
