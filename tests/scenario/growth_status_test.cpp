// The status line of a growth run and the end of a settled run: the line
// follows every generation and says when the life form repeats itself; with
// --stop-when-settled the run ends there as at its cycle limit, and without
// the options nothing of the faithful run changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "growth/growth.h"
#include "scenario.h"

namespace {

using testing_support::Scenario;

using Cells = std::vector<std::pair<int, int>>;
const Cells kBlinker = {{13, 20}, {13, 21}, {13, 22}};
const Cells kBlock = {{13, 21}, {13, 22}, {14, 21}, {14, 22}};
const Cells kLoneCell = {{13, 21}};

// A run of life form B3/S23 (complexity 3, variant 2) entered at StartGrowthRun
// as the menu mode has it, with a key for the key-help box of a replay.
struct GrowthOf {
  Scenario s;
  GrowthOf(const Cells& seed, core::MenuMode mode, int limit, platform::Comforts comforts) {
    s.machine.comforts = comforts;
    display::BuildCellOrder(s.program.CellOrder);
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
    auto& life = s.program.life;
    life.Complexity = 3;
    life.RuleVariant = 2;
    life.HabitatSize = 15;
    life.NewCellColour = 15;
    life.AgeTable = {};
    life.AgeTable[15] = 2;
    for (auto [row, column] : seed) life.SeedRows[row - 5] |= 1 << (28 - column);
    life.GrowthDelay = 2000;
    life.CycleLimit = static_cast<int16_t>(limit);
    s.program.session.MenuMode = mode;
    if (mode != core::MenuMode::kRandomVariety) s.keys.Type(" ");
    EXPECT_EQ(shell::Enter(Activity::StartGrowthRun, s.program), Activity::GrowthRun);
    next = shell::Enter(Activity::GrowthRun, s.program);
  }
  Activity next = Activity::StartUp;
};

TEST(GrowthStatus, FollowsEveryGenerationAndSaysWhenItHasSettled) {
  // A replay at its stored delay of 2000: speed 8.
  GrowthOf run(kBlinker, core::MenuMode::kCapture, 6, {});
  const std::vector<std::string> expected = {
      "generation 1  cells 3  speed 8",
      "generation 2  cells 3  speed 8  settled at 0, period 2  Esc Esc ends",
      "generation 3  cells 3  speed 8  settled at 0, period 2  Esc Esc ends",
      "generation 4  cells 3  speed 8  settled at 0, period 2  Esc Esc ends",
      "generation 5  cells 3  speed 8  settled at 0, period 2  Esc Esc ends",
      "generation 6  cells 3  speed 8  settled at 0, period 2  Esc Esc ends",
      ""};
  EXPECT_EQ(run.s.keys.statuses, expected);
  EXPECT_EQ(run.s.program.run.CycleCount, 7);
}

TEST(GrowthStatus, StopWhenSettledEndsTheRunAsItsLimitDoes) {
  struct Case {
    std::string name;
    Cells seed;
    core::MenuMode mode;
    platform::Comforts comforts;
    int cycles;
    Activity next;
  };
  const platform::Comforts plain{}, stopping{true, true}, stopping_quietly{false, true};
  const std::vector<Case> cases = {
      {"a blinker runs to its limit", kBlinker, core::MenuMode::kCapture, plain, 41,
       Activity::PostGrowthDialog},
      {"or ends when it repeats", kBlinker, core::MenuMode::kCapture, stopping, 3,
       Activity::PostGrowthDialog},
      {"with the status line off too", kBlinker, core::MenuMode::kCapture, stopping_quietly, 3,
       Activity::PostGrowthDialog},
      {"a series goes on to its next specimen", kBlinker, core::MenuMode::kRandomVariety, stopping,
       3, Activity::GrowRandomVariety},
      // A block has the birth count in every generation: it runs to its limit.
      {"a block runs to its limit", kBlock, core::MenuMode::kCapture, plain, 41,
       Activity::PostGrowthDialog},
      {"or ends at once", kBlock, core::MenuMode::kCapture, stopping, 2,
       Activity::PostGrowthDialog},
      // A lone cell dies: eight barren generations stop it, or its first repeat.
      {"a lone cell stops growing", kLoneCell, core::MenuMode::kCapture, plain, 9,
       Activity::PostGrowthDialog},
      {"or ends when nothing is left", kLoneCell, core::MenuMode::kCapture, stopping, 3,
       Activity::PostGrowthDialog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GrowthOf run(c.seed, c.mode, 40, c.comforts);
    EXPECT_EQ(run.next, c.next);
    EXPECT_EQ(run.s.program.run.CycleCount, c.cycles);
    EXPECT_EQ(run.s.keys.statuses.empty(), !c.comforts.status_line);
    // A run that ends settled says nothing of having stopped growing.
    EXPECT_EQ(run.s.ScreenShows("stopped growing"), c.cycles == 9);
  }
}

}  // namespace
