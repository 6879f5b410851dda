// The editor's menu, and the list of the zoo from which the user picks a life form.
#include "collections/collections.h"
#include "core/program.h"
#include "display/name_page.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "store/collection_files.h"
#include "store/stores.h"
#include "system/errors.h"

namespace editor {

namespace {

constexpr char kDamagedLegend[] = " ! damaged: pick it to fix or delete it";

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

bool IsDamaged(Program& program, int entry) {
  return collections::ZooOf(program).Fault(entry).has_value();
}

// The zoo's names as on its capture page, each after its number, bright white on
// black; a damaged entry is marked.
display::NamePage NamesOf(Program& program) {
  const core::ZooState& zoo = program.zoo;
  display::NamePage page{zoo.ZooNames, zoo.ZooCount, 15, 0, true, 0};
  // The function keeps a reference to the program, so a page must not outlive it; PickLifeForm
  // uses each page only as a temporary argument.
  page.marked = [&program](int entry) { return IsDamaged(program, entry); };
  page.mark_legend = kDamagedLegend;
  return page;
}

// Stands in for the picking list when there is nothing to list, and names the menu as the next
// screen, so the user can import a life form from there.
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

// Leaves the cursor hidden, so a screen that asks for input has to show it itself and hide it
// again afterwards, as EditorMenu does.
void ClearEditorScreen(Program& program) {
  program.screen.SetColours(display::kCyan, display::kBlack, display::kBlue);
  program.screen.ClearScreen();
  program.screen.ShowCursor(false);
}

Screen EditorMenu(Program& program, EditorState&) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  for (const char* line : kMenuLines) screen.PrintText(line);
  // The prompt is the 14th of the menu lines and 14 characters long, so row 14, column 15 is the
  // cell right behind it. Changing the number of lines or the prompt means changing these two
  // numbers.
  screen.MoveCursor(14, 15);
  screen.ShowCursor(true);
  int16_t key = 0;
  {
    // The block ends the expectation as soon as a valid key is in, before the next screen runs.
    // Other keys, Esc among them, are dropped by the loop.
    platform::Expecting expecting(program.machine, platform::ExpectKeys(platform::KeysOf("123")));
    do {
      key = display::WaitKey(program.screen);
    } while (key < '1' || key > '3');
  }
  screen.ShowCursor(false);
  if (key == '1') {
    // The zoo is read before its count is tested, so the choice between list and empty notice
    // rests on the fresh count.
    collections::ReadZooAgain(program);
    return program.zoo.ZooCount > 0 ? Screen::PickLifeForm : EmptyZoo(program);
  }
  if (key == '2') return Screen::Import;
  return Screen::ReturnToMain;
}

Screen PickLifeForm(Program& program, EditorState& state) {
  auto& screen = program.screen;
  const auto& zoo = program.zoo;
  if (zoo.ZooCount <= 0) return Screen::EditorMenu;
  // PageStart is kept in the state between visits, while the zoo may have shrunk since: a start of
  // 40 with 30 entries left goes back to 0.
  if (state.PageStart >= zoo.ZooCount) state.PageStart = 0;

  ClearEditorScreen(program);
  screen.PrintText(" Which life form do you want to change?");
  if (zoo.ZooCount > display::kNamesPerPage) screen.PrintText(" (Esc shows more names)");
  display::FillNamePage(screen, NamesOf(program), state.PageStart);
  screen.MoveCursor(23, 1);
  screen.PrintText(" Enter alone goes back to the menu.");
  screen.PrintText(" Type its number and press Enter:", true);

  std::optional<int> entry =
      display::PickFromNamePage(screen, NamesOf(program), state.PageStart, true);
  if (!entry) return Screen::EditorMenu;
  state.Entry = static_cast<int16_t>(*entry);
  // Entries count from 1 and the names from 0: entry 3 has its name at index 2.
  state.Name = zoo.ZooNames[state.Entry - 1];
  // A damaged entry is shown as it is, to be mended or deleted.
  state.Life = collections::ZooOf(program).Values(state.Entry);
  // Name and Life are what the change screens alter; this second pair keeps the entry as it was
  // picked.
  state.StoredName = state.Name;
  state.StoredLife = state.Life;
  state.Message.clear();
  return Screen::LifeForm;
}

}  // namespace editor
