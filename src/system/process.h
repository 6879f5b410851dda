#pragma once
#include <string>
#include <vector>

namespace platform {

// Replaces this process by the program at the path, started with the
// arguments after its name; returns only by throwing a FileError that names
// the program's file.
[[noreturn]] void ReplaceProcess(const std::string& program_path,
                                 const std::vector<std::string>& arguments);

// The folder of the running program's file, links followed; empty when unknown.
std::string ThisProgramFolder();

}  // namespace platform
