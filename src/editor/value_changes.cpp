// Changing the values of the picked life form, with the rules of the design pages and
// the seed editor, and growing it to see the change.
#include "collections/collections.h"
#include "core/program.h"
#include "design/design.h"
#include "design/design_steps.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "growth/growth.h"
#include "store/collection_files.h"

namespace editor {

namespace {

using platform::kEsc;

}  // namespace

Screen ChangeName(Program& program, EditorState& state) {
  std::string name = AskForName(program, state);
  if (!name.empty()) state.Name = name;
  return Screen::LifeForm;
}

// The design pages' own steps, on the picked life form.
Screen ChangeComplexity(Program& program, EditorState& state) {
  design::AskComplexity(program, state.Life);
  return Screen::LifeForm;
}

Screen ChangeVariant(Program& program, EditorState& state) {
  design::AskRuleVariant(program, state.Life);
  return Screen::LifeForm;
}

Screen ChangeHabitat(Program& program, EditorState& state) {
  design::AskHabitat(program, state.Life);
  return Screen::LifeForm;
}

Screen ChangeColours(Program& program, EditorState& state) {
  design::AskColourChain(program, state.Life);
  return Screen::LifeForm;
}

Screen ChangeDelay(Program& program, EditorState& state) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" The growth delay is " + std::to_string(state.Life.GrowthDelay) + ".");
  screen.PrintText("");
  screen.PrintText(" The delay slows the growth down:");
  const std::string fastest = std::to_string(core::kFastestDelay);
  const std::string slowest = std::to_string(core::kSlowestDelay);
  screen.PrintText(" " + fastest + " is the fastest, " + slowest + " the slowest.");
  screen.PrintText("");
  screen.PrintText(" Press 0-9 for a delay of " + fastest + " to " + slowest + ",");
  screen.PrintText(" or Esc to keep it: ", true);
  screen.ShowCursor(true);
  std::vector<platform::Key> keys = platform::KeysOf("0123456789");
  keys.push_back(platform::CharKey(kEsc));
  platform::Expecting expecting(program.machine, platform::ExpectKeys(keys));
  int16_t key = 0;
  do {
    key = display::WaitKey(program.screen);
  } while (key != kEsc && (key < '0' || key > '9'));
  screen.ShowCursor(false);
  if (key != kEsc) state.Life.GrowthDelay = static_cast<int16_t>(core::kDelayStep * (key - '0'));
  return Screen::LifeForm;
}

Screen ChangeCycles(Program& program, EditorState& state) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" The life form grows for at most");
  screen.PrintText(" " + std::to_string(state.Life.CycleLimit) + " growth cycles.");
  screen.PrintText("");
  screen.PrintText(" Type a number from " + std::to_string(core::kFewestCycles) + " to " +
                   std::to_string(core::kMostCycles));
  screen.PrintText(" and press Enter (Esc keeps it): ", true);
  const int row = screen.row(), column = screen.column();
  while (true) {
    screen.MoveCursor(row, column);
    display::TypedText typed = display::ReadText(program.screen, 5, display::TextKind::Name, true);
    if (typed.key == kEsc) return Screen::LifeForm;
    std::optional<int16_t> cycles = display::TypedNumber(typed.text);
    if (cycles && core::IsCycleLimit(*cycles)) {
      state.Life.CycleLimit = *cycles;
      return Screen::LifeForm;
    }
    // Out of range: the typed text goes and the number is asked for again.
    screen.MoveCursor(row, column);
    screen.PrintBlanks(5, true);
  }
}

Screen ChangeSeed(Program& program, EditorState& state) {
  // The seed screen of the design path; the seed editor ends only with a seed
  // of at least one cell, and grows it.
  design::ShowSeedScreen(program);
  design::EditSeedRows(program, state.Life);
  design::ClearAroundSeed(program);
  ReplayGrowth(program, state);
  return Screen::LifeForm;
}

Screen Grow(Program& program, EditorState& state) {
  display::ClearToBlack(program.screen, program.CellOrder);
  ReplayGrowth(program, state);
  return Screen::LifeForm;
}

void ReplayGrowth(Program& program, EditorState& state) {
  // A replay of a zoo specimen: the stored delay and cycle count are used as
  // they are. The run works on a copy, so that its speed keys change nothing kept.
  program.life = state.Life;
  growth::PrepareRun(program, growth::RunKind::kReplay);
  growth::GrowUntilEnd(program, growth::RunKind::kReplay);
  // The run ends on a cleared screen, below the stopped-growing message if it stopped.
  auto& screen = program.screen;
  screen.PrintText("Your life form evolved through", true);
  screen.PrintNumber(program.run.CycleCount);
  screen.PrintText("growth cycles.");
  display::PauseWithRule(program.screen);
}

}  // namespace editor
