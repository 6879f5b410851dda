// Replaying the zoo: every specimen once in random order, or one picked by
// its slot on the capture page.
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

}  // namespace

Activity GrowRandomVariety(Program& program) {
  auto& screen = program.screen;
  auto& zoo = program.zoo;
  auto& session = program.session;
  if (session.RunCount == 0) {
    screen.ClearScreen();
    zoo.ShownMarks.assign(static_cast<std::size_t>(zoo.ZooCount), ' ');
    screen.SetColours(-1, -1, 0);
  }
  if (session.RunCount >= zoo.ZooCount) return Activity::MainMenu;

  int r = static_cast<int>(zoo.ZooCount * session.random.Next()) + 1;
  while (zoo.ShownMarks[r - 1] == 'X') r = r % zoo.ZooCount + 1;
  zoo.ShownMarks[r - 1] = 'X';

  screen.MoveCursor(1, 1);
  screen.PrintText(" CAPTURING THE " + zoo.ZooNames[r - 1] + " ");
  screen.PrintText(" LIFE FORM...           ");
  screen.PrintBlanks(24, true);
  growth::PauseOneSecond(program);
  zoo.ZooEntry = static_cast<int16_t>(r);
  LoadZooEntry(program);
  return Activity::StartGrowthRun;
}

Activity CaptureSpecimen(Program& program) {
  auto& screen = program.screen;
  auto& zoo = program.zoo;
  display::ShowPage(program.machine, program.CellOrder, kCapturePage, program.session.SpeedSetting);
  screen.SetColours(-1, -1, 1);
  zoo.PageStart = 0;
  program.design.SeedIsNew = 0;
  display::FillNamePage(screen, NamesOf(zoo), zoo.PageStart);
  std::optional<int> entry = display::PickFromNamePage(screen, NamesOf(zoo), zoo.PageStart, false);
  zoo.ZooEntry = static_cast<int16_t>(*entry);
  LoadZooEntry(program);
  return Activity::StartGrowthRun;
}

}  // namespace collections
