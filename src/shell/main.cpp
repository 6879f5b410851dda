#include "platform/terminal/terminal_front_end.h"
#include "shell/activity.h"
#include "shell/program.h"

int main() {
  return platform::RunInTerminal("lifeforms", [](platform::Machine& machine) {
    Program program(machine);
    RunActivities(program);
  });
}
