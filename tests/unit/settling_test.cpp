// The watch for a life form that repeats itself, against a comparison of
// every generation with every one before it, on life forms of known periods
// grown by the run's own rules.
#include "growth/settling.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "growth/growth.h"
#include "growth/growth_rules.h"
#include "scenario.h"

namespace {

using growth::GenerationCells;
using growth::Settling;
using testing_support::Scenario;

using Cells = std::vector<std::pair<int, int>>;  // (row, column) on the screen

// The first generation n that equals one before it, at most kLongestPeriod
// back, found by comparing whole generations; nullopt when none does.
std::optional<std::pair<int, Settling>> FirstRepeat(
    const std::vector<GenerationCells>& generations) {
  for (int n = 1; n < static_cast<int>(generations.size()); ++n)
    for (int m = std::max(0, n - growth::kLongestPeriod); m < n; ++m)
      if (generations[m] == generations[n]) return std::pair{n, Settling{n - m, m}};
  return std::nullopt;
}

Cells Row(int row, int first_column, int length) {
  Cells cells;
  for (int c = 0; c < length; ++c) cells.push_back({row, first_column + c});
  return cells;
}

// The period-3 oscillator of four rings of three-cell bars around its centre.
Cells ThreeBarRings() {
  Cells cells;
  const int bars[] = {2, 3, 4, 8, 9, 10};  // offsets within its 13 x 13 square
  for (int r : {0, 5, 7, 12})
    for (int c : bars) cells.push_back({7 + r, 15 + c});
  for (int c : {0, 5, 7, 12})
    for (int r : bars) cells.push_back({7 + r, 15 + c});
  return cells;
}

struct Pattern {
  std::string name;
  Cells seed;
  int generations;  // grown and watched
  std::optional<int> period;
};

TEST(SettlingWatch, FindsTheFirstRepeatOfEveryPatternAsAFullComparisonDoes) {
  const Cells block = {{13, 21}, {13, 22}, {14, 21}, {14, 22}};
  const Cells glider = {{11, 20}, {12, 21}, {13, 19}, {13, 20}, {13, 21}};
  const Cells r_pentomino = {{12, 21}, {12, 22}, {13, 20}, {13, 21}, {14, 21}};
  const std::vector<Pattern> patterns = {
      {"block (still life)", block, 20, 1},
      {"blinker", Row(13, 20, 3), 20, 2},
      {"bar rings (period 3)", ThreeBarRings(), 40, 3},
      {"ten in a row (period 15)", Row(13, 16, 10), 120, 15},
      // It glides on towards the habitat's edge: no generation repeats before the limit.
      {"glider", glider, 40, std::nullopt},
      {"r-pentomino", r_pentomino, 200, std::nullopt},
  };
  for (const Pattern& pattern : patterns) {
    SCOPED_TRACE(pattern.name);
    Scenario s;
    display::BuildCellOrder(s.program.CellOrder);
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
    core::LifeForm& life = s.program.life;
    life.Complexity = 3;
    life.RuleVariant = 2;
    life.HabitatSize = 39;  // hidden rows above and below the screen
    life.NewCellColour = 15;
    life.AgeTable = {};
    life.AgeTable[15] = 2;
    for (auto [row, column] : pattern.seed) life.SeedRows[row - 5] |= 1 << (28 - column);
    s.program.session.MenuMode = core::MenuMode::kRandomVariety;
    ASSERT_EQ(growth::StartGrowthRun(s.program), Activity::GrowthRun);

    core::RunState& run = s.program.run;
    growth::SettlingWatch watch;
    std::vector<GenerationCells> generations = {run.CellState[run.CurGen]};
    watch.Look(0, generations.back());
    std::optional<std::pair<int, Settling>> found;
    for (int n = 1; n <= pattern.generations; ++n) {
      growth::GrowGeneration(s.program);
      std::swap(run.CurGen, run.NextGen);
      generations.push_back(run.CellState[run.CurGen]);
      watch.Look(n, generations.back());
      // Settled from the generation that first repeats one before it, and as it says.
      std::optional<std::pair<int, Settling>> expected = FirstRepeat(generations);
      EXPECT_EQ(watch.settled().has_value(), expected.has_value()) << "generation " << n;
      if (expected && watch.settled()) {
        EXPECT_EQ(*watch.settled(), expected->second) << "generation " << n;
      }
      if (expected && !found) found = expected;
    }
    EXPECT_EQ(found.has_value(), pattern.period.has_value());
    if (found && pattern.period) {
      EXPECT_EQ(found->second.period, *pattern.period);
    }
  }
}

TEST(SettlingWatch, TheHiddenRowsCount) {
  // Two generations alike on the screen's rows but not in a hidden row.
  GenerationCells first{}, second{};
  first[core::RunState::RowIndex(10)] = second[core::RunState::RowIndex(10)] = 0b110;
  second[core::RunState::RowIndex(-3)] = 0b1000;
  growth::SettlingWatch watch;
  watch.Look(0, first);
  watch.Look(1, second);
  EXPECT_FALSE(watch.settled());
  watch.Look(2, first);
  ASSERT_TRUE(watch.settled());
  EXPECT_EQ(*watch.settled(), (Settling{2, 0}));
}

TEST(SettlingWatch, PeriodsUpToTheRingAndNoFurther) {
  // Generation n is cycle position n % period, each position a different row.
  for (int period : {1, 7, 60, growth::kLongestPeriod, growth::kLongestPeriod + 1}) {
    SCOPED_TRACE(period);
    growth::SettlingWatch watch;
    for (int n = 0; n <= 3 * period; ++n) {
      GenerationCells cells{};
      cells[n % period % core::RunState::kRowWords] = uint64_t{1}
                                                      << (n % period / core::RunState::kRowWords);
      watch.Look(n + 5, cells);
    }
    if (period <= growth::kLongestPeriod) {
      ASSERT_TRUE(watch.settled());
      EXPECT_EQ(*watch.settled(), (Settling{period, 5}));
    } else {
      EXPECT_FALSE(watch.settled());
    }
  }
}

TEST(StatusLine, SaysTheGenerationTheCellsTheSpeedAndASettling) {
  struct Case {
    int generation, cells, delay;
    std::optional<Settling> settled;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, 4, 0, std::nullopt, "generation 1  cells 4  speed 10"},
      {41, 310, 3000, std::nullopt, "generation 41  cells 310  speed 7"},
      {9, 0, 9000, std::nullopt, "generation 9  cells 0  speed 1"},
      {12, 6, 2500, std::nullopt, "generation 12  cells 6  delay 2500"},
      {12, 6, 10000, std::nullopt, "generation 12  cells 6  delay 10000"},
      {39, 3, 0, Settling{2, 37},
       "generation 39  cells 3  speed 10  settled at 37, period 2  Esc Esc ends"},
      // The longest there is still fits an 80-column line.
      {32000, 975, 0, Settling{64, 31000},
       "generation 32000  cells 975  speed 10  settled at 31000, period 64  Esc Esc ends"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(growth::StatusLine(c.generation, c.cells, c.delay, c.settled), c.text);
    EXPECT_LE(c.text.size(), 80u);
  }
}

}  // namespace
