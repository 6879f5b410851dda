#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "start/command_line.h"

namespace platform {

// A program's start before its screen opens: the command line read, the data
// directory chosen and filled.
struct ProgramStart {
  CommandLine command_line;
  // The answers --colour and --machine-speed give to a fresh start's questions.
  StartAnswers answers;
  std::filesystem::path data_directory;
  // The folder of the program's file; empty when unknown.
  std::filesystem::path program_folder;
  // Said once on the standard error at the end, after the terminal is restored.
  std::string note;
  // Set when the program ends at once: after --help or --version (0), a usage
  // error (2) or a data directory it cannot have (1).
  std::optional<int> exit_status;

  const std::string& name() const { return command_line.program_name; }
  // The note as a line to print, naming the program; "" when there is none.
  std::string NoteLine() const;
  // Gives the machine the partner's folder and what a hand-over passes on:
  // the data directory and every handed-on option; the note line, when still
  // unsaid, is said at the hand-over.
  void SetUpHandOver(Machine& machine, std::string* note_line) const;
};

// Where the starter data lies for a program in `program_folder`: the source
// tree's data when the program runs in the build tree it was built in, else the
// installed data beside the installed programs; empty when the folder is unknown.
std::filesystem::path StarterDataFor(const std::filesystem::path& program_folder,
                                     const std::filesystem::path& build_folder,
                                     const std::filesystem::path& source_starter);

// Reads the arguments, answers --help and --version on the standard output,
// refuses a usage error with a one-line hint on the standard error, and
// chooses, makes and fills the data directory (its error on the standard error).
ProgramStart StartProgram(const ProgramInfo& info, int argc, char** argv);

}  // namespace platform
