#pragma once
#include <functional>
#include <memory>

#include "machine/front_end.h"
#include "machine/machine.h"
#include "start/program_start.h"

namespace platform {

// The comforts the options ask for.
Comforts ComfortsOf(const CommandLine& command_line);

// Runs a program on a Machine whose front end `open` makes, in the start's
// data directory: runs the body and restores the front end on every way out.
// The machine, and the program the body builds on it, are gone before the
// restore, so their files are closed. The start's note and an error report (a
// FileError or any other exception, also one from opening the front end) are
// printed after the restore, naming the program; an interrupt ends it with
// status 128 + the signal's number. Returns the exit status.
int RunOnFrontEnd(const ProgramStart& start, const std::function<std::unique_ptr<FrontEnd>()>& open,
                  const std::function<void(Machine&)>& body);

}  // namespace platform
