// The seed catalog browser: the seeds of the current section one at a time in
// the seed square, in a ring, to grow, edit or delete.
#include <optional>

#include "collections/collections.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "growth/growth.h"
#include "store/stores.h"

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

// A line at row 2, then a wait for a key.
void TellInPromptRows(Program& program, const std::string& text) {
  display::ClearPromptRows(program.screen);
  program.screen.MoveCursor(2, 1);
  program.screen.PrintText(text);
  display::PressAnyKey(program.screen);
  display::ClearPromptRows(program.screen);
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
  // A seed that could not be deleted stays, to be deleted again or kept.
  std::string told = "The seed has been deleted.";
  try {
    if (!DeleteSeed(program)) told = "Another program deleted it.";
  } catch (const ChangeUnfinished&) {
    told = "The next start finishes deleting it.";
  } catch (const platform::FileError& error) {
    TellInPromptRows(program, "Not deleted: " + ErrorLine(error, 25));
    return false;
  }
  display::FillCells(program.machine, program.CellOrder, 1, 225, 0);
  TellInPromptRows(program, told);
  return true;
}

// Waits for one of the browser's keys: Enter, D, E, N or P.
int16_t WaitBrowserKey(display::TextScreen& screen) {
  std::vector<platform::Key> keys = platform::KeysOf("NP");
  keys.push_back(platform::CharKey(kEnter));
  for (platform::Key key : platform::KeysOf("ED")) keys.push_back(key);
  platform::Expecting expecting(screen.machine(), platform::ExpectKeys(keys));
  while (true) {
    int16_t key = display::WaitKey(screen);
    if (key == kEnter || key == 'D' || key == 'E' || key == 'N' || key == 'P') return key;
  }
}

// The ring of the section's n seeds, from the first, until one is grown or
// edited; nothing when the seed on view was deleted, which changes the ring.
std::optional<Activity> BrowseSeeds(Program& program, int16_t n) {
  auto& catalog = program.catalog;
  catalog.SeedIndex = 1;
  ShowInstructions(program.screen);
  while (true) {
    ShowSeed(program);
    switch (WaitBrowserKey(program.screen)) {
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
        if (AskAndDelete(program)) return std::nullopt;
        ShowInstructions(program.screen);
        break;
    }
  }
}

}  // namespace

Activity BrowseCatalog(Program& program) {
  while (true) {
    int16_t n = SeedsInSection(program);
    if (n == 0) {
      program.screen.PrintText("This section of the catalog is empty.");
      display::PressAnyKey(program.screen);
      return Activity::ChooseSeedSource;
    }
    program.design.SeedIsNew = 0;
    if (std::optional<Activity> next = BrowseSeeds(program, n)) return *next;
  }
}

}  // namespace collections
