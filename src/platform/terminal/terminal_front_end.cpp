#include "platform/terminal/terminal_front_end.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "platform/errors.h"
#include "platform/terminal/curses_front_end.h"
#include "platform/terminal/interrupts.h"

namespace platform {

int RunInTerminal(const ProgramStart& start, const std::function<void(Machine&)>& body) {
  const std::string& program_name = start.name();
  // Said once: at the end, or at a hand-over when that comes first.
  std::string note = start.NoteLine();
  auto say_note = [&]() { std::fputs(note.c_str(), stderr); };
  CatchInterrupts();
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    // Keys come from the terminal and the screen goes to it; a file in its
    // place would never give a key and would fill with drawing.
    std::fprintf(stderr, "%s: the standard input and output must be a terminal\n",
                 program_name.c_str());
    say_note();
    return 1;
  }
  int status = 0;
  std::string report;
  try {
    CursesFrontEnd front_end;
    try {
      // The machine, and the program the body builds on it, are gone before the
      // terminal is restored: their destructors close the files.
      Machine machine(front_end, start.data_directory);
      start.SetUpHandOver(machine, &note);
      body(machine);
    } catch (const Interrupted& interrupted) {
      status = 128 + interrupted.signal_number;
    } catch (const std::exception& error) {
      report = error.what();
      status = 1;
    } catch (...) {
      report = "stopped by an unexpected failure";
      status = 1;
    }
    front_end.Restore();
  } catch (const Interrupted& interrupted) {
    status = 128 + interrupted.signal_number;
  } catch (const std::exception& error) {
    // The terminal could not be set up.
    report = error.what();
    status = 1;
  }
  say_note();
  if (!report.empty()) std::fprintf(stderr, "%s: %s\n", program_name.c_str(), report.c_str());
  return status;
}

}  // namespace platform
