// The editor's menu, and the list of the zoo from which the user picks a life form.
#include <cstdio>

#include "collections/collection_files.h"
#include "collections/collections.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"

namespace editor {

namespace {

constexpr int kSlotsPerPage = 60;
using platform::kEsc;
constexpr int kFieldRow = 24, kFieldColumn = 36;

constexpr const char* kMenuLines[] = {
    "",
    " THE LIFE FORM EDITOR",
    "",
    " What would you like to do?",
    "",
    " 1. Change, grow, delete or",
    "    export a life form",
    "",
    " 2. Import a life form",
    "    from a pattern file",
    "",
    " 3. Go back to the main program",
    "",
    " Press 1-2-3: ",
};

// Slot j (1..60) as on the zoo page: three columns of 20 names, each after its number.
void FillSlots(Program& program, int page_start) {
  auto& screen = program.screen;
  const auto& zoo = program.zoo;
  for (int j = 1; j <= kSlotsPerPage; ++j) {
    int row = 3 + (j - 1) % 20, column = 6 + 13 * ((j - 1) / 20);
    int entry = page_start + j;
    screen.MoveCursor(row, column - 3);
    screen.SetColours(3, 0);
    char number[4];
    std::snprintf(number, sizeof number, "%2d ", j);
    screen.PrintText(entry <= zoo.ZooCount ? number : "   ", true);
    screen.SetColours(15, 0);
    screen.PrintText(entry <= zoo.ZooCount ? zoo.ZooNames[entry - 1] : std::string(8, ' '), true);
  }
  screen.SetColours(3, 0);
}

Screen EmptyZoo(Program& program) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" The zoo is empty: there is no");
  screen.PrintText(" life form to change yet. Grow and");
  screen.PrintText(" save one in the main program, or");
  screen.PrintText(" import one from a pattern file.");
  display::PauseWithRule(program.screen);
  return Screen::EditorMenu;
}

}  // namespace

void ClearEditorScreen(Program& program) {
  program.screen.SetColours(3, 0, 1);
  program.screen.ClearScreen();
  program.screen.ShowCursor(false);
}

Screen EditorMenu(Program& program, EditorState&) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  for (const char* line : kMenuLines) screen.PrintText(line);
  screen.MoveCursor(14, 15);
  screen.ShowCursor(true);
  int16_t key = 0;
  do {
    key = display::WaitKey(program.screen);
  } while (key < '1' || key > '3');
  screen.ShowCursor(false);
  if (key == '1') return program.zoo.ZooCount > 0 ? Screen::PickLifeForm : EmptyZoo(program);
  if (key == '2') return Screen::Import;
  return Screen::ReturnToMain;
}

Screen PickLifeForm(Program& program, EditorState& state) {
  auto& screen = program.screen;
  const auto& zoo = program.zoo;
  if (zoo.ZooCount <= 0) return Screen::EditorMenu;
  if (state.PageStart >= zoo.ZooCount) state.PageStart = 0;

  ClearEditorScreen(program);
  screen.PrintText(" Which life form do you want to change?");
  if (zoo.ZooCount > kSlotsPerPage) screen.PrintText(" (Esc shows more names)");
  FillSlots(program, state.PageStart);
  screen.MoveCursor(23, 1);
  screen.PrintText(" Enter alone goes back to the menu.");
  screen.PrintText(" Type its number and press Enter:", true);

  while (true) {
    screen.SetColours(14, 0);
    screen.MoveCursor(kFieldRow, kFieldColumn);
    display::TypedText typed = display::ReadText(program.screen, 2);
    if (typed.key == kEsc) {
      if (zoo.ZooCount <= kSlotsPerPage) continue;
      state.PageStart = static_cast<int16_t>(state.PageStart + kSlotsPerPage);
      if (zoo.ZooCount <= state.PageStart) state.PageStart = 0;
      FillSlots(program, state.PageStart);
      continue;
    }
    if (typed.text.empty()) return Screen::EditorMenu;
    std::optional<int16_t> n = display::TypedNumber(typed.text);
    if (!n || *n < 1 || *n > kSlotsPerPage || state.PageStart + *n > zoo.ZooCount) {
      screen.MoveCursor(kFieldRow, kFieldColumn);
      program.machine.Beep();
      screen.PrintBlanks(2, true);
      continue;
    }
    state.Entry = static_cast<int16_t>(state.PageStart + *n);
    state.Name = zoo.ZooNames[state.Entry - 1];
    state.Life = collections::DecodeZooRecord(program.zoo.records.Read(state.Entry), state.Entry);
    state.StoredName = state.Name;
    state.StoredLife = state.Life;
    state.Message.clear();
    return Screen::LifeForm;
  }
}

}  // namespace editor
