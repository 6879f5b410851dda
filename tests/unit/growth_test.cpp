/*
 * Runs the growth kernels one generation at a time and checks the live cells, the birth flag and
 * the colours on the screen, first on small patterns worked out by hand, then against
 * growth_reference::Grid. The tests share one state, the program inside the fixture's Scenario:
 * life holds the rule, colours and seed, run the two generations and the flag, and the machine's
 * memory the screen. Start clears the screen and sets up a run, so cells and colours are planted
 * after it. Generation steps the kernel and swaps the generations, so the helpers read the newest.
 */
#include "growth/growth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "growth/growth_rules.h"
#include "growth_reference.h"
#include "machine/text_mode.h"
#include "scenario.h"

namespace {

using platform::CellPosition;
using testing_support::Scenario;

constexpr uint8_t kWhite = 15;

// A life form on a black screen, set up by StartGrowthRun as a random-variety
// run (no key-help box), ready for the kernels.
struct GrowthFixture : ::testing::Test {
  // s comes first because members are initialised in order of declaration, and life and run are
  // references into its program.
  Scenario s;
  core::LifeForm& life = s.program.life;
  core::RunState& run = s.program.run;

  GrowthFixture() { display::BuildCellOrder(s.program.CellOrder); }

  // The standard colour chain 15 -> 2 -> 6 -> 4 -> 0.
  void Start(int complexity, int variant, int size,
             const std::vector<std::pair<int, int>>& seed_cells = {}) {
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
    life.Complexity = static_cast<int16_t>(complexity);
    life.RuleVariant = static_cast<int16_t>(variant);
    life.HabitatSize = static_cast<int16_t>(size);
    life.NewCellColour = kWhite;
    life.AgeTable = {};
    life.AgeTable[15] = 2, life.AgeTable[2] = 6, life.AgeTable[6] = 4;
    life.SeedRows = {};
    // The seed square is rows 6 to 20 and columns 14 to 28, with column 28 in bit 0: cell (13, 21)
    // sets bit 7 of SeedRows[8]. Cells outside the square need Plant.
    for (auto [row, column] : seed_cells) life.SeedRows[row - 5] |= 1 << (28 - column);
    s.program.session.MenuMode = core::MenuMode::kRandomVariety;
    ASSERT_EQ(growth::StartGrowthRun(s.program), Activity::GrowthRun);
  }

  // Makes a cell live (on screen too) in the current generation, anywhere in the habitat.
  void Plant(int row, int column) {
    core::SetLive(run, run.CurGen, row, column, true);
    if (row >= 1 && row <= 25) SetAttribute(row, column, life.NewCellColour);
  }

  void CheckEveryRuleAndHabitat(core::KernelBuild build);

  void Generation() {
    // The kernel reads CurGen and writes NextGen, so the swap makes the result current for Live
    // and for the next call. BirthFlag is left as the kernel set it.
    growth::GrowGeneration(s.program);
    std::swap(run.CurGen, run.NextGen);
  }

