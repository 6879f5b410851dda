// The design pages: complexity, rule variant, colour chain, habitat and seed source.
#include <iterator>
#include <string>

#include "core/program.h"
#include "design/design.h"
#include "design/design_steps.h"
#include "display/prompts.h"
#include "machine/text_mode.h"

namespace design {

namespace {

constexpr uint8_t kBlack = 0, kCyan = 3;
// CellOrder entries of the seed square (side 15) and of the seed frame around it (side 17).
constexpr int kSeedSquareCells = 225, kSeedFrameCells = 289;

constexpr const char kKeepCurrentValues[] = "(Press Enter to keep current values)";

}  // namespace

// Enter counts as an answer only once RunCount is above 0, since before that there is no grown
// life form whose values could be kept. An empty result therefore means "leave the value alone",
// and each caller tests for it before it changes the life form.
std::optional<int16_t> AskOnDesignPage(Program& program, const DesignPage& page) {
  display::ShowPage(program.machine, program.CellOrder, page.page, program.session.SpeedSetting);
  program.screen.SetColours(display::kKeep, display::kKeep, page.border);
  return display::ReadChoice(program.screen, page.choices, program.session.RunCount > 0);
}

void AskComplexity(Program& program, LifeForm& life) {
  if (std::optional<int16_t> choice = AskOnDesignPage(program, kComplexityPage))
    life.Complexity = *choice;
}

void AskRuleVariant(Program& program, LifeForm& life) {
  if (std::optional<int16_t> choice = AskOnDesignPage(program, kRuleVariantPage))
    life.RuleVariant = *choice;
}

void AskColourChain(Program& program, LifeForm& life) {
  std::optional<int16_t> choice = AskOnDesignPage(program, kColourChainPage);
  // Leaving before the table is cleared is what keeps the current chain intact on Enter.
  if (!choice) return;
  // A colour left from an earlier chain must not survive on the new one.
  life.AgeTable.fill(0);
  if (choice == 1) {
    SetStandardChain(life, program.session.ColourMode);
  } else {
    EnterOwnColourChain(program.screen, program.CellOrder, program.session.SpeedSetting, life);
  }
}

void AskHabitat(Program& program, LifeForm& life) {
  // Enter becomes 0, which matches neither branch below, so the size stays. Choice 2 takes entry
  // 1, a size of 25; choice 4 lies past the three fixed sizes and opens the adjuster.
  const int choice = AskOnDesignPage(program, kHabitatPage).value_or(0);
  if (choice >= 1 && choice <= static_cast<int>(std::size(kHabitatChoices)))
    life.HabitatSize = kHabitatChoices[choice - 1];
  else if (choice == kHabitatPage.choices)
    AdjustHabitat(program.screen, program.CellOrder, life);
}

// Complexity and rule variant come first because the catalog section is worked out from both; the
// colour chain and habitat have no part in it.
Activity DesignLifeForm(Program& program) {
  auto& life = program.life;
  AskComplexity(program, life);
  AskRuleVariant(program, life);
  // Set on every visit, also when both values were kept.
  program.design.CatalogSectionBase =
      static_cast<int16_t>(core::CatalogSectionBaseOf(life.Complexity, life.RuleVariant));
  AskColourChain(program, life);
  AskHabitat(program, life);
  return Activity::ChooseSeedSource;
}

void SetStandardChain(core::LifeForm& life, int16_t colour_mode) {
  life.AgeTable.fill(0);
  life.NewCellColour = 15;
  // Colour: bright white, green, brown, red. Monochrome: bright white, white, brown, magenta.
  const int16_t chain[] = {15, static_cast<int16_t>(colour_mode == 1 ? 2 : 7), 6,
                           static_cast<int16_t>(colour_mode == 1 ? 4 : 5), 0};
  // Each colour's entry holds the colour that follows it, and 0 ends the chain. In colour mode,
  // entry 15 becomes 2, entry 2 becomes 6, entry 6 becomes 4 and entry 4 becomes 0.
  for (int k = 0; k < 4; ++k) life.AgeTable[chain[k]] = chain[k + 1];
}

Activity ChooseSeedSource(Program& program) {
  std::optional<int16_t> choice = AskOnDesignPage(program, kSeedSourcePage);
  // Enter keeps the present seed, so the catalog and the editor are both skipped and growth starts
  // from a black screen.
  if (!choice) {
    display::ClearToBlack(program.screen, program.CellOrder);
    return Activity::StartGrowthRun;
  }
  // Drawn for both choices, before the catalog or the editor takes over.
  ShowSeedScreen(program);
  return choice == 1 ? Activity::BrowseCatalog : Activity::EditSeed;
}

void ShowSeedScreen(Program& program) {
  auto& machine = program.machine;
  const auto& order = program.CellOrder;
  display::FillCells(machine, order, 1, kSeedSquareCells, kBlack);
  // The order's entries run outward from the centre and both ends of a range are filled: 1 to 225
  // is the 15 by 15 square, 226 to 289 the 64 cells of the frame around it.
  display::FillCells(machine, order, kSeedSquareCells + 1, kSeedFrameCells, kCyan);
  display::FillCells(machine, order, kSeedFrameCells + 1, display::kCells, kBlack);
  program.screen.SetColours(display::kCyan, display::kBlack, display::kBlack);
  program.screen.MoveCursor(1, 1);
}

// The seed itself, in entries 1 to 225, is left on the screen for the growth run.
Activity StartSeedGrowth(Program& program) {
  ClearAroundSeed(program);
  return Activity::StartGrowthRun;
}

void ClearAroundSeed(Program& program) {
  // Everything outside the seed square goes black: frame, marks and instructions.
  display::FillCells(program.machine, program.CellOrder, kSeedSquareCells + 1, display::kCells,
                     kBlack);
}

void MarkKeepCurrentValues(Program& program) {
  const std::string line = kKeepCurrentValues;
  for (int page = 1; page <= 5; ++page) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      // A cell's character byte lies just before the attribute byte that CellPosition gives, so
      // the text takes on the colours the page already has there. The 36 characters fill columns 3
      // to 38 of row 7.
      int character_byte = platform::CellPosition(7, 3 + static_cast<int>(i)) - 1;
      program.machine.Poke(character_byte + platform::kPageSize * page,
                           static_cast<uint8_t>(line[i]));
    }
  }
}

}  // namespace design
