/*
 * Reads program arguments into a ParsedCommandLine and words the help, version and usage-error
 * texts. ParseCommandLine looks each name up in the common table, then in the program's own, and
 * stores it with its values as a GivenOption. Later steps query that list through Has, Value,
 * HandedOn and ReadStartAnswers. Bad input comes back as text, not as an exception. The stored
 * entries point into the option tables, so the array behind ProgramInfo::options must outlive the
 * CommandLine.
 */
#include "start/command_line.h"

#include <algorithm>

#include "build_info.h"
#include "system/report_text.h"

namespace platform {

namespace {

// The second text also sets how many values the parser takes. Entries without the closing true are
// not passed to the partner program.
constexpr Option kCommonOptions[] = {
    {"--colour", "yes|no", "answer the colour question of a fresh start"},
    {"--data-dir", "DIR", "keep the zoo, the seed catalog and the other data files in DIR"},
    {"--help", "", "show this help and end"},
    {"--machine-speed", "N", "answer the machine-speed question, 1 to 6 (higher waits longer)"},
    {"--no-status", "", "show no status line beside the screen (a growth's, the hints)", true},
    {"--stop-when-settled", "", "end a growth run once its life form repeats itself", true},
    {"--version", "", "show the version and end"},
    // The partner a hand-over starts opens a window too.
    {"--window", "", "show the screen in a window instead of the terminal", true},
};

// The names of an option's values, and how many of them must be given.
struct ValueNames {
  std::vector<std::string> names;
  // The parser applies this count to the first values given, so bracketed names must come after
  // the plain ones.
  std::size_t required = 0;
};

// Splits at blanks, and a run of blanks yields no empty name. "NAME [FILE]" gives the names NAME
// and [FILE] with required 1; "" gives no names, which makes the option a flag.
ValueNames NamesOf(std::string_view values) {
  ValueNames result;
  std::size_t start = 0;
  while (start < values.size()) {
    std::size_t end = values.find(' ', start);
    if (end == std::string_view::npos) end = values.size();
    if (end > start) {
      std::string name(values.substr(start, end - start));
      if (name.front() != '[') ++result.required;
      result.names.push_back(std::move(name));
    }
    start = end + 1;
  }
  return result;
}

// Matches whole names only, without abbreviations. The common table is searched first, so a
// program's own option of the same name would never be reached.
const Option* Find(const ProgramInfo& info, std::string_view name) {
  for (const Option& entry : CommonOptions())
    if (entry.name == name) return &entry;
  for (const Option& entry : info.options)
    if (entry.name == name) return &entry;
  return nullptr;
}

// An argument as a usage error quotes it: bytes that do not print escaped, a long one cut.
std::string Quoted(std::string_view argument) {
  constexpr std::size_t kQuotedLength = 60;
  return "'" + EscapedText(argument, kQuotedLength) + "'";
}

// The line in the result stays empty, so a caller must check kind before using it.
ParsedCommandLine Error(std::string text) {
  ParsedCommandLine parsed;
  parsed.kind = ParsedCommandLine::Kind::UsageError;
  parsed.error = std::move(text);
  return parsed;
}

}  // namespace

// The answers are cleared first, so an option that was not given leaves nullopt and the start asks
// that question itself. When the speed is refused, a colour read before it stays set.
std::optional<std::string> ReadStartAnswers(const CommandLine& line, StartAnswers& answers) {
  answers = StartAnswers{};
  if (std::optional<std::string> colour = line.Value("--colour")) {
    if (*colour != "yes" && *colour != "no")
      return "option '--colour' takes yes or no, not '" + EscapedText(*colour) + "'";
    answers.colour_mode = *colour == "yes" ? 1 : 0;
  }
  if (std::optional<std::string> speed = line.Value("--machine-speed")) {
    // The length is tested before the first character is read, so an empty value is refused
    // without indexing it, and "10" does not pass as 1.
    if (speed->size() != 1 || (*speed)[0] < '1' || (*speed)[0] > '6')
      return "option '--machine-speed' takes a number from 1 to 6, not '" + EscapedText(*speed) +
             "'";
    // The typed number counts from 1 and the setting from 0: "3" becomes 2.
    answers.speed_setting = static_cast<int16_t>((*speed)[0] - '1');
  }
  return std::nullopt;
}

std::span<const Option> CommonOptions() {
  return kCommonOptions;
}

bool CommandLine::Has(std::string_view name) const {
  return Values(name).has_value();
}

std::optional<std::vector<std::string>> CommandLine::Values(std::string_view name) const {
  // Walking backwards makes the last appearance win: "--colour yes --colour no" answers no. Values
  // of earlier appearances are not merged in.
  for (auto given_option = given.rbegin(); given_option != given.rend(); ++given_option) {
    if (given_option->entry->name == name) return given_option->values;
  }
  return std::nullopt;
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  auto values = Values(name);
  // A flag carries no values, so it gives nullopt here just like an option that was not given; Has
  // tells the two apart.
  if (!values || values->empty()) return std::nullopt;
  return values->front();
}

std::vector<std::string> CommandLine::HandedOn() const {
  std::vector<std::string> arguments;
  for (const GivenOption& option : given) {
    if (!option.entry->handed_on) continue;
    arguments.emplace_back(option.entry->name);
    // Values follow as separate arguments, even when they were typed as "--name=VALUE".
    arguments.insert(arguments.end(), option.values.begin(), option.values.end());
  }
  return arguments;
}

ParsedCommandLine ParseCommandLine(const ProgramInfo& info, std::string program_name,
                                   const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  parsed.line.program_name = std::move(program_name);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A closing "--" is accepted as the last argument; anything after it is refused, since there
    // are no operands.
    if (argument == "--") {
      if (i + 1 < arguments.size()) return Error("unexpected argument " + Quoted(arguments[i + 1]));
      break;
    }
    // Sorts out what cannot be a long option: "-v" is reported as an unknown option, while "-"
    // alone and "file" are unexpected arguments.
    if (argument.size() < 3 || argument.compare(0, 2, "--") != 0)
      return Error(argument.size() > 1 && argument[0] == '-'
                       ? "unknown option " + Quoted(argument)
                       : "unexpected argument " + Quoted(argument));
    // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". Without one, find
    // returns npos and substr keeps the whole argument as the name.
    std::size_t equals = argument.find('=');
    std::string name = argument.substr(0, equals);
    const Option* entry = Find(info, name);
    if (entry == nullptr) return Error("unknown option " + Quoted(name));
    ValueNames value_names = NamesOf(entry->values);
    GivenOption option{entry, {}};
    if (equals != std::string::npos) {
      if (value_names.names.empty()) return Error("option '" + name + "' takes no value");
      // An empty text after "=" still counts as a value, so "--data-dir=" fills the required place
      // with "".
      option.values.push_back(argument.substr(equals + 1));
    }
    // Takes the values still wanted from the following arguments. A required value accepts
    // whatever comes next, even "--help"; an optional one stops at an argument beginning with "-",
    // unless that is "-" alone.
    while (option.values.size() < value_names.names.size()) {
      bool required = option.values.size() < value_names.required;
      bool next_is_value =
          i + 1 < arguments.size() && (required || arguments[i + 1].empty() ||
                                       arguments[i + 1][0] != '-' || arguments[i + 1] == "-");
      if (!next_is_value) {
        if (!required) break;
        return Error("option '" + name + "' needs " + value_names.names[option.values.size()]);
      }
      // Advancing i here keeps the outer loop from reading the value again as an option.
      option.values.push_back(arguments[++i]);
    }
    if (option.values.size() < value_names.required)
      return Error("option '" + name + "' needs " + value_names.names[option.values.size()]);
    parsed.line.given.push_back(std::move(option));
  }
  // --help and --version answer whatever else was given.
  if (parsed.line.Has("--help"))
    parsed.kind = ParsedCommandLine::Kind::Help;
  else if (parsed.line.Has("--version"))
    parsed.kind = ParsedCommandLine::Kind::Version;
  // A parse error has already returned by now, so "--bogus --help" is a usage error. When both
  // requests are given, help wins over version.
  return parsed;
}

