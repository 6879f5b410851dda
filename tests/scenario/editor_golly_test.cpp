// Golly's own simulator grows an exported pattern file exactly as our engine grows the
// life form, under each of the nine rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "display/text_screen.h"
#include "editor/pattern_file.h"
#include "growth/growth.h"
#include "scenario.h"

namespace {

using Cells = std::set<std::pair<int, int>>;  // (x, y) with the habitat's centre at (0, 0)

// The shell's `command -v` exits with 0 only when it finds bgolly, so the test can skip instead of
// failing on a machine without it.
bool HaveBgolly() {
  return std::system("command -v bgolly >/dev/null 2>&1") == 0;
}

// Collects what the command prints, in blocks of up to 4096 bytes until end of file. A pipe that
// cannot be opened gives an empty string and the exit status is dropped, so the caller has to
// judge success by the text.
std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// The live cells after `generations` generations, as bgolly grows the file.
Cells GollyCells(const std::filesystem::path& dir, const std::string& pattern_file, int habitat,
                 int generations) {
  std::ofstream script(dir / "steps.txt");
  for (int g = 0; g < generations; ++g) script << "step 1\n";
  // Habitat sizes are odd, so the centre cell is (0, 0): size 15 gives h = 7 and queries from -7
  // to 7, 225 in all.
  int h = (habitat - 1) / 2;
  for (int y = -h; y <= h; ++y)
    for (int x = -h; x <= h; ++x) script << "get " << x << " " << y << "\n";
  script << "quit\n";
  // Closing flushes the script to disk before bgolly opens it.
  script.close();
  std::istringstream output(
      Run("cd '" + dir.string() + "' && bgolly --exec steps.txt '" + pattern_file + "' 2>&1"));
  Cells cells;
  std::string line;
  int answers = 0;
  while (std::getline(output, line)) {
    int x = 0, y = 0, v = 0;
    // Only a line with all three numbers counts as an answer; banners and error messages, merged
    // in by 2>&1, fall through.
    if (std::sscanf(line.c_str(), "At %d,%d -> %d", &x, &y, &v) == 3) {
      ++answers;
      if (v) cells.insert({x, y});
    }
  }
  // Without this count, a bgolly that failed to run would look like a pattern that died out.
  EXPECT_EQ(answers, habitat * habitat) << "bgolly did not answer every cell";
  return cells;
}

// Grows the life form with our engine as a random-variety run does (no key-help box),
// headlessly, for at most `generations` generations. Returns the generations grown.
int GrowOurs(testing_support::Scenario& s, int generations, Cells& cells) {
  Program& program = s.program;
  program.life.CycleLimit = static_cast<int16_t>(generations);
  program.session.MenuMode = core::MenuMode::kRandomVariety;
  display::ClearToBlack(program.screen, program.CellOrder);
  Activity next = Activity::StartGrowthRun;
  while (next == Activity::StartGrowthRun || next == Activity::GrowthRun)
    next = shell::Enter(next, program);
  // CycleCount stands one above the number of generations grown.
  int grown = program.run.CycleCount - 1;
  int h = (program.life.HabitatSize - 1) / 2;
  cells.clear();
  // The habitat's centre lies at row 13, column 21; subtracting it gives the coordinates
  // GollyCells uses. Size 15 covers rows 6 to 20 and columns 14 to 28.
  for (int row = 13 - h; row <= 13 + h; ++row)
    for (int column = 21 - h; column <= 21 + h; ++column)
      if (core::IsLive(program.run, program.run.CurGen, row, column))
        cells.insert({column - 21, row - 13});
  return grown;
}

TEST(EditorGolly, BgollyGrowsTheExportedFileAsWeDo) {
  if (!HaveBgolly()) GTEST_SKIP() << "bgolly (Debian package golly) is not installed";
  testing_support::Scenario s;
  display::BuildCellOrder(s.program.CellOrder);
  // The fixed seed makes every run test the same patterns.
  std::mt19937 random(1989);
  const int kHabitats[] = {15, 21, 27, 39};
  int rounds = 0;
  for (int complexity = 1; complexity <= 3; ++complexity) {
    for (int variant = 1; variant <= 3; ++variant) {
      for (int round = 0; round < 2; ++round, ++rounds) {
        core::LifeForm& life = s.program.life;
        life = core::LifeForm{};
        life.Complexity = static_cast<int16_t>(complexity);
        life.RuleVariant = static_cast<int16_t>(variant);
        // `rounds` runs on across the rules, so the first rule gets sizes 15 and 21, the second 27
        // and 39, and the third starts over at 15.
        life.HabitatSize = static_cast<int16_t>(kHabitats[rounds % 4]);
        life.NewCellColour = 15;
        life.AgeTable[15] = 7;
        // Sparse and dense seeds: the four-neighbour rules need room, the others a crowd.
        for (int row = 1; row <= 15; ++row) {
          int16_t bits = 0;
          // Bits 0 to 14 hold the row's 15 cells, so the value stays within 0 to 32767 and never
          // turns negative.
          for (int j = 0; j < 15; ++j)
            if (random() % 100 < (round == 0 ? 12u : 45u))
              bits = static_cast<int16_t>(bits | 1 << j);
          life.SeedRows[row] = bits;
        }
        std::string rule = editor::GollyRule(complexity, editor::RuleSumsOf(complexity, variant));
        std::string file = "rule" + std::to_string(complexity) + std::to_string(variant) + "-" +
                           std::to_string(round) + ".rle";
        s.WriteBytes(file, editor::PatternText(life, "TEST", rule));

        Cells ours;
        // Our run may end before 60 generations, so Golly is stepped by the count actually grown.
        int grown = GrowOurs(s, 60, ours);
        ASSERT_GE(grown, 1);
        Cells theirs = GollyCells(s.dir, file, life.HabitatSize, grown);
        EXPECT_EQ(ours, theirs) << "complexity " << complexity << ", variant " << variant
                                << ", habitat " << life.HabitatSize << ", rule " << rule
                                << ", after " << grown << " generations";
      }
    }
  }
}

}  // namespace
