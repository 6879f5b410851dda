#include "editor/editor.h"
#include "platform/terminal/terminal_front_end.h"
#include "shell/program.h"

int main() {
  return platform::RunInTerminal("EDITOR", [](platform::Machine& machine) {
    Program program(machine);
    editor::EditorState state;
    editor::RunEditor(program, state);
  });
}
