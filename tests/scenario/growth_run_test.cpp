#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "growth/growth.h"
#include "machine/keys.h"
#include "machine/text_mode.h"
#include "scenario.h"
#include "system/errors.h"

namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::kEnter;
using platform::kEsc;
using testing_support::Scenario;

const std::vector<std::pair<int, int>> kBlock = {{13, 21}, {13, 22}, {14, 21}, {14, 22}};
const std::vector<std::pair<int, int>> kLoneCell = {{13, 21}};

// A growth run set up as the design pages or the zoo leave it: a black screen
// of full blocks and the life form's values, entered at StartGrowthRun.
struct GrowthRun : ::testing::Test {
  Scenario s;
  std::vector<long>& waits = s.keys.waits;

  GrowthRun() {
    display::BuildCellOrder(s.program.CellOrder);
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
  }

  void LifeForm(int complexity, int variant, int size,
                const std::vector<std::pair<int, int>>& seed_cells, int menu_mode, int delay = 0,
                int limit = 32000) {
    auto& life = s.program.life;
    life.Complexity = static_cast<int16_t>(complexity);
    life.RuleVariant = static_cast<int16_t>(variant);
    life.HabitatSize = static_cast<int16_t>(size);
    life.NewCellColour = 15;
    life.AgeTable = {};
    life.AgeTable[15] = 2, life.AgeTable[2] = 6, life.AgeTable[6] = 4;
    life.SeedRows = {};
    for (auto [row, column] : seed_cells) life.SeedRows[row - 5] |= 1 << (28 - column);
    life.GrowthDelay = static_cast<int16_t>(delay);
    life.CycleLimit = static_cast<int16_t>(limit);
    s.program.session.MenuMode = static_cast<core::MenuMode>(menu_mode);
  }

  // Runs StartGrowthRun and the run loop; returns the activity the loop hands on to.
  // Keys typed ahead are pending when the first generation begins.
  Activity Grow(const std::string& typed_ahead = "") {
    Activity next = shell::Enter(Activity::StartGrowthRun, s.program);
    EXPECT_EQ(next, Activity::GrowthRun);
    s.keys.TypeAhead(typed_ahead);
    return shell::Enter(Activity::GrowthRun, s.program);
  }

  const core::RunState& run() const { return s.program.run; }
  bool ScreenIsCleared() const {
    for (int row = 1; row <= 25; ++row) {
      if (!s.Row(row).empty()) return false;
      for (int column = 1; column <= 40; ++column)
        if (s.Attribute(row, column) != 3) return false;
    }
    return true;
  }
  void ExpectKeyHelpBox() const {
    const std::string rule(29, '-');
    const std::vector<std::string> rows = {"        KEYBOARD CODES TO CONTROL",
                                           "      YOUR LIFE FORM WHILE IT GROWS",
                                           "      " + rule,
                                           "      F=faster             S=slower",
                                           "      ESC=stop         ESC+ESC=exit",
                                           "      ENTER=re-start after stopping",
                                           "      " + rule,
                                           "       PRESS ANY KEY TO CONTINUE:"};
    // The six blanks and the line are printed cyan on black; the rest of the rows is cleared to 0.
    const int printed[] = {33, 35, 35, 35, 35, 35, 35, 34};
    for (int row = 1; row <= 8; ++row) {
      EXPECT_EQ(s.Row(row), rows[row - 1]);
      for (int column = 1; column <= 40; ++column) {
        bool text = column <= printed[row - 1];
        EXPECT_EQ(s.Attribute(row, column), text ? 3 : 0) << row << "," << column;
        if (!text) {
          EXPECT_EQ(s.Character(row, column), 0) << row << "," << column;
        }
      }
    }
    EXPECT_EQ(s.Character(9, 21), 219);
    EXPECT_EQ(s.machine.display.cursor_row, 8);
    EXPECT_EQ(s.machine.display.cursor_column, 34);
    EXPECT_TRUE(s.machine.display.cursor_visible);
  }
};