std::string ProgramNameFrom(const ProgramInfo& info, const char* argv0) {
  // A std::string must not be built from a null pointer, so a null argv0 becomes "". That, like a
  // path ending in "/", leads to the name in info.
  std::string path = argv0 == nullptr ? "" : argv0;
  std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The name begins every message: a name that does not print is escaped there.
  constexpr std::size_t kLongestName = 60;
  return name.empty() ? std::string(info.name) : EscapedText(name, kLongestName);
}

std::string HelpText(const ProgramInfo& info, const std::string& program_name,
                     const std::string& data_note) {
  std::vector<const Option*> options;
  for (const Option& entry : CommonOptions()) options.push_back(&entry);
  for (const Option& entry : info.options) options.push_back(&entry);
  // Sorting pointers merges both tables by name without copying entries, so table order does not
  // show in the help.
  std::sort(options.begin(), options.end(),
            [](const Option* a, const Option* b) { return a->name < b->name; });
  auto heading = [](const Option* entry) {
    std::string text(entry->name);
    if (!entry->values.empty()) text += " " + std::string(entry->values);
    return text;
  };
  // The widest heading has to be known before a line is written; it also keeps the padding below
  // from going negative. With a widest heading of 19, "--colour yes|no" (15) gets 19 - 15 + 2 = 6
  // blanks.
  std::size_t width = 0;
  for (const Option* entry : options) width = std::max(width, heading(entry).size());

  std::string text = "Usage: " + program_name + " [OPTION]...\n";
  text += std::string(info.summary) + "\n\nOptions:\n";
  for (const Option* entry : options) {
    std::string left = heading(entry);
    text +=
        "  " + left + std::string(width - left.size() + 2, ' ') + std::string(entry->help) + "\n";
  }
  text += "\n" + data_note;
  return text;
}

std::string VersionText(const std::string& program_name) {
  return program_name + " " + kLifeformsVersion + "\n";
}

// Expects the error without program name or line end: "unknown option '--x'" becomes "zoo: unknown
// option '--x' (try 'zoo --help')".
std::string UsageErrorText(const std::string& program_name, const std::string& error) {
  return program_name + ": " + error + " (try '" + program_name + " --help')\n";
}

}  // namespace platform
