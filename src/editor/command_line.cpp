#include "editor/command_line.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include "collections/collections.h"
#include "core/data_files.h"
#include "core/program.h"
#include "editor/editor_screens.h"
#include "editor/file_names.h"
#include "editor/growth_pictures.h"
#include "editor/pattern_file.h"
#include "store/collection_files.h"
#include "store/life_link.h"
#include "store/stores.h"
#include "system/errors.h"
#include "system/file_reading.h"
#include "system/file_replacement.h"
#include "system/report_text.h"

namespace editor {

namespace {

constexpr int kLargestGeneration = 32767;
// A path in a message is cut after this many characters.
constexpr std::size_t kShownPath = 200;

enum class Action { kList, kGif, kPng, kRle, kExportLink, kImportLink, kBackup, kRestore };

// What the options ask for, already checked against each other. An empty optional means the option
// was not given, which lets a default apply later. For an import, entry holds the link's code and
// file the new name for the life form, not a path.
struct Request {
  Action action = Action::kList;
  std::string entry;
  std::optional<std::string> file;
  std::optional<int> generation;
  std::optional<int> scale;
  bool whole_screen = false;
  std::string link_base;
  int speed_setting = 0;  // of --machine-speed: the pace of a GIF
};

// The options do not make a command.
struct UsageError {
  std::string message;
};

// Text from outside shown in a message, what a terminal could take for a command
// escaped, and cut when it is long.
std::string Shown(const std::string& text) {
  return platform::EscapedText(text, 60);
}

// The base of a link as a URL takes it: blanks, control bytes and bytes past ASCII as
// %XX, so that what reaches the terminal is the link and nothing else.
std::string LinkBaseOf(const std::string& base) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : base) {
    if (c > 32 && c < 127) {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

int NumberOption(const platform::CommandLine& line, const std::string& option, int lowest,
                 int highest) {
  const std::string text = line.Value(option).value_or("");
  int value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be the number: from_chars takes no leading blank or plus sign, "12x"
  // leaves stop short of the end, and empty or overflowing text sets error. A missing value reads
  // as empty text and is refused the same way.
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value < lowest || value > highest) {
    throw UsageError{"option '" + option + "' takes a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + Shown(text) + "'"};
  }
  return value;
}

Request RequestOf(const platform::CommandLine& line) {
  static constexpr std::pair<const char*, Action> kCommands[] = {
      {"--list", Action::kList},
      {"--export-gif", Action::kGif},
      {"--export-png", Action::kPng},
      {"--export-rle", Action::kRle},
      {"--export-link", Action::kExportLink},
      {"--import-link", Action::kImportLink},
      {"--backup", Action::kBackup},
      {"--restore", Action::kRestore}};
  Request request;
  int commands = 0;
  for (const auto& given : line.given) {
    for (const auto& [name, action] : kCommands) {
      if (given.entry->name != name) continue;
      if (++commands > 1)
        throw UsageError{
            "give only one of --list, the exports, --import-link, --backup and --restore"};
      request.action = action;
      if (!given.values.empty()) request.entry = given.values[0];
      // An option where the name should be is one the user meant as an option.
      if (request.entry.rfind("--", 0) == 0)
        throw UsageError{"option '" + std::string(name) + "' needs NAME|NUMBER before '" +
                         Shown(request.entry) + "'"};
      if (given.values.size() > 1) request.file = given.values[1];
    }
  }
  if (commands == 0) {
    if (line.Has("--link-base")) throw UsageError{"option '--link-base' goes with --export-link"};
    throw UsageError{"options '--generation', '--scale' and '--screen' go with an export"};
  }
  if (line.Has("--link-base") && request.action != Action::kExportLink)
    throw UsageError{"option '--link-base' goes only with --export-link"};
  request.link_base = LinkBaseOf(line.Value("--link-base").value_or(store::kDefaultLinkBase));
  if (line.Has("--generation"))
    request.generation = NumberOption(line, "--generation", 0, kLargestGeneration);
  if (line.Has("--scale")) request.scale = NumberOption(line, "--scale", 1, kLargestScale);
  request.whole_screen = line.Has("--screen");
  platform::StartAnswers answers;
  if (std::optional<std::string> wrong = platform::ReadStartAnswers(line, answers))
    throw UsageError{*wrong};
  request.speed_setting = answers.speed_setting.value_or(0);
  if (request.generation && request.action != Action::kPng)
    throw UsageError{"option '--generation' goes only with --export-png"};
  const bool picture = request.action == Action::kGif || request.action == Action::kPng;
  if ((request.scale || request.whole_screen) && !picture)
    throw UsageError{"options '--scale' and '--screen' go only with --export-gif and --export-png"};
  if (request.action != Action::kList) {
    const bool file_only = request.action == Action::kBackup || request.action == Action::kRestore;
    if (request.entry.empty())
      throw UsageError{request.action == Action::kImportLink ? "the link's code is empty"
                       : file_only                           ? "the file name is empty"
                                   : "the life form's name or number is empty"};
    if (request.file && request.file->empty())
      throw UsageError{request.action == Action::kImportLink ? "the name is empty"
                                                             : "the file name is empty"};
  }
  return request;
}

// The entry a number or a name (in capitals or small letters) stands for.
int FindEntry(const store::Zoo& zoo, const std::string& wanted) {
  int number = 0;
  const char* end = wanted.data() + wanted.size();
  auto [stop, error] = std::from_chars(wanted.data(), end, number);
  if (error == std::errc{} && stop == end && number >= 1 && number <= zoo.Count()) return number;
  std::string name;
  for (unsigned char c : wanted) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (int n = 1; n <= zoo.Count(); ++n)
    if (wanted.size() <= store::kNameLength && zoo.Name(n) == store::FitName(name)) return n;
  throw std::runtime_error("the zoo has no life form '" + Shown(wanted) + "'");
}

// Every entry, a damaged one with what is wrong with it in place of its values.
void ListZoo(const store::Zoo& zoo, std::ostream& out) {
  for (int n = 1; n <= zoo.Count(); ++n) {
    const core::LifeForm life = zoo.Values(n);
    char line[120];
    if (auto fault = zoo.Fault(n)) {
      std::snprintf(line, sizeof line, "%3d  %-8s  damaged: %s\n", n, Shown(zoo.Name(n)).c_str(),
                    fault->brief.c_str());
    } else {
      std::snprintf(line, sizeof line, "%3d  %-8s  %d  %d  %2d  %5d\n", n,
                    Shown(zoo.Name(n)).c_str(), life.Complexity, life.RuleVariant, life.HabitatSize,
                    life.CycleLimit);
    }
    out << line;
  }
}

// The file an export writes: FILE as given, or the default name, in the zoo's directory;
// "-" is the standard output.
struct ExportFile {
  std::filesystem::path path;
  std::string shown;  // as the user named it, for messages
  bool standard_output = false;
};
ExportFile ExportPath(const Request& request, const std::filesystem::path& directory,
                      const std::string& default_name) {
  const std::string name = request.file.value_or(default_name);
  if (name == "-") return {"", "-", true};
  ExportFile file{directory / name, platform::EscapedText(name, kShownPath)};
  if (core::IsOwnFileName(file.path.filename().string()))
    throw std::runtime_error(file.shown + " is one of the programs' own files");
  std::error_code error;
  if (file.path.filename().empty() || std::filesystem::is_directory(file.path, error))
    throw std::runtime_error(file.shown + " is a folder");
  return file;
}

// Writes an export's file through a replacement: "" when it is whole and lasts, the words
// to add to "Wrote FILE" when it is in place but its folder was not flushed; any other
// failure is the command's.
std::string WriteReplacing(const ExportFile& file,
                           const std::function<void(platform::FileReplacement&)>& fill) {
  try {
    platform::FileReplacement replacement(file.path);
    fill(replacement);
    replacement.Commit();
  } catch (const platform::FileReplacement::NotFlushed& failure) {
    return "; " + NotFlushedWords(failure);
  } catch (const platform::FileError& failure) {
    const std::string detail = failure.detail().empty() ? "" : " (" + failure.detail() + ")";
    throw std::runtime_error("cannot write " + file.shown + ": " +
                             platform::KindText(failure.kind()) + detail);
  }
  return "";
}

// The bytes of a PNG, or the failure that names the last generation there is.
std::string PngOf(const core::LifeForm& life, const std::string& name,
                  const PictureOptions& options, std::optional<int> generation) {
  try {
    return GenerationPng(life, options, generation);
  } catch (const GenerationPastEnd& past) {
    // If the growth ended at generation 120 and 500 was asked for, the message names 120, so the
    // user knows the highest number that works.
    throw std::runtime_error(TrimmedName(Shown(name)) + " grows only to generation " +
                             std::to_string(past.last_generation));
  }
}

void Export(const Request& request, const store::Zoo& zoo, const std::filesystem::path& directory,
            std::ostream& out, bool out_is_terminal) {
  const int entry = FindEntry(zoo, request.entry);
  const std::string& name = zoo.Name(entry);
  // A damaged entry cannot grow, nor leave as a pattern.
  if (auto fault = zoo.Fault(entry)) {
    throw std::runtime_error(TrimmedName(Shown(name)) + " is damaged: " + fault->detail);
  }
  const core::LifeForm life = zoo.Values(entry);
  PictureOptions options;
  options.scale = request.scale.value_or(options.scale);
  options.whole_screen = request.whole_screen;
  options.speed_setting = request.speed_setting;
  const char* extension = request.action == Action::kGif   ? ".GIF"
                          : request.action == Action::kPng ? ".PNG"
                                                           : ".RLE";
  const ExportFile file = ExportPath(request, directory, DefaultExportName(name, extension));
  if (file.standard_output && out_is_terminal && request.action != Action::kRle)
    throw std::runtime_error("a picture is not written to a terminal; send - to a file or a pipe");
  std::string what;
  auto write = [&](const ByteSink& sink) {
    if (request.action == Action::kGif) {
      int frames = 0;
      WriteGrowthGif(life, options, sink, [&](int) { ++frames; });
      what = std::to_string(frames) + " frames";
    } else if (request.action == Action::kPng) {
      sink(PngOf(life, name, options, request.generation));
      what = request.generation ? "generation " + std::to_string(*request.generation)
                                : "the last generation";
    } else {
      const RuleSums sums = RuleSumsOf(life.Complexity, life.RuleVariant);
      sink(PatternText(life, name, GollyRule(life.Complexity, sums)));
      what = "pattern";
    }
  };
  // The standard output carries the bytes alone; RunCommand checks that they went.
  if (file.standard_output && out_is_terminal) {
    // A pattern goes to a terminal only when every byte prints: a name from the zoo file
    // could hold what a terminal takes for a command.
    std::string text;
    write([&](const std::string& bytes) { text += bytes; });
    for (unsigned char c : text)
      if ((c < 32 && c != '\n') || c == 127)
        throw std::runtime_error(
            "the pattern holds bytes that do not print; send - to a file or a pipe");
    out << text;
    return;
  }
  if (file.standard_output) {
    write(
        [&](const std::string& bytes) { out.write(bytes.data(), std::streamsize(bytes.size())); });
    return;
  }
  // A GIF goes to the file while the life form grows; the file is replaced only at the end.
  const std::string not_flushed = WriteReplacing(file, [&](platform::FileReplacement& replacement) {
    write([&](const std::string& bytes) { replacement.Write(bytes); });
  });
  out << "Wrote " << file.shown << " (" << what << ")" << not_flushed << "\n";
}

// The counts a backup or a restore reports: the zoo's life forms and the catalog's seeds.
std::string CountsOf(const std::filesystem::path& directory) {
  store::Zoo zoo(directory);
  store::Catalog catalog(directory);
  zoo.Read();
  catalog.Read();
  int seeds = 0;
  for (int complexity = 1; complexity <= 3; ++complexity)
    for (int variant = 1; variant <= 3; ++variant) seeds += catalog.Count(complexity, variant);
  return std::to_string(zoo.Count()) + (zoo.Count() == 1 ? " life form, " : " life forms, ") +
         std::to_string(seeds) + (seeds == 1 ? " seed" : " seeds");
}

// The zoo and the catalog into one tar file, written as an export is: whole or not at all.
void Backup(const Request& request, const std::filesystem::path& data_directory,
            const std::filesystem::path& directory, std::ostream& out, bool out_is_terminal) {
  Request named = request;
  named.file = request.entry;
  const ExportFile file = ExportPath(named, directory, "");
  if (file.standard_output && out_is_terminal)
    throw std::runtime_error("a backup is not written to a terminal; send - to a file or a pipe");
  core::RecoverDataFiles(data_directory);
  const std::string backup =
      store::BackupOf(data_directory, std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
  if (file.standard_output) {
    out.write(backup.data(), static_cast<std::streamsize>(backup.size()));
    return;
  }
  const std::string not_flushed = WriteReplacing(
      file, [&](platform::FileReplacement& replacement) { replacement.Write(backup); });
  out << "Wrote " << file.shown << " (" << CountsOf(data_directory) << ")" << not_flushed << "\n";
}

// A backup's zoo and catalog in place of the folder's, as one change.
void Restore(const Request& request, const std::filesystem::path& data_directory,
             const std::filesystem::path& directory, std::ostream& out) {
  const std::string shown = platform::EscapedText(request.entry, kShownPath);
  std::vector<uint8_t> backup;
  try {
    backup = platform::ReadFileBytes(directory / request.entry, store::kLargestBackup);
  } catch (const platform::FileError& failure) {
    const std::string detail = failure.detail().empty() ? "" : " (" + failure.detail() + ")";
    throw std::runtime_error("cannot read " + shown + ": " + platform::KindText(failure.kind()) +
                             detail);
  }
  std::string note;
  try {
    store::RestoreBackup(data_directory, backup);
  } catch (const store::BackupRefused& refused) {
    throw std::runtime_error(shown + " is no backup of a zoo: " + refused.what());
  } catch (const store::ChangeUnfinished& unfinished) {
    note = "; the next start finishes writing it (" +
           collections::ErrorLine(unfinished.cause(), 80) + ")";
  }
  if (note.empty()) note = " (" + CountsOf(data_directory) + ")";
  out << "Restored the zoo and the seed catalog from " << shown << note << "\n";
}

void ExportLink(const Request& request, const store::Zoo& zoo, std::ostream& out) {
  const int entry = FindEntry(zoo, request.entry);
  // A damaged record makes no link: the page could not grow it.
  if (auto fault = zoo.Fault(entry)) {
    throw std::runtime_error(TrimmedName(Shown(zoo.Name(entry))) + " is damaged: " + fault->detail);
  }
  out << store::LifeLinkOf(request.link_base, zoo.Name(entry), zoo.Record(entry)) << "\n";
}

// Adds the life form of a link to the zoo, after the entries it holds now.
void ImportLink(const Request& request, store::Zoo& zoo, std::ostream& out) {
  auto decoded = store::DecodeLifeLink(request.entry);
  if (auto* problem = std::get_if<std::string>(&decoded)) throw std::runtime_error(*problem);
  const auto& linked = std::get<store::LinkedLifeForm>(decoded);
  std::string name = linked.name;
  if (request.file) {
    if (std::optional<std::string> problem = store::ZooNameProblem(*request.file))
      throw std::runtime_error("the name '" + Shown(*request.file) +
                               "' is no zoo name: " + *problem);
    name = store::ZooNameFrom(*request.file);
  }
  int entry = 0;
  std::string unfinished_note;
  try {
    entry = zoo.Append(name, linked.record);
  } catch (const store::StoreConflict& conflict) {
    if (conflict.kind() == store::StoreConflict::Kind::kZooFull)
      throw std::runtime_error("the zoo is full: it holds " + std::to_string(store::kZooCapacity) +
                               " life forms");
    throw std::runtime_error("the zoo already has a life form '" + TrimmedName(Shown(name)) +
                             "': give the link another name");
  } catch (const store::ChangeUnfinished& unfinished) {
    // The change is made; only its files wait for the next start.
    entry = zoo.Count();
    unfinished_note = "; the next start finishes writing it (" +
                      collections::ErrorLine(unfinished.cause(), 80) + ")";
  }
  out << "Added " << TrimmedName(Shown(name)) << " to the zoo as number " << entry
      << unfinished_note << "\n";
}

// The exit status once the output is flushed: a failure when it could not be written.
int Flushed(std::ostream& out, std::ostream& err, const std::string& program) {
  out.flush();
  if (!out) {
    err << program << ": the output could not be written\n";
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

bool HasCommand(const platform::CommandLine& line) {
  // Options are matched by address, not by name, so given.entry has to point into kCommandOptions
  // itself; an equal copy elsewhere would not count.
  for (const auto& given : line.given)
    for (const platform::Option& option : kCommandOptions)
      if (given.entry == &option) return true;
  return false;
}

int RunCommand(const platform::CommandLine& line, const std::filesystem::path& data_directory,
               std::ostream& out, std::ostream& err, const std::filesystem::path& output_directory,
               bool out_is_terminal) {
  const std::string& program = line.program_name;
  if (line.Has("--import")) return RunImport(line, data_directory, out, err, output_directory);
  Request request;
  try {
    request = RequestOf(line);
  } catch (const UsageError& wrong) {
    err << platform::UsageErrorText(program, wrong.message);
    return kExitUsage;
  }
  try {
    // A backup takes the files as they are, and a restore mends a zoo that is damaged:
    // neither reads the zoo first.
    if (request.action == Action::kBackup) {
      Backup(request, data_directory, output_directory, out, out_is_terminal);
      return Flushed(out, err, program);
    }
    if (request.action == Action::kRestore) {
      Restore(request, data_directory, output_directory, out);
      return Flushed(out, err, program);
    }
    // The zoo as a change cut short leaves it is finished first, as a start finishes it.
    store::Zoo zoo(data_directory);
    zoo.Open();
    if (request.action == Action::kList)
      ListZoo(zoo, out);
    else if (request.action == Action::kExportLink)
      ExportLink(request, zoo, out);
    else if (request.action == Action::kImportLink)
      ImportLink(request, zoo, out);
    else
      Export(request, zoo, output_directory, out, out_is_terminal);
  } catch (const std::exception& failure) {
    err << program << ": " << platform::ReportOf(failure) << "\n";
    return kExitFailed;
  }
  return Flushed(out, err, program);
}

}  // namespace editor
