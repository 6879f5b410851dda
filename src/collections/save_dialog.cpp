// After a growth run: the number of growth cycles, and for a designed life
// form the offers to store it in the zoo and its hand-drawn seed in the catalog.
#include "collections/collections.h"
#include "core/collections_state.h"
#include "core/program.h"
#include "design/design.h"
#include "display/prompts.h"
#include "store/stores.h"

namespace collections {

namespace {

void PrintPointed(Program& program, const std::string& text) {
  display::PrintPointer(program.screen);
  program.screen.PrintText(text);
}

void OfferZooStore(Program& program) {
  auto& screen = program.screen;
  display::PrintRule(program.screen);
  screen.PrintText("Do you want to save the whole life form");
  screen.PrintText("that you just saw? ", true);
  if (!display::AskYesNo(program.screen)) return;
  screen.LineEnd();
  // A name list the program did not write may hold more than 240 names; it
  // is as full as one with 240.
  if (program.zoo.ZooCount >= kZooCapacity) {
    PrintPointed(program, "Sorry! There's no room in the zoo.");
  } else if (StoreInZoo(program)) {
    PrintPointed(program, "The life form is now in the zoo.");
  }
}

void OfferSeedStore(Program& program) {
  auto& screen = program.screen;
  display::PrintRule(program.screen);
  screen.PrintText("Do you want to save the seed from which");
  screen.PrintText("the life form grew? ", true);
  if (!display::AskYesNo(program.screen)) return;
  const auto& life = program.life;
  if (program.catalog.SeedCounts.at(life.Complexity - 1).at(life.RuleVariant - 1) >=
      kSectionCapacity) {
    PrintPointed(program, "Sorry! No room in the seed catalog.");
    return;
  }
  while (true) {
    try {
      // Another program may have filled the section meanwhile.
      if (!AddSeed(program)) {
        PrintPointed(program, "Sorry! No room in the seed catalog.");
        return;
      }
      PrintPointed(program, "The seed is now in the catalog.");
      return;
    } catch (const ChangeUnfinished& unfinished) {
      TellUnfinished(program, unfinished);
      return;
    } catch (const platform::FileError& error) {
      if (!AskToTryAgain(program, "Sorry! The catalog was not written:", error)) return;
    }
  }
}

}  // namespace

Activity PostGrowthDialog(Program& program) {
  auto& screen = program.screen;
  const auto& session = program.session;
  screen.PrintText("Your life form evolved through", true);
  screen.PrintNumber(program.run.CycleCount);
  screen.PrintText("growth cycles.");
  if (session.RunCount == 1 || session.MenuMode == core::MenuMode::kRandomVariety)
    design::MarkKeepCurrentValues(program);
  if (session.MenuMode == core::MenuMode::kDesign) {
    OfferZooStore(program);
    if (program.design.SeedIsNew != 0) OfferSeedStore(program);
  }
  program.zoo.LinkedRecord.clear();
  display::PauseWithRule(program.screen);
  return Activity::MainMenu;
}

}  // namespace collections
