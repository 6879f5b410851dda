// Changing the values of the picked life form, with the rules of the design pages and
// the seed editor, and growing it to see the change.
#include "collections/collection_files.h"
#include "collections/collections.h"
#include "core/program.h"
#include "design/design.h"
#include "design/design_steps.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "growth/growth.h"

namespace editor {

namespace {

using platform::kEsc;
constexpr int16_t kLongestRun = 32000;

// A design page for one value; the border takes the page's colour.
std::optional<int16_t> AskOnDesignPage(Program& program, int page, int border, int16_t choices) {
  display::ShowPage(program.machine, program.CellOrder, page, program.session.SpeedSetting);
  program.screen.SetColours(-1, -1, border);
  return display::ReadChoice(program.screen, choices, program.session.RunCount > 0);
}

}  // namespace

Screen ChangeName(Program& program, EditorState& state) {
  std::string name = AskForName(program, state);
  if (!name.empty()) state.Name = name;
  return Screen::LifeForm;
}

Screen ChangeComplexity(Program& program, EditorState& state) {
  if (std::optional<int16_t> choice = AskOnDesignPage(program, 1, 6, 3))
    state.Life.Complexity = *choice;
  return Screen::LifeForm;
}

Screen ChangeVariant(Program& program, EditorState& state) {
  if (std::optional<int16_t> choice = AskOnDesignPage(program, 4, 4, 3))
    state.Life.RuleVariant = *choice;
  return Screen::LifeForm;
}

Screen ChangeHabitat(Program& program, EditorState& state) {
  switch (AskOnDesignPage(program, 3, 8, 4).value_or(0)) {
    case 1:
      state.Life.HabitatSize = 17;
      break;
    case 2:
      state.Life.HabitatSize = 25;
      break;
    case 3:
      state.Life.HabitatSize = 39;
      break;
    case 4:
      design::AdjustHabitat(program.screen, program.CellOrder, state.Life);
      break;
    default:
      break;
  }
  return Screen::LifeForm;
}

Screen ChangeColours(Program& program, EditorState& state) {
  std::optional<int16_t> choice = AskOnDesignPage(program, 2, 1, 2);
  if (choice == 1) design::SetStandardChain(state.Life, program.session.ColourMode);
  if (choice == 2) {
    design::EnterOwnColourChain(program.screen, program.CellOrder, program.session.SpeedSetting,
                                state.Life);
  }
  return Screen::LifeForm;
}

Screen ChangeDelay(Program& program, EditorState& state) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" The growth delay is " + std::to_string(state.Life.GrowthDelay) + ".");
  screen.PrintText("");
  screen.PrintText(" The delay slows the growth down:");
  screen.PrintText(" 0 is the fastest, 9000 the slowest.");
  screen.PrintText("");
  screen.PrintText(" Press 0-9 for a delay of 0 to 9000,");
  screen.PrintText(" or Esc to keep it: ", true);
  screen.ShowCursor(true);
  int16_t key = 0;
  do {
    key = display::WaitKey(program.screen);
  } while (key != kEsc && (key < '0' || key > '9'));
  screen.ShowCursor(false);
  if (key != kEsc) state.Life.GrowthDelay = static_cast<int16_t>(1000 * (key - '0'));
  return Screen::LifeForm;
}

Screen ChangeCycles(Program& program, EditorState& state) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" The life form grows for at most");
  screen.PrintText(" " + std::to_string(state.Life.CycleLimit) + " growth cycles.");
  screen.PrintText("");
  screen.PrintText(" Type a number from 1 to 32000");
  screen.PrintText(" and press Enter (Esc keeps it): ", true);
  const int row = screen.row(), column = screen.column();
  while (true) {
    screen.MoveCursor(row, column);
    display::TypedText typed = display::ReadText(program.screen, 5);
    if (typed.key == kEsc) return Screen::LifeForm;
    std::optional<int16_t> cycles = display::TypedNumber(typed.text);
    if (cycles && *cycles >= 1 && *cycles <= kLongestRun) {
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