TEST_F(GrowthRun, SpeedKeysStepTheDelayWithinItsLimits) {
  LifeForm(3, 2, 15, kBlock, 2, 2000, 20);
  s.program.session.SpeedSetting = 2;
  s.keys.Type(" ");  // closes the key-help box
  s.keys.Type("FfFs");
  s.keys.Type("SSSSSSSSS");
  EXPECT_EQ(Grow(), Activity::PostGrowthDialog);
  EXPECT_EQ(s.program.life.GrowthDelay, 9000);
  EXPECT_EQ(run().CycleCount, 21);
  EXPECT_EQ(run().BarrenCount, 0);
  // (SpeedSetting + 1) x 2 x GrowthDelay turns per generation; none at delay 0.
  std::vector<long> expected = {6000, 6000};
  for (int delay = 2000; delay <= 9000; delay += 1000) expected.push_back(6 * delay);
  while (expected.size() < 18) expected.push_back(54000);
  EXPECT_EQ(waits, expected);
  EXPECT_TRUE(ScreenIsCleared());
  EXPECT_EQ(s.keys.beeps, 0);
}

TEST_F(GrowthRun, EscStopsWithTheMarkerAndAnotherKeyResumes) {
  LifeForm(3, 2, 15, kBlock, 1, 0, 5);
  s.keys.Type({CharKey(kEsc)});
  EXPECT_THROW(Grow(), platform::ScriptEnded);  // waiting while stopped
  EXPECT_EQ(s.Character(1, 1), '*');
  EXPECT_EQ(s.Attribute(1, 1), 141);
  EXPECT_EQ(s.keys.beeps, 1);
  EXPECT_EQ(run().CycleCount, 1);

  for (platform::Key resume : {CharKey(kEnter), CharKey('x'), ExtendedKey(platform::scan::kUp)}) {
    LifeForm(3, 2, 15, kBlock, 1, 0, 5);
    s.keys.beeps = 0;
    s.keys.Type({CharKey(kEsc), resume});
    EXPECT_EQ(Grow(), Activity::GrowRandomVariety);
    EXPECT_EQ(s.Character(1, 1), ' ');
    EXPECT_EQ(s.Attribute(1, 1), 141);
    EXPECT_EQ(s.keys.beeps, 1);
    EXPECT_EQ(run().CycleCount, 6);
  }
}

TEST_F(GrowthRun, EscEscEndsTheRunIntoTheDialogWithTheCyclesSoFar) {
  struct Case {
    int menu_mode;
    int keyless_polls;
    int cycles;
  };
  for (const Case& c : {Case{3, 0, 1}, Case{2, 0, 1}, Case{1, 0, 1}, Case{1, 4, 5}}) {
    SCOPED_TRACE(testing::Message()
                 << "menu mode " << c.menu_mode << " after " << c.keyless_polls << " polls");
    LifeForm(3, 2, 15, kBlock, c.menu_mode);
    s.keys.beeps = 0;
    if (c.menu_mode != 1) s.keys.Type(" ");
    s.keys.PassPolls(c.keyless_polls);
    s.keys.Type({CharKey(kEsc), CharKey(kEsc)});
    EXPECT_EQ(Grow(), Activity::PostGrowthDialog);
    EXPECT_EQ(run().CycleCount, c.cycles);
    EXPECT_TRUE(ScreenIsCleared());
    EXPECT_EQ(s.keys.beeps, 1);
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
  }
}

TEST_F(GrowthRun, KeyHelpBoxComesBeforeADesignedOrCapturedRun) {
  for (int menu_mode : {2, 3}) {
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
    LifeForm(3, 2, 15, kBlock, menu_mode);
    EXPECT_THROW(Grow(), platform::ScriptEnded);
    ExpectKeyHelpBox();
  }
}

TEST_F(GrowthRun, AnyOtherKeyShowsTheKeyHelpBoxAfterItsGeneration) {
  for (platform::Key key : {CharKey(kEnter), CharKey('q'), ExtendedKey(platform::scan::kLeft)}) {
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
    LifeForm(1, 1, 39, {{13, 21}}, 1);
    s.keys.PassPolls(9);
    s.keys.Type(key);
    EXPECT_THROW(Grow(), platform::ScriptEnded);
    ExpectKeyHelpBox();
    EXPECT_EQ(run().CycleCount, 10);
  }
}

