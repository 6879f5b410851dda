#pragma once
#include "core/activity.h"
// The editor program: change, rename, delete and share the life forms of the zoo.
// It runs over the same Program as the main program, with screens of its own.
#include <cstdint>
#include <string>

#include "core/lifeform.h"

namespace editor {

using core::Activity;
using core::Program;

// The editor's screens. Each returns the one to show next, and one loop runs them.
enum class Screen {
  StartUp,
  EditorMenu,
  PickLifeForm,
  LifeForm,
  ChangeName,
  ChangeComplexity,
  ChangeVariant,
  ChangeHabitat,
  ChangeColours,
  ChangeDelay,
  ChangeCycles,
  ChangeSeed,
  Grow,
  Save,
  Delete,
  Leave,
  Export,
  ExportPicture,
  Import,
  ReturnToMain,
  End,
};

// What the editor works on besides the Program.
struct EditorState {
  Screen screen = Screen::StartUp;  // the screen on show
  int16_t PageStart = 0;            // the zoo list shows entries PageStart + 1 ...
  int16_t Entry = 0;                // zoo entry being edited; 0 for one not in the zoo yet
  std::string Name;                 // its 8-character name; empty for a new one without a name
  core::LifeForm Life;              // the values being edited (CycleLimit is the cycle count)
  std::string StoredName;           // name and values as the zoo holds them
  core::LifeForm StoredLife;
  std::string Message;  // a line for the life form screen, shown once
};

Screen Enter(Screen screen, Program& program, EditorState& state);
// Runs the editor's screens from `first` until it hands over to the main program.
void RunEditor(Program& program, EditorState& state, Screen first = Screen::StartUp);

}  // namespace editor
