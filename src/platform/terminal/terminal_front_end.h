#pragma once
#include <functional>
#include <string>

#include "platform/machine.h"

namespace platform {

// Runs a program on a Machine whose front end is this terminal (ncursesw).
// It sets the terminal up, installs the signal handlers, runs the body and
// restores the terminal on every way out; an error report (a FileError or
// any other exception) is printed after the restore, naming the program.
// Returns the process exit status.
int RunInTerminal(const std::string& program_name, const std::function<void(Machine&)>& body);

}  // namespace platform
