#include <unistd.h>

#include <iostream>

#include "core/data_files.h"
#include "core/program.h"
#include "editor/command_line.h"
#include "editor/editor.h"
#include "frontends/terminal/terminal_front_end.h"
#include "start/program_start.h"
#include "start/window_module.h"
#include "system/notes.h"

namespace {
// The editor's own options, besides the common ones, go in the third field as a
// table of platform::Option; main answers those that need no screen (after
// StartProgram has chosen the data directory) before the terminal is set up.
constexpr platform::ProgramInfo kInfo{
    core::kEditorProgramFile,
    "Change, rename, delete, export and import the life forms of the zoo; menu\n"
    "choice 3 hands back to the main program. With --list, --import or an export\n"
    "it works without its screen, so that scripts can use it: exit status 0 when\n"
    "done, 1 when it failed, 2 when the options are wrong. FILE - is the standard\n"
    "output.",
    editor::kCommandOptions};
}  // namespace

int main(int argc, char** argv) {
  platform::ProgramStart start = platform::StartProgram(kInfo, argc, argv);
  if (start.exit_status) return *start.exit_status;
  if (editor::HasCommand(start.command_line)) {
    std::cerr << start.NoteLine();
    int status = editor::RunCommand(start.command_line, start.data_directory, std::cout, std::cerr,
                                    ".", ::isatty(STDOUT_FILENO) == 1);
    std::cerr << platform::TakeNoteLines();
    return status;
  }
  auto body = [&start](platform::Machine& machine) {
    core::Program program(machine);
    program.session.Answers = start.answers;
    editor::EditorState state;
    editor::RunEditor(program, state);
  };
  return start.command_line.Has("--window") ? platform::RunInWindowModule(start, body)
                                            : platform::RunInTerminal(start, body);
}
