#include "core/program.h"
#include "editor/editor.h"
#include "platform/terminal/terminal_front_end.h"

int main() {
  return platform::RunInTerminal("EDITOR", [](platform::Machine& machine) {
    core::Program program(machine);
    editor::EditorState state;
    editor::RunEditor(program, state);
  });
}
