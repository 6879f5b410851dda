#pragma once
// The editor without its screen, for scripts: list the zoo, export one of its life forms
// as an animated GIF, a PNG, an RLE pattern or a link, add one from a link, import an
// RLE pattern as a new one, or back the zoo and the catalog up and restore them.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "start/command_line.h"

namespace editor {

// The editor's own options, besides the common ones.
inline constexpr platform::Option kCommandOptions[] = {
    {"--list", "", "list the zoo: number, name, complexity, variant, habitat, cycles"},
    {"--export-gif", "NAME|NUMBER [FILE]",
     "write an animated GIF of the life form's growth (FILE: NAME.GIF)"},
    {"--export-png", "NAME|NUMBER [FILE]",
     "write a PNG of one generation of its growth (FILE: NAME.PNG)"},
    {"--export-rle", "NAME|NUMBER [FILE]", "write it as an RLE pattern file (FILE: NAME.RLE)"},
    {"--import", "FILE [NAME]", "add the RLE pattern FILE to the zoo (NAME: its own)"},
    {"--generation", "N", "the generation of the PNG, 0 for the seed (default: the last)"},
    {"--scale", "K",
     "the picture's scale: K pixels a cell side of the GIF or PNG, 1 to 64 (default: 8)"},
    {"--screen", "", "a GIF or PNG of the whole 40 x 25 screen, not only the habitat"},
    {"--export-link", "NAME|NUMBER",
     "print a link that opens the life form in the browser version"},
    {"--link-base", "URL", "the page the link opens (default: index.html)"},
    {"--import-link", "CODE [NAME]",
     "add the life form of a link or its code to the zoo (NAME: the link's name)"},
    {"--backup", "FILE",
     "write the zoo and the seed catalog into one tar file, as the page's download does"},
    {"--restore", "FILE",
     "put the zoo and the seed catalog of a backup in place of this folder's, in one change"},
};

inline constexpr int kExitDone = 0, kExitFailed = 1, kExitUsage = 2;

// Whether the command line asks for one of the editor's commands rather than its screen.
bool HasCommand(const platform::CommandLine& line);

// Carries out the command on the zoo in `data_directory`; the files it writes are named
// from `output_directory` (the current one), and FILE "-" is `out` itself (the standard
// output), which takes no picture when it is a terminal (`out_is_terminal`). Reports go
// to `out`, one line of error to `err`. Returns kExitDone, kExitFailed, or kExitUsage
// when the options do not fit together.
int RunCommand(const platform::CommandLine& line, const std::filesystem::path& data_directory,
               std::ostream& out, std::ostream& err,
               const std::filesystem::path& output_directory = ".", bool out_is_terminal = false);

// --import FILE [NAME], which RunCommand hands on: the usage problem of its options, and
// the import itself, with the same exit statuses.
std::optional<std::string> ImportUsageProblem(const platform::CommandLine& line);
int RunImport(const platform::CommandLine& line, const std::filesystem::path& data_directory,
              std::ostream& out, std::ostream& err, const std::filesystem::path& output_directory);

}  // namespace editor
