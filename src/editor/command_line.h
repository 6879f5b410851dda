#pragma once
// The editor without its screen, for scripts: list the zoo, or export one of its life forms
// as an animated GIF, a PNG or an RLE pattern.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace editor {

inline constexpr int kExitDone = 0, kExitFailed = 1, kExitUsage = 2;

// Carries out the command-line arguments (without the program's name) on the zoo in
// `directory`, writing what it reports to `out` and one line of error to `err`. Returns
// the exit status: kExitDone, kExitFailed, or kExitUsage when the arguments are wrong.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& directory = ".");

}  // namespace editor
