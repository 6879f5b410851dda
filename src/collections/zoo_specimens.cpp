// Replaying the zoo: every specimen once in random order, or one picked by
// its slot on the capture page.
#include <algorithm>
#include <optional>

#include "collections/collections.h"
#include "core/collections_state.h"
#include "core/program.h"
#include "display/name_page.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "growth/growth.h"

namespace collections {

namespace {

constexpr int kCapturePage = 7;

// The capture page's names: black on brown, the number field on blue.
display::NamePage NamesOf(const ZooState& zoo) {
  return {zoo.ZooNames, zoo.ZooCount, 0, 6, false, 1};
}

// Tells that a zoo entry cannot grow and why, and waits for a key.
void ShowDamagedEntry(Program& program, const std::string& problem) {
  auto& screen = program.screen;
  const std::string& name = program.zoo.ZooNames[program.zoo.ZooEntry - 1];
  screen.SetColours(display::kCyan, display::kBlack);
  screen.ClearScreen();
  screen.PrintText("");
  screen.PrintText(" Sorry! " + name.substr(0, name.find_last_not_of(' ') + 1) + " is damaged");
  screen.PrintText(" (" + problem + ") and cannot grow.");
  display::PauseWithRule(program.screen);
}

}  // namespace

Activity GrowRandomVariety(Program& program) {
  auto& screen = program.screen;
  auto& zoo = program.zoo;
  auto& session = program.session;
  if (session.RunCount == 0) {
    screen.ClearScreen();
    zoo.ShownMarks.assign(static_cast<std::size_t>(zoo.ZooCount), ' ');
    screen.SetColours(display::kKeep, display::kKeep, display::kBlack);
  }
  // Every specimen is marked once shown; a damaged one is passed over with a message.
  while (std::count(zoo.ShownMarks.begin(), zoo.ShownMarks.end(), 'X') < zoo.ZooCount) {
    int r = static_cast<int>(zoo.ZooCount * session.random.Next()) + 1;
    while (zoo.ShownMarks[r - 1] == 'X') r = r % zoo.ZooCount + 1;
    zoo.ShownMarks[r - 1] = 'X';

    screen.MoveCursor(1, 1);
    screen.PrintText(" CAPTURING THE " + zoo.ZooNames[r - 1] + " ");
    screen.PrintText(" LIFE FORM...           ");
    screen.PrintBlanks(24, true);
    growth::PauseOneSecond(program);
    zoo.ZooEntry = static_cast<int16_t>(r);
    std::optional<std::string> problem = LoadZooEntry(program);
    if (!problem) return Activity::StartGrowthRun;
    ShowDamagedEntry(program, *problem);
  }
  return Activity::MainMenu;
}

Activity CaptureSpecimen(Program& program) {
  auto& screen = program.screen;
  auto& zoo = program.zoo;
  display::ShowPage(program.machine, program.CellOrder, kCapturePage, program.session.SpeedSetting);
  screen.SetColours(display::kKeep, display::kKeep, display::kBlue);
  zoo.PageStart = 0;
  program.design.SeedIsNew = 0;
  display::FillNamePage(screen, NamesOf(zoo), zoo.PageStart);
  std::optional<int> entry = display::PickFromNamePage(screen, NamesOf(zoo), zoo.PageStart, false);
  zoo.ZooEntry = static_cast<int16_t>(*entry);
  if (std::optional<std::string> problem = LoadZooEntry(program)) {
    ShowDamagedEntry(program, *problem);
    return Activity::MainMenu;
  }
  return Activity::StartGrowthRun;
}

}  // namespace collections
