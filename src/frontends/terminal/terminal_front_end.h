#pragma once
#include <functional>
#include <string>

#include "machine/machine.h"
#include "start/program_start.h"

namespace platform {

// Runs a program on a Machine whose front end is this terminal (ncursesw), in
// the start's data directory. It sets the terminal up, installs the signal
// handlers, runs the body and restores the terminal on every way out; the
// start's note and an error report (a FileError or any other exception) are
// printed after the restore, naming the program. Returns the exit status.
int RunInTerminal(const ProgramStart& start, const std::function<void(Machine&)>& body);

}  // namespace platform