  bool Live(int row, int column) const { return core::IsLive(run, run.CurGen, row, column); }
  uint8_t Attribute(int row, int column) const { return s.Attribute(row, column); }
  void SetAttribute(int row, int column, int value) {
    s.machine.Poke(CellPosition(row, column), static_cast<uint8_t>(value));
  }
  std::set<std::pair<int, int>> LiveCells() const {
    std::set<std::pair<int, int>> cells;
    // Goes over the hidden rows and all 64 bits of a row, wider than the widest habitat here, so a
    // live cell that strayed outside shows up in the comparison.
    for (int row = core::RunState::kTopRow; row <= core::RunState::kBottomRow; ++row)
      for (int column = 0; column < 64; ++column)
        if (Live(row, column)) cells.insert({row, column});
    return cells;
  }
};

TEST_F(GrowthFixture, RuleTableGivesEachComplexityAndVariantItsPair) {
  using core::Neighbours;
  struct Case {
    int complexity, variant, birth, keep;
    Neighbours neighbours;
  };
  // The pairs are those of growth_reference::RulePair. Complexity 3, variant 2 is the well-known
  // Life: a cell with 3 live neighbours is alive next, one with 2 stays as it is, and the rest are
  // dead.
  const Case cases[] = {
      {1, 1, 1, 1, Neighbours::kOrthogonal}, {1, 2, 1, 3, Neighbours::kOrthogonal},
      {1, 3, 1, 4, Neighbours::kOrthogonal}, {2, 1, 1, 1, Neighbours::kDiagonal},
      {2, 2, 1, 4, Neighbours::kDiagonal},   {2, 3, 1, 2, Neighbours::kDiagonal},
      {3, 1, 2, 0, Neighbours::kAll},        {3, 2, 3, 2, Neighbours::kAll},
      {3, 3, 2, 3, Neighbours::kAll}};
  for (const Case& c : cases) {
    life.Complexity = static_cast<int16_t>(c.complexity);
    life.RuleVariant = static_cast<int16_t>(c.variant);
    life.HabitatSize = 15;
    growth::SetRuleState(s.program);
    SCOPED_TRACE(testing::Message() << "complexity " << c.complexity << " variant " << c.variant);
    EXPECT_EQ(run.BirthSum, c.birth);
    EXPECT_EQ(run.KeepSum, c.keep);
    EXPECT_EQ(run.NeighbourKind, c.neighbours);
  }
}

TEST_F(GrowthFixture, DrawSeedLightsTheCellsOfTheSetBits) {
  struct Case {
    int seed_row;
    int16_t value;
    std::vector<int> columns;  // lit columns of screen row seed_row + 5
  };
  // Bit b lights column 28 - b: 0x2801 has bits 13, 11 and 0, so columns 15, 17 and 28 light up.
  // The value with 0x8000 is negative as an int16_t and stays dark although its bit 14 is set.
  const Case cases[] = {
      {1, 16384, {14}},
      {15, 1, {28}},
      {8, 32767, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
      {4, 0, {}},
      {6, static_cast<int16_t>(0x8000 | 16384), {}},  // a negative row draws nothing
      {10, 0x2801, {15, 17, 28}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed row " << c.seed_row << " value " << c.value);
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
    // Every seed-square cell starts live and coloured, so the drawing must clear the rest.
    for (int row = 6; row <= 20; ++row)
      for (int column = 14; column <= 28; ++column) {
        // DrawSeed writes generation 0, so the leftovers go there. Their colour 9 differs from the
        // seed colour 12, so a cell left undrawn cannot pass for a lit one.
        core::SetLive(run, 0, row, column, true);
        SetAttribute(row, column, 9);
      }
    life.SeedRows = {};
    life.SeedRows[c.seed_row] = c.value;
    run.SeedColour = 12;
    growth::DrawSeed(s.program, life.SeedRows);
    EXPECT_EQ(run.SeedCellCount, static_cast<int>(c.columns.size()));
    for (int row = 6; row <= 20; ++row)
      for (int column = 14; column <= 28; ++column) {
        bool lit = row == c.seed_row + 5 &&
                   std::find(c.columns.begin(), c.columns.end(), column) != c.columns.end();
        ASSERT_EQ(core::IsLive(run, 0, row, column), lit) << row << "," << column;
        ASSERT_EQ(Attribute(row, column), lit ? 12 : 0) << row << "," << column;
        ASSERT_EQ(s.Character(row, column), 219);
      }
  }
}

TEST_F(GrowthFixture, HabitatBoundsFollowTheSize) {
  struct Case {
    int size, visible_cells, first_row, last_row;
  };
  // With h = (size - 1) / 2 the rows run from 13 - h to 13 + h: size 27 gives 0 to 26, of which 25
  // are on the screen, hence 25 x 27 = 675 visible cells.
  const Case cases[] = {{15, 225, 6, 20}, {25, 625, 1, 25}, {27, 675, 0, 26}, {39, 975, -6, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    life.Complexity = 3, life.RuleVariant = 1;
    life.HabitatSize = static_cast<int16_t>(c.size);
    growth::SetRuleState(s.program);
    EXPECT_EQ(run.HabitatFirstRow, c.first_row);
    EXPECT_EQ(run.HabitatLastRow, c.last_row);
    // The visible habitat is exactly the first entries of the cell order.
    std::set<int> visible, ordered;
    for (int row = std::max(c.first_row, 1); row <= std::min(c.last_row, 25); ++row)
      for (int column = 1; column <= 40; ++column)
        if ((run.HabitatColumns >> column) & 1) visible.insert(CellPosition(row, column));
    // CellOrder is read from index 1. Since the sets must be equal, a cell listed twice among
    // these entries would leave another one missing and fail.
    for (int i = 1; i <= c.visible_cells; ++i) ordered.insert(s.program.CellOrder[i]);
    EXPECT_EQ(visible, ordered);
  }
}

TEST_F(GrowthFixture, OneCellUnderTheFirstRuleBecomesItsFourNeighbours) {
  Start(1, 1, 15, {{13, 21}});
  Generation();
  EXPECT_EQ(LiveCells(), (std::set<std::pair<int, int>>{{12, 21}, {14, 21}, {13, 20}, {13, 22}}));
  for (auto [row, column] : LiveCells()) EXPECT_EQ(Attribute(row, column), kWhite);
  EXPECT_EQ(Attribute(13, 21), 2);
  EXPECT_EQ(run.BirthFlag, 1);
}

TEST_F(GrowthFixture, LineOfThreeTurnsEveryGenerationWithABirth) {
  const std::set<std::pair<int, int>> across{{13, 20}, {13, 21}, {13, 22}};
  const std::set<std::pair<int, int>> down{{12, 21}, {13, 21}, {14, 21}};
  // The middle cell has two live neighbours and is kept, the tips have one and die, and the cells
  // above and below the middle have three and are born.
  Start(3, 2, 25, {{13, 20}, {13, 21}, {13, 22}});
  for (int generation = 1; generation <= 6; ++generation) {
    Generation();
    EXPECT_EQ(LiveCells(), generation % 2 ? down : across) << generation;
    EXPECT_EQ(run.BirthFlag, 1);
  }
  EXPECT_EQ(Attribute(13, 20), kWhite);
  EXPECT_EQ(Attribute(12, 21), 2);
}

TEST_F(GrowthFixture, BlockNeverChangesYetHasTheBirthCountEveryGeneration) {
  const std::set<std::pair<int, int>> block{{13, 21}, {13, 22}, {14, 21}, {14, 22}};
  // Each block cell has three live neighbours, the birth sum, and that count sets the flag though
  // the cell was alive already. So a still block does not count as barren.
  Start(3, 2, 15, {block.begin(), block.end()});
  for (int generation = 1; generation <= 5; ++generation) {
    Generation();
    EXPECT_EQ(LiveCells(), block);
    EXPECT_EQ(run.BirthFlag, 1);
  }
}

TEST_F(GrowthFixture, LoneCellDiesAndNothingIsBorn) {
  Start(3, 2, 15, {{13, 21}});
  for (int generation = 1; generation <= 3; ++generation) {
    Generation();
    EXPECT_TRUE(LiveCells().empty());
    EXPECT_EQ(run.BirthFlag, 0);
  }
}

TEST_F(GrowthFixture, KeepSumZeroKeepsLoneCellsAndAgesEmptyOnesToBlack) {
  Start(3, 1, 15, {{13, 21}});
  // Under birth 2 and keep 0 a cell with no live neighbours keeps its state. The lone cell keeps
  // its colour too; a dead one stays dead but still ages, and rests at black because AgeTable[0]
  // is 0.
  SetAttribute(8, 16, 15);  // a dead cell far from the live one
  const int fading[] = {2, 6, 4, 0, 0};
  for (int expected : fading) {
    Generation();
    EXPECT_TRUE(Live(13, 21));
    EXPECT_EQ(Attribute(13, 21), kWhite);
    EXPECT_EQ(Attribute(8, 16), expected);
  }
  EXPECT_EQ(LiveCells().size(), 1u);
}

TEST_F(GrowthFixture, ColoursOffTheChainTurnBlackInOneGeneration) {
  Start(3, 2, 15);
  // 9 has no entry; 141 and 31 are no colour of the table at all.
  SetAttribute(10, 15, 9);
  // The age table has 16 entries, so 141 and 31 must not index it. Nor may they be cut to four
  // bits: 31 would become 15 and turn to 2 instead of black.
  SetAttribute(10, 16, 141);
  SetAttribute(10, 17, 31);
  SetAttribute(10, 18, 6);
  Generation();
  EXPECT_EQ(Attribute(10, 15), 0);
  EXPECT_EQ(Attribute(10, 16), 0);
  EXPECT_EQ(Attribute(10, 17), 0);
  EXPECT_EQ(Attribute(10, 18), 4);
}

TEST_F(GrowthFixture, NothingOutsideTheHabitatEverChanges) {
  for (int size : {15, 39}) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    Start(1, 1, size);
    int h = (size - 1) / 2;
    // Live cells along every edge of the habitat, and colours all around it.
    for (int i = -h; i <= h; ++i) {
      // Along each edge the cells just outside have one live neighbour, the birth sum, so they
      // would be born if the habitat did not end there.
      Plant(13 + i, 21 - h);
      Plant(13 + i, 21 + h);
      Plant(13 - h, 21 + i);
      Plant(13 + h, 21 + i);
    }
    // Colour 5 ages to 0, so a cell the kernel touched would show. At size 39 column 1 is the one
    // visible column outside.
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 40; ++column)
        if (std::abs(row - 13) > h || std::abs(column - 21) > h) SetAttribute(row, column, 5);
    s.machine.Poke(640, ' '), s.machine.Poke(641, 141);
    const auto before = s.machine.memory();
    for (int generation = 0; generation < 20; ++generation) {
      Generation();
      for (auto [row, column] : LiveCells())
        ASSERT_TRUE(std::abs(row - 13) <= h && std::abs(column - 21) <= h) << row << "," << column;
    }
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 40; ++column) {
        if (std::abs(row - 13) <= h && std::abs(column - 21) <= h) continue;
        int offset = 80 * (row - 1) + 2 * (column - 1);
        ASSERT_EQ(s.machine.memory()[offset], before[offset]);
        ASSERT_EQ(s.machine.memory()[offset + 1], before[offset + 1]) << row << "," << column;
      }
  }
}

TEST_F(GrowthFixture, ColumnFortyDoesNotReachRoundToTheNextRow) {
  Start(1, 1, 39);
  // In screen memory the cell after column 40 is column 1 of the next row, so a birth to the right
  // would turn up at (14, 1). The habitat ends at column 40, which leaves three births, not four.
  Plant(13, 40);
  Generation();
  EXPECT_EQ(LiveCells(), (std::set<std::pair<int, int>>{{12, 40}, {14, 40}, {13, 39}}));
  EXPECT_EQ(Attribute(14, 1), 0);
  EXPECT_EQ(Attribute(14, 2), 0);
}

TEST_F(GrowthFixture, PatternsLeaveTheScreenIntoHiddenRowsAndComeBack) {
  // A line of three on row 1 turns into column 21 of rows 0 to 2 and back; one
  // on row 25 reaches down into row 26.
  Start(3, 2, 39);
  for (int column : {20, 21, 22}) Plant(1, column), Plant(25, column);
  Generation();
  EXPECT_TRUE(Live(0, 21));
  EXPECT_TRUE(Live(26, 21));
  EXPECT_TRUE(Live(1, 21) && Live(2, 21) && Live(24, 21));
  EXPECT_EQ(Attribute(1, 20), 2);
  Generation();
  EXPECT_FALSE(Live(0, 21));
  EXPECT_FALSE(Live(26, 21));
  EXPECT_TRUE(Live(1, 20) && Live(1, 21) && Live(1, 22));
  EXPECT_EQ(Attribute(1, 20), kWhite);
  // Growth wholly inside the hidden rows shows on the screen once it reaches row 1.
  Start(3, 2, 39);
  for (int column : {20, 21, 22}) Plant(0, column);
  Generation();
  EXPECT_TRUE(Live(-1, 21) && Live(0, 21) && Live(1, 21));
  EXPECT_EQ(Attribute(1, 21), kWhite);
  EXPECT_EQ(run.BirthFlag, 1);
  Generation();
  EXPECT_FALSE(Live(1, 21));
  EXPECT_EQ(Attribute(1, 21), 2);
  // A birth in the hidden rows alone counts as a birth.
  Start(3, 2, 39);
  for (int column : {20, 21, 22}) Plant(30, column);
  Generation();
  EXPECT_TRUE(Live(29, 21) && Live(31, 21));
  EXPECT_EQ(run.BirthFlag, 1);
  // The top and bottom hidden rows are the habitat's: row -6 grows, row -7 never does.
  Start(1, 1, 39);
  // This is the habitat's top left corner: (-7, 2) and (-6, 1) count one live neighbour each but
  // lie outside, so two births remain of four.
  Plant(-6, 2);
  Generation();
  EXPECT_EQ(LiveCells(), (std::set<std::pair<int, int>>{{-5, 2}, {-6, 3}}));
}

// Every build of the kernels this processor runs, every rule on every habitat
// size, against the reference: the live cells, the birth flag and the whole
// screen, generation after generation, from random starts (the seed alone, or
// the whole habitat filled at random) on a screen of random colours with a
// random ageing table.
TEST_F(GrowthFixture, EveryRuleAndHabitatMatchesTheReference) {
  for (core::KernelBuild build :
       {core::KernelBuild::kPortable, core::KernelBuild::kShuffle, core::KernelBuild::kWide}) {
    if (!growth::KernelBuildRuns(build)) continue;
    SCOPED_TRACE(testing::Message() << "kernel build " << static_cast<int>(build));
    CheckEveryRuleAndHabitat(build);
  }
}

void GrowthFixture::CheckEveryRuleAndHabitat(core::KernelBuild build) {
  // A fixed seed, made anew for each build, gives the builds the same starts and makes a failure
  // repeatable.
  std::mt19937 random(20240601);
  constexpr int kGenerations = 200;
  int combination = 0;
  for (int size = 15; size <= 39; size += 2) {
    for (int complexity = 1; complexity <= 3; ++complexity) {
      for (int variant = 1; variant <= 3; ++variant, ++combination) {
        SCOPED_TRACE(testing::Message()
                     << "size " << size << " complexity " << complexity << " variant " << variant);
        Start(complexity, variant, size);
        life.NewCellColour = static_cast<int16_t>(1 + random() % 15);
        for (int a = 0; a < 16; ++a) life.AgeTable[a] = static_cast<int16_t>(random() % 16);
        // Black mostly stays black; now and then it does not, which every cell must show.
        if (combination % 7 != 3) life.AgeTable[0] = 0;
        // The colours were changed after Start, so the rule state is set again. Kernel is written
        // after that call, so the build under test is the one the generations begin with.
        growth::SetRuleState(s.program);
        run.Kernel = build;
        for (int cell = 0; cell < 1000; ++cell)
          s.machine.memory()[2 * cell + 1] = static_cast<uint8_t>(random() % 16);

        growth_reference::Grid grid(size, complexity, variant);
        const int h = (size - 1) / 2;
        run.CellState[run.CurGen].fill(0);
        // Variant is the innermost loop, so combination % 3 is variant - 1: variant 1 starts from
        // the seed square alone, variants 2 and 3 from the whole habitat.
        const bool whole_habitat = combination % 3 != 0;
        for (int row = 13 - h; row <= 13 + h; ++row)
          for (int column = 21 - h; column <= 21 + h; ++column) {
            bool in_seed = std::abs(row - 13) <= 7 && std::abs(column - 21) <= 7;
            if ((whole_habitat || in_seed) && random() % 8 < 3) {
              core::SetLive(run, run.CurGen, row, column, true);
              grid.SetLive(row, column, 1);
            }
          }

        // Takes 4000 bytes, though the 25 x 40 cells fill 2000: Grid::Step writes within the first
        // half, so a kernel that changed bytes past the visible page fails the memcmp.
        std::vector<uint8_t> screen(s.machine.memory().begin(), s.machine.memory().begin() + 4000);
        for (int generation = 1; generation <= kGenerations; ++generation) {
          bool birth =
              grid.Step(screen.data(), static_cast<uint8_t>(life.NewCellColour), life.AgeTable);
          Generation();
          ASSERT_EQ(run.BirthFlag, birth ? 1 : 0) << "generation " << generation;
          // RowBits gives 0 for rows outside the habitat, and whole words are compared, so a stray
          // live bit beyond the habitat's edge fails too.
          for (int row = core::RunState::kTopRow; row <= core::RunState::kBottomRow; ++row)
            ASSERT_EQ(run.CellState[run.CurGen][core::RunState::RowIndex(row)], grid.RowBits(row))
                << "generation " << generation << " row " << row;
          ASSERT_EQ(std::memcmp(screen.data(), s.machine.memory().data(), 4000), 0)
              << "generation " << generation;
        }
      }
    }
  }
}

}  // namespace
