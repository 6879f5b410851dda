/*
 * Runs the editor as a state machine. The loop in RunEditor hands the current screen to Enter,
 * which calls that screen's function and passes back the screen to run next. The screens share one
 * EditorState, so what one of them changes there is what the next one finds. A screen ends the
 * loop by returning End, which has no function of its own.
 */
#include "core/program.h"
#include "editor/editor.h"
#include "editor/editor_screens.h"

namespace editor {

Screen Enter(Screen screen, Program& program, EditorState& state) {
  // With no default case, a compiler can warn when a new Screen value is not handled here.
  switch (screen) {
    case Screen::StartUp:
      return StartUp(program, state);
    case Screen::EditorMenu:
      return EditorMenu(program, state);
    case Screen::PickLifeForm:
      return PickLifeForm(program, state);
    case Screen::LifeForm:
      return LifeFormScreen(program, state);
    case Screen::ChangeName:
      return ChangeName(program, state);
    case Screen::ChangeComplexity:
      return ChangeComplexity(program, state);
    case Screen::ChangeVariant:
      return ChangeVariant(program, state);
    case Screen::ChangeHabitat:
      return ChangeHabitat(program, state);
    case Screen::ChangeColours:
      return ChangeColours(program, state);
    case Screen::ChangeDelay:
      return ChangeDelay(program, state);
    case Screen::ChangeCycles:
      return ChangeCycles(program, state);
    case Screen::ChangeSeed:
      return ChangeSeed(program, state);
    case Screen::Grow:
      return Grow(program, state);
    case Screen::Save:
      return Save(program, state);
    case Screen::Delete:
      return Delete(program, state);
    case Screen::Leave:
      return Leave(program, state);
    case Screen::Export:
      return Export(program, state);
    case Screen::ExportPicture:
      return ExportPicture(program, state);
    case Screen::Import:
      return Import(program, state);
    case Screen::ReturnToMain:
      return ReturnToMain(program, state);
    case Screen::End:
      break;
  }
  return Screen::End;
}

namespace {

// Whether the screen is one of a life form open in the editor, which the front end
// may offer to share while it is a zoo entry.
bool ShowsTheLifeForm(Screen screen) {
  switch (screen) {
    case Screen::StartUp:
    case Screen::EditorMenu:
    case Screen::PickLifeForm:
    case Screen::Import:
    case Screen::ReturnToMain:
    case Screen::End:
      return false;
    // A screen added to the enumeration counts as one of an open life form unless it is listed
    // above.
    default:
      return true;
  }
}

}  // namespace

void RunEditor(Program& program, EditorState& state, Screen first) {
  for (state.screen = first; state.screen != Screen::End;) {
    // This comes before Enter, which returns only when the screen is done. Entry can keep its
    // number on the menu screens, so 0 is passed there; a life form not in the zoo yet has Entry 0
    // anyway.
    program.machine.front_end().ShowZooEntry(ShowsTheLifeForm(state.screen) ? state.Entry : 0);
    state.screen = Enter(state.screen, program, state);
  }
}

}  // namespace editor