// The same run twice, once with the key-help box shown in the middle of it:
// the box leaves the screen, the stop marker's cell and the life form as they
// would have been.
TEST_F(GrowthRun, KeyHelpBoxLeavesScreenAndLifeFormUnchanged) {
  auto grow = [&](bool with_box) {
    display::ClearToBlack(s.program.screen, s.program.CellOrder);
    // Colours in column 1, outside the habitat, which the box covers too.
    for (int row = 2; row <= 25; ++row) s.machine.Poke(platform::CellPosition(row, 1), row % 16);
    LifeForm(1, 1, 39, {}, 1, 0, 24);
    for (int i = 1; i <= 15; ++i)
      s.program.life.SeedRows[i] = static_cast<int16_t>(i * 2731 % 32768);
    s.keys.PassPolls(2);
    s.keys.Type({CharKey(kEsc), CharKey(kEnter)});  // stop and resume in generation 3
    if (with_box) {
      for (int i = 0; i < 12; ++i) s.keys.Type(CharKey('F'));  // F at delay 0 changes nothing
      s.keys.Type({CharKey('?'), CharKey('k')});               // the box in generation 16
    }
    EXPECT_EQ(Grow(), Activity::GrowRandomVariety);
  };
  grow(false);
  const auto screen = s.machine.memory();
  const auto state = run().CellState;
  const int16_t cur = run().CurGen;
  grow(true);
  EXPECT_EQ(s.machine.memory(), screen);
  EXPECT_EQ(run().CellState, state);
  EXPECT_EQ(run().CurGen, cur);
  EXPECT_EQ(run().CycleCount, 25);
  EXPECT_FALSE(s.machine.display.cursor_visible);
  // Growth filled the rows the box covers.
  int coloured = 0;
  for (int row = 1; row <= 8; ++row)
    for (int column = 2; column <= 40; ++column) coloured += s.Attribute(row, column) != 0;
  EXPECT_GT(coloured, 200);
}

TEST_F(GrowthRun, KeyHelpBoxRestoresEveryByteOfItsRows) {
  for (int i = 0; i < 4000; ++i) s.machine.memory()[i] = static_cast<uint8_t>(i * 37 + i / 80);
  s.machine.Poke(640, '*');
  const auto before = s.machine.memory();
  s.keys.Type("k");
  growth::ShowKeyHelp(s.program);
  EXPECT_EQ(s.machine.memory(), before);
  EXPECT_FALSE(s.machine.display.cursor_visible);
  for (uint8_t saved : run().KeyHelpSave) ASSERT_EQ(saved, 0);
}

TEST_F(GrowthRun, StopAndHelpDiscardKeysTypedAheadButSpeedKeysDoNot) {
  // Keys typed before the first generation are gone: no box, no speed change.
  LifeForm(3, 2, 15, kBlock, 1, 2000, 4);
  s.keys.TypeAhead("?F");
  EXPECT_EQ(Grow(), Activity::GrowRandomVariety);
  EXPECT_EQ(s.program.life.GrowthDelay, 2000);
  // F and S leave the keys after them for the generations that follow.
  LifeForm(3, 2, 15, kBlock, 1, 2000, 4);
  EXPECT_EQ(Grow("FFs"), Activity::GrowRandomVariety);
  EXPECT_EQ(s.program.life.GrowthDelay, 1000);
  // The box and the stop throw away what was typed after their key, so the
  // key that ends their wait is the scripted one (a key left over would end
  // it, and the scripted key would then bring the box back).
  for (const std::string& ahead : {std::string("?a"), std::string("\x1b"
                                                                  "a")}) {
    LifeForm(3, 2, 15, kBlock, 1, 0, 4);
    s.keys.Type("k");
    EXPECT_EQ(Grow(ahead), Activity::GrowRandomVariety);
    EXPECT_EQ(run().CycleCount, 5);
    EXPECT_EQ(s.keys.keys_left(), 0u);
  }
}

