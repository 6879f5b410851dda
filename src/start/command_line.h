#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One option of the command line. Its values are named in one text: "" for a
// flag, "DIR" for one value, "NAME [FILE]" for one value and an optional one
// (a bracketed value is taken when the next argument does not begin with "-", or is
// "-" alone, which names the standard output).
struct Option {
  std::string_view name;
  std::string_view values;
  std::string_view help;
  // Passed on, as given, to the partner program at a hand-over.
  bool handed_on = false;
};

// What a program is called and the options it takes besides the common ones.
struct ProgramInfo {
  std::string_view name;
  std::string_view summary;
  std::span<const Option> options;
};

// The options shared by both programs.
std::span<const Option> CommonOptions();

// One option as it was given, with its values.
struct GivenOption {
  const Option* entry = nullptr;
  std::vector<std::string> values;
};

// The options a program was started with, in the order given.
struct CommandLine {
  std::string program_name;
  std::vector<GivenOption> given;

  bool Has(std::string_view name) const;
  // The values of the option's last appearance; nullopt when it was not given.
  std::optional<std::vector<std::string>> Values(std::string_view name) const;
  // The first value of the option's last appearance.
  std::optional<std::string> Value(std::string_view name) const;
  // The handed-on options as arguments, in the order given.
  std::vector<std::string> HandedOn() const;
};

// The answers to a fresh start's two questions that --colour and --machine-speed give.
struct StartAnswers {
  std::optional<int16_t> colour_mode;    // 1 colour (yes), 0 monochrome (no)
  std::optional<int16_t> speed_setting;  // 0..5, from the machine's number 1..6
};
// Reads --colour and --machine-speed; the usage error (one line) when a value is wrong.
std::optional<std::string> ReadStartAnswers(const CommandLine& line, StartAnswers& answers);

// The result of reading the arguments: a command line to run with, a request
// for help or the version, or a usage error (one line, without the program name).
struct ParsedCommandLine {
  enum class Kind { Run, Help, Version, UsageError };
  Kind kind = Kind::Run;
  CommandLine line;
  std::string error;
};

// Reads the arguments after the program name. Options are "--name", "--name VALUE"
// or "--name=VALUE"; "--" ends the options, and no program takes operands.
ParsedCommandLine ParseCommandLine(const ProgramInfo& info, std::string program_name,
                                   const std::vector<std::string>& arguments);

// The name a program goes by in its messages: the last part of argv[0], or the
// program's own name when that is empty.
std::string ProgramNameFrom(const ProgramInfo& info, const char* argv0);

// The text of --help: usage, the summary, the options and the note on the data.
std::string HelpText(const ProgramInfo& info, const std::string& program_name,
                     const std::string& data_note);
std::string VersionText(const std::string& program_name);
// The one-line hint after a usage error.
std::string UsageErrorText(const std::string& program_name, const std::string& error);

}  // namespace platform
