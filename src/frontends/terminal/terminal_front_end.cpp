#include "frontends/terminal/terminal_front_end.h"

#include <unistd.h>

#include <cstdio>

#include "frontends/terminal/curses_front_end.h"
#include "start/run_program.h"
#include "system/interrupts.h"

namespace platform {

int RunInTerminal(const ProgramStart& start, const std::function<void(Machine&)>& body) {
  CatchInterrupts();
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    // Keys come from the terminal and the screen goes to it; a file in its
    // place would never give a key and would fill with drawing.
    std::fprintf(stderr, "%s: the standard input and output must be a terminal\n",
                 start.name().c_str());
    std::fputs(start.NoteLine().c_str(), stderr);
    return 1;
  }
  return RunOnFrontEnd(
      start, [] { return std::make_unique<CursesFrontEnd>(); }, body);
}

}  // namespace platform
