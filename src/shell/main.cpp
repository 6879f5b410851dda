/*
 * Builds the program on the terminal's machine, runs its activities and returns the exit status.
 */
#include "core/program.h"
#include "platform/terminal/terminal_front_end.h"
#include "shell/activities.h"

int main() {
  return platform::RunInTerminal("lifeforms", [](platform::Machine& machine) {
    core::Program program(machine);
    shell::RunActivities(program);
  });
}
