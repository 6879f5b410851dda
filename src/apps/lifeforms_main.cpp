/*
 * Runs the main program: the common start reads the options and may end the run at once; otherwise
 * one body, the same for both front ends, builds the program on the machine handed to it and runs
 * its activities.
 */
#include "core/data_files.h"
#include "core/program.h"
#include "frontends/terminal/terminal_front_end.h"
#include "shell/activities.h"
#include "start/program_start.h"
#include "start/window_module.h"

namespace {
constexpr platform::Option kOptions[] = {
    {"--scale", "fit|K",
     "the window's scale (with --window): fit at 4:3, or K (1 to 8) times 720 x 540"},
};
constexpr platform::ProgramInfo kInfo{
    core::kMainProgramFile,
    "Grow cellular-automaton life forms on a 40 x 25 colour text screen; menu\n"
    "choice 4 hands over to the editor of the zoo.",
    kOptions};
}  // namespace

int main(int argc, char** argv) {
  platform::ProgramStart start = platform::StartProgram(kInfo, argc, argv);
  // Tests whether a status is present, not its value, so a status of 0 ends the run here too.
  if (start.exit_status) return *start.exit_status;
  // Holds start by reference, which works because main keeps it until the chosen runner returns.
  auto body = [&start](platform::Machine& machine) {
    core::Program program(machine);
    program.session.Answers = start.answers;
    shell::RunActivities(program);
  };
  return start.command_line.Has("--window") ? platform::RunInWindowModule(start, body)
                                            : platform::RunInTerminal(start, body);
}
