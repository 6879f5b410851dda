#pragma once
#include <array>
#include <cstdint>

namespace growth {

// The values that fix a life form.
struct LifeForm {
  int16_t Complexity = 0;   // 1 orthogonal, 2 diagonal, 3 all eight neighbours
  int16_t RuleVariant = 0;  // 1..3
  int16_t HabitatSize = 0;  // odd, 15..39
  int16_t NewCellColour = 0;
  std::array<int16_t, 16> AgeTable{};  // colour a fades into AgeTable[a]
  std::array<int16_t, 16> SeedRows{};  // rows 1..15; bit 14 is the leftmost cell
  int16_t GrowthDelay = 0;
  int16_t CycleLimit = 0;
};

// The state of a growth run, rebuilt by every StartGrowthRun.
struct RunState {
  int16_t BirthSum = 0;
  int16_t KeepSum = 0;
  int16_t NeighbourStepA = 0;
  int16_t NeighbourStepB = 0;
  int16_t HabitatCellCount = 0;
  int16_t HiddenTopFirst = 0, HiddenTopLast = 0, HiddenBottomFirst = 0, HiddenBottomLast = 0,
          HiddenRowSpan = 0;
  int16_t CurGen = 0;
  int16_t NextGen = 1;
  int16_t CycleCount = 0;
  int16_t BarrenCount = 0;
  int16_t BirthFlag = 0;
  int16_t SeedColour = 0;
  int16_t SeedCellCount = 0;
  // Generation buffers, indexed by the p form: 1 live, 0 dead.
  static constexpr int kPositions = 3282;
  std::array<std::array<int16_t, kPositions>, 2> CellState{};
};

}  // namespace growth
