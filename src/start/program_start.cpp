/*
 * Turns the command line and the environment into a ProgramStart: either one ready to run, or one
 * whose exit_status says the program ends at once. The arguments are parsed first, and the checks
 * after that can still turn a run into a usage error. Only a run goes on to choose and fill the
 * data directory. That directory is used again in SetUpHandOver, which builds the argument list
 * for the partner program.
 */
#include "start/program_start.h"

#include <cstdio>

#include "build_info.h"
#include "start/data_directory.h"
#include "system/notes.h"
#include "system/process.h"
#include "system/report_text.h"

namespace platform {

namespace {
constexpr const char* kDataDirOption = "--data-dir";
}  // namespace

std::filesystem::path StarterDataFor(const std::filesystem::path& program_folder,
                                     const std::filesystem::path& build_folder,
                                     const std::filesystem::path& source_starter) {
  // Joined to an empty folder, a relative path would be looked up from the current directory, so
  // an unknown folder gives no starter at all.
  if (program_folder.empty()) return {};
  std::error_code error;
  // equivalent() compares the folders themselves, so a link or another spelling of the path still
  // matches. With the error argument it gives false instead of throwing, so a build folder that no
  // longer exists leads to the installed data.
  if (!build_folder.empty() && std::filesystem::equivalent(program_folder, build_folder, error))
    return source_starter;
  return (program_folder / kStarterDataFromProgram).lexically_normal();
}

std::string ProgramStart::NoteLine() const {
  return note.empty() ? "" : name() + ": " + note + "\n";
}

void ProgramStart::SetUpHandOver(Machine& machine, std::string* note_line) const {
  // The directory already chosen is named outright, so the partner need not choose one from its
  // own surroundings.
  std::vector<std::string> arguments{kDataDirOption, data_directory.string()};
  std::vector<std::string> handed_on = command_line.HandedOn();
  arguments.insert(arguments.end(), handed_on.begin(), handed_on.end());
  machine.SetHandOver(program_folder, std::move(arguments), note_line);
}

ProgramStart StartProgram(const ProgramInfo& info, int argc, char** argv) {
  ProgramStart start;
  std::string name = ProgramNameFrom(info, argc > 0 ? argv[0] : nullptr);
  SetNoteSpeaker(name);
  // With argc 0 both ends are argv and the list is empty; otherwise the program's own name is
  // skipped.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  ParsedCommandLine parsed = ParseCommandLine(info, name, arguments);
  start.command_line = parsed.line;
  std::optional<std::string> given = parsed.line.Value(kDataDirOption);
  // Testing the kind first lets --help, --version and an earlier usage error keep their own
  // answer.
  if (parsed.kind == ParsedCommandLine::Kind::Run && given && given->empty()) {
    parsed.kind = ParsedCommandLine::Kind::UsageError;
    parsed.error = "option '--data-dir' needs a folder name";
  }
  if (parsed.kind == ParsedCommandLine::Kind::Run) {
    if (std::optional<std::string> wrong = ReadStartAnswers(parsed.line, start.answers)) {
      parsed.kind = ParsedCommandLine::Kind::UsageError;
      parsed.error = *wrong;
    }
  }
  // Gathered before the switch because the help text needs the inputs too, to tell where the data
  // lies.
  DataDirectoryInputs inputs =
      InputsFromEnvironment(given ? std::optional<std::filesystem::path>(*given) : std::nullopt);
  switch (parsed.kind) {
    case ParsedCommandLine::Kind::Help:
      std::fputs(HelpText(info, name, DataLocationNote(inputs)).c_str(), stdout);
      start.exit_status = 0;
      return start;
    case ParsedCommandLine::Kind::Version:
      std::fputs(VersionText(name).c_str(), stdout);
      start.exit_status = 0;
      return start;
    case ParsedCommandLine::Kind::UsageError:
      std::fputs(UsageErrorText(name, parsed.error).c_str(), stderr);
      start.exit_status = 2;
      return start;
    case ParsedCommandLine::Kind::Run:
      break;
  }

  start.program_folder = ThisProgramFolder();
  try {
    start.data_directory = ChooseDataDirectory(inputs);
    // A current directory that holds the data is used as it is.
    if (given || start.data_directory != inputs.current) {
      std::filesystem::path starter =
          StarterDataFor(start.program_folder, kBuildFolder, kSourceStarterData);
      // The fill also runs when --data-dir names the current directory, because `given` alone is
      // enough.
      start.note = FilledNote(FillDataDirectory(start.data_directory, starter),
                              start.data_directory, inputs.home);
    }
  } catch (const DataDirectoryError& error) {
    // The folder's name comes from the command line or the environment.
    std::fprintf(stderr, "%s: %s\n", name.c_str(),
                 EscapedText(error.what(), kLongestReport).c_str());
    start.exit_status = 1;
  }
  return start;
}

}  // namespace platform
