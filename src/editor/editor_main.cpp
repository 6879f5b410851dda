#include "core/program.h"
#include "editor/editor.h"
#include "platform/program_start.h"
#include "platform/terminal/terminal_front_end.h"

namespace {
// The editor's own options, besides the common ones, go in the third field as a
// table of platform::Option; main answers those that need no screen (after
// StartProgram has chosen the data directory) before the terminal is set up.
constexpr platform::ProgramInfo kInfo{
    "EDITOR",
    "Change, rename, delete, export and import the life forms of the zoo; menu\n"
    "choice 3 hands back to the main program.",
    {}};
}  // namespace

int main(int argc, char** argv) {
  platform::ProgramStart start = platform::StartProgram(kInfo, argc, argv);
  if (start.exit_status) return *start.exit_status;
  return platform::RunInTerminal(start, [](platform::Machine& machine) {
    core::Program program(machine);
    editor::EditorState state;
    editor::RunEditor(program, state);
  });
}
