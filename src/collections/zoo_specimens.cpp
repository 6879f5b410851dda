// Replaying the zoo: every specimen once in random order, or one picked by
// its slot on the capture page.
#include <optional>

#include "collections/collections.h"
#include "core/collections_state.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "growth/growth.h"

namespace collections {

namespace {

constexpr int kCapturePage = 7;
constexpr int kSlotsPerPage = 60;
using platform::kEsc;

// Slot j (1..60): three columns of 20 names.
void MoveToSlot(display::TextScreen& screen, int j) {
  screen.MoveCursor(3 + (j - 1) % 20, 6 + 13 * ((j - 1) / 20));
}

void FillNameSlots(Program& program) {
  auto& screen = program.screen;
  const auto& zoo = program.zoo;
  screen.SetColours(0, 6);
  for (int j = 1; j <= kSlotsPerPage; ++j) {
    MoveToSlot(screen, j);
    int entry = zoo.PageStart + j;
    screen.PrintText(entry <= zoo.ZooCount ? zoo.ZooNames[entry - 1] : std::string(8, ' '));
  }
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
  FillNameSlots(program);
  while (true) {
    screen.SetColours(14, 1);
    screen.MoveCursor(24, 36);
    display::TypedText typed = display::ReadText(program.screen, 2);
    if (typed.key == kEsc) {
      // Esc turns to the next page of names, and from the last back to the first.
      if (zoo.ZooCount <= kSlotsPerPage) continue;
      zoo.PageStart = static_cast<int16_t>(zoo.PageStart + kSlotsPerPage);
      if (zoo.ZooCount <= zoo.PageStart) zoo.PageStart = 0;
      FillNameSlots(program);
      continue;
    }
    std::optional<int16_t> n = display::TypedNumber(typed.text);
    if (!n || *n < 1 || *n > kSlotsPerPage || zoo.PageStart + *n > zoo.ZooCount) {
      screen.MoveCursor(24, 36);
      program.machine.Beep();
      screen.PrintBlanks(2, true);
      continue;
    }
    zoo.ZooEntry = static_cast<int16_t>(zoo.PageStart + *n);
    LoadZooEntry(program);
    return Activity::StartGrowthRun;
  }
}

}  // namespace collections
