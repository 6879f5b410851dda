/*
 * Sets up everything a run needs before its first generation. StartGrowthRun has PrepareRun do the
 * work and then hands over to the GrowthRun activity. PrepareRun clears the buffers, draws the
 * seed into buffer 0 and onto the screen, derives the rule through SetRuleState and resets the
 * counters that the run loop advances.
 */
#include <algorithm>
#include <array>

#include "core/program.h"
#include "growth/growth.h"
#include "growth/growth_rules.h"
#include "machine/text_mode.h"

namespace growth {

namespace {

// (BirthSum, KeepSum) pairs, pair 3 x Complexity + RuleVariant - 3 counted from 1.
constexpr std::array<int16_t, 18> kRuleTable = {1, 1, 1, 3, 1, 4, 1, 1, 1,
                                                4, 1, 2, 2, 0, 3, 2, 2, 3};

constexpr int kSeedFirstRow = 6;
constexpr int kSeedFirstColumn = 14;
using core::kSeedSide;
constexpr uint8_t kBlank = 32;
// Light magenta on black, blinking.
constexpr uint8_t kStopMarkerAttribute = platform::kBlinkBit | 13;

}  // namespace

void DrawSeed(Program& program, const std::array<int16_t, 16>& seed_rows) {
  RunState& run = program.run;
  const auto colour = static_cast<uint8_t>(run.SeedColour);
  run.SeedCellCount = 0;
  for (int i = 1; i <= kSeedSide; ++i) {
    const int row = kSeedFirstRow + i - 1;
    // Walking the mask down from the leftmost bit; a negative row stays empty.
    int value = seed_rows[i];
    int mask = 16384;
    for (int j = 0; j < kSeedSide; ++j, mask /= 2) {
      const int column = kSeedFirstColumn + j;
      const int p = platform::CellPosition(row, column);
      // A bit is set when its weight still fits into what is left of value. For 20480, 16384 fits
      // and leaves 4096, 8192 does not, and 4096 does: columns 14 and 16 live, the rest dead.
      if (mask > value) {
        program.screen.PutScreenByte(p, 0);
        SetLive(run, 0, row, column, false);
      } else {
        program.screen.PutScreenByte(p, colour);
        SetLive(run, 0, row, column, true);
        value -= mask;
        ++run.SeedCellCount;
      }
    }
  }
}

RulePair LookUpRule(int complexity, int variant) {
  // Values the life-form pages never produce give a rule under which nothing
  // is born or kept, rather than a look outside the table.
  const int pair = 3 * complexity + variant - 3;
  if (complexity < 1 || complexity > 3 || variant < 1 || variant > 3) return {-1, -1};
  // Complexity 2 with variant 3 is pair 6, entries 10 and 11: birth sum 1, keep sum 2.
  return {kRuleTable[2 * (pair - 1)], kRuleTable[2 * (pair - 1) + 1]};
}

void SetRuleState(Program& program) {
  const LifeForm& life = program.life;
  RunState& run = program.run;
  run.NeighbourKind = life.Complexity == 1   ? core::Neighbours::kOrthogonal
                      : life.Complexity == 3 ? core::Neighbours::kAll
                                             : core::Neighbours::kDiagonal;

  const RulePair rule = LookUpRule(life.Complexity, life.RuleVariant);
  run.BirthSum = rule.BirthSum;
  run.KeepSum = rule.KeepSum;

  // An even size acts as the odd one below it: 10 gives h = 4, a square 9 wide.
  const int s = life.HabitatSize;

  // The square of half-width h around row 13, column 21; at most 39 wide, which
  // fills columns 2 to 40.
  const int h = s >= 1 ? std::min((s - 1) / 2, 19) : -1;
  // A size below 1 gives a last row before the first, so GrowGeneration computes and paints no
  // row.
  if (h < 0) {
    run.HabitatFirstRow = 0, run.HabitatLastRow = -1, run.HabitatColumns = 0;
  } else {
    run.HabitatFirstRow = static_cast<int16_t>(13 - h);
    run.HabitatLastRow = static_cast<int16_t>(13 + h);
    // Bit c stands for column c. For h = 2, five ones shifted by 19 cover columns 19 to 23.
    run.HabitatColumns = ((uint64_t{1} << (2 * h + 1)) - 1) << (21 - h);
  }
  run.VisibleFirstRow = std::max<int16_t>(run.HabitatFirstRow, 1);
  run.VisibleLastRow = std::min<int16_t>(run.HabitatLastRow, 25);

  for (int a = 0; a < 256; ++a)
    run.AgeStep[a] = a < 16 ? static_cast<uint8_t>(life.AgeTable[a]) : 0;
  run.Kernel = BestKernelBuild();
}

RunKind RunKindOf(core::MenuMode mode) {
  switch (mode) {
    case core::MenuMode::kRandomVariety:
      return RunKind::kVariety;
    case core::MenuMode::kDesign:
      return RunKind::kDesigned;
    default:
      return RunKind::kReplay;
  }
}

Activity StartGrowthRun(Program& program) {
  PrepareRun(program, RunKindOf(program.session.MenuMode));
  return Activity::GrowthRun;
}

void PrepareRun(Program& program, RunKind kind) {
  LifeForm& life = program.life;
  RunState& run = program.run;
  auto& screen = program.screen;
  auto& session = program.session;

  // Growth reads the rows just outside the habitat as neighbours but does not write them, so
  // leftovers there would go on being counted.
  for (auto& buffer : run.CellState) buffer.fill(0);
  run.SeedColour = life.NewCellColour;
  DrawSeed(program, life.SeedRows);
  screen.PutScreenByte(platform::CellPosition(1, 1) - 1, kBlank);
  // The marker's colour is set once, under a blank. The habitat starts at column 2 or later, so no
  // repaint changes it.
  screen.PutScreenByte(platform::CellPosition(1, 1), kStopMarkerAttribute);
  screen.MoveCursor(1, 1);
  screen.SetColours(display::kCyan, display::kBlack, display::kBlack);
  // The box saves and restores rows 1 to 8, so the seed and marker cell must be drawn before it.
  if (kind != RunKind::kVariety) ShowKeyHelp(program);

  SetRuleState(program);
  run.BirthFlag = 0;
  run.BarrenCount = 0;
  run.CurGen = 0;
  run.NextGen = 1;
  run.CycleCount = 1;
  ++session.RunCount;
  if (kind == RunKind::kDesigned) {
    // This changes the life form itself, so both values outlast the run.
    life.GrowthDelay = 0;
    life.CycleLimit = core::kMostCycles;
  }

  PauseOneSecond(program);
  // Keys pressed during the pause are dropped, or the first generation would act on them.
  program.machine.DiscardKeys();
  session.KeyText.clear();
}

}  // namespace growth
