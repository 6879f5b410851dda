// The seed catalog browser: the seeds of the current section one at a time in
// the seed square, in a ring, to grow, edit or delete.
#include "collections/collections.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "growth/growth.h"

namespace collections {

namespace {

using platform::kEnter;
constexpr uint8_t kWhite = 15;

int16_t SeedsInSection(const Program& program) {
  return program.catalog.SeedCounts.at(program.life.Complexity - 1)
      .at(program.life.RuleVariant - 1);
}

void ShowInstructions(display::TextScreen& screen) {
  screen.MoveCursor(2, 1);
  screen.PrintText("Press N to see Next Seed");
  screen.PrintText("Press P to see Previous Seed");
  screen.MoveCursor(23, 1);
  screen.PrintText("Press Enter to grow this seed");
  screen.PrintText("Press E to edit this seed", true);
  // Left on the line, so that the screen does not scroll.
  screen.MoveCursor(25, 1);
  screen.PrintText("Press D to delete this seed", true);
}

void ShowSeed(Program& program) {
  ReadSeed(program);
  program.run.SeedColour = kWhite;
  growth::DrawSeed(program, program.life.SeedRows);
}

// Asks whether to delete the seed on view and deletes it on Y; true when deleted.
bool AskAndDelete(Program& program) {
  auto& screen = program.screen;
  display::ClearPromptRows(program.screen);
  screen.MoveCursor(2, 1);
  screen.PrintText("Shall we delete this seed?");
  if (!display::AskYesNo(program.screen)) {
    display::ClearPromptRows(program.screen);
    return false;
  }
  display::ClearPromptRows(program.screen);
  DeleteSeed(program);
  display::FillCells(program.machine, program.CellOrder, 1, 225, 0);
  display::ClearPromptRows(program.screen);
  screen.MoveCursor(2, 1);
  screen.PrintText("The seed has been deleted.");
  display::PressAnyKey(program.screen);
  display::ClearPromptRows(program.screen);
  return true;
}

}  // namespace

Activity BrowseCatalog(Program& program) {
  auto& screen = program.screen;
  auto& catalog = program.catalog;
  while (true) {
    int16_t n = SeedsInSection(program);
    if (n == 0) {
      screen.PrintText("This section of the catalog is empty.");
      display::PressAnyKey(program.screen);
      return Activity::ChooseSeedSource;
    }
    program.design.SeedIsNew = 0;
    catalog.SeedIndex = 1;
    bool deleted = false;
    while (!deleted) {
      ShowInstructions(screen);
      bool instructions_shown = true;
      while (instructions_shown) {
        ShowSeed(program);
        int16_t key = 0;
        do {
          key = display::WaitKey(program.screen);
        } while (key != kEnter && key != 'D' && key != 'E' && key != 'N' && key != 'P');
        switch (key) {
          case kEnter:
            return Activity::StartSeedGrowth;
          case 'E':
            display::ClearPromptRows(program.screen);
            return Activity::EditSeed;
          case 'N':
            catalog.SeedIndex = static_cast<int16_t>(catalog.SeedIndex % n + 1);
            break;
          case 'P':
            catalog.SeedIndex =
                static_cast<int16_t>(catalog.SeedIndex == 1 ? n : catalog.SeedIndex - 1);
            break;
          default:  // D
            deleted = AskAndDelete(program);
            instructions_shown = false;
            break;
        }
      }
    }
  }
}

}  // namespace collections