TEST_F(GrowthRun, LifeFormWithoutBirthsStopsAfterEightGenerations) {
  LifeForm(3, 2, 15, kLoneCell, 3, 5000, 7);
  s.keys.Type(" ");
  const int start = s.machine.SecondsOfDay();
  EXPECT_EQ(Grow(), Activity::PostGrowthDialog);
  EXPECT_EQ(run().CycleCount, 9);
  EXPECT_EQ(run().BarrenCount, 8);
  EXPECT_EQ(s.program.life.GrowthDelay, 0);
  EXPECT_EQ(s.program.life.CycleLimit, 32000);
  EXPECT_EQ(s.Row(1), "Your life form stopped growing.");
  EXPECT_EQ(s.Row(2), "If complexity, habitat, and seed are");
  EXPECT_EQ(s.Row(3), "not well-matched, the life form dies.");
  EXPECT_EQ(s.Row(4), "");
  EXPECT_EQ(s.Row(5), std::string(26, '-'));
  EXPECT_EQ(s.machine.display.cursor_row, 7);
  EXPECT_EQ(s.keys.beeps, 1);
  EXPECT_TRUE(waits.empty());
  // A pause of one second before the first generation and one after the last.
  EXPECT_EQ(s.machine.SecondsOfDay(), start + 2);
}

TEST_F(GrowthRun, BarrenGenerationsAddUpOverTheWholeRun) {
  // Births in generations 1, 2 and 4 only: the eighth barren one is generation 11.
  LifeForm(3, 2, 15, {{12, 19}, {13, 21}, {14, 21}, {14, 22}}, 2, 0, 100);
  s.keys.Type(" ");
  EXPECT_EQ(Grow(), Activity::PostGrowthDialog);
  EXPECT_EQ(run().BarrenCount, 8);
  EXPECT_EQ(run().CycleCount, 12);
  EXPECT_EQ(s.Row(1), "Your life form stopped growing.");
}

TEST_F(GrowthRun, GrowthGoesOnUntilTheCycleLimit) {
  LifeForm(3, 2, 15, kBlock, 2, 0, 40);
  s.keys.Type(" ");
  EXPECT_EQ(Grow(), Activity::PostGrowthDialog);
  EXPECT_EQ(run().CycleCount, 41);
  EXPECT_TRUE(ScreenIsCleared());
  EXPECT_EQ(s.keys.beeps, 0);

  // A designed block grows until the cycle count passes 32000.
  LifeForm(3, 2, 15, kBlock, 3, 3000, 10);
  s.keys.Type(" ");
  EXPECT_EQ(Grow(), Activity::PostGrowthDialog);
  EXPECT_EQ(run().CycleCount, 32001);
  EXPECT_EQ(run().BarrenCount, 0);

  // A stored limit the 16-bit counter cannot pass ends the run where the counter stops.
  display::ClearToBlack(s.program.screen, s.program.CellOrder);
  LifeForm(3, 2, 15, kBlock, 2, 0, 32767);
  s.keys.Type(" ");
  EXPECT_EQ(Grow(), Activity::PostGrowthDialog);
  EXPECT_EQ(run().CycleCount, 32767);
}

TEST_F(GrowthRun, RandomVarietyRunGoesStraightOnToTheNextSpecimen) {
  LifeForm(3, 2, 15, kLoneCell, 1, 0, 100);
  s.program.session.RunCount = 4;
  EXPECT_EQ(Grow(), Activity::GrowRandomVariety);
  EXPECT_EQ(run().CycleCount, 9);
  EXPECT_EQ(s.program.session.RunCount, 5);
  EXPECT_EQ(s.keys.beeps, 0);
  // Nothing is cleared or reported: the faded seed is still on the black screen.
  EXPECT_EQ(s.Character(13, 21), 219);
  EXPECT_EQ(s.Attribute(13, 21), 0);
  EXPECT_EQ(s.Character(1, 1), ' ');
  EXPECT_FALSE(s.ScreenShows("stopped"));
}

}  // namespace
