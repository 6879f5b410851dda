#pragma once
#include <functional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "start/program_start.h"

namespace platform {

// The window front end (SDL2) is a module of its own, loaded only for
// --window, so that a terminal run never loads the window libraries. It lies
// beside the program in the build folder and in lib/lifeforms/modules/ of the
// prefix it is installed in.
inline constexpr const char* kWindowModuleFile = "lifeforms-window.so";
// The function the module gives, with C linkage so that it is found by name.
inline constexpr const char* kWindowModuleEntry = "lifeforms_run_in_window";
using WindowModuleEntry = int (*)(const ProgramStart& start,
                                  const std::function<void(Machine&)>& body);

// Where the module is looked for, first to last, beside the program's folder.
std::vector<std::string> WindowModulePlaces(const std::string& program_folder);

// Loads the module and runs the program in a window, as RunInTerminal does on
// the terminal. Without the module it says so and returns exit status 1.
int RunInWindowModule(const ProgramStart& start, const std::function<void(Machine&)>& body);

}  // namespace platform
