// --import FILE [NAME]: an RLE pattern file becomes a new life form of the zoo, without
// the editor's screen.
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "collections/collections.h"
#include "editor/command_line.h"
#include "editor/editor_screens.h"
#include "editor/pattern_import.h"
#include "store/collection_files.h"
#include "store/stores.h"
#include "system/report_text.h"

namespace editor {

namespace {

// The other commands, and the options that go only with the picture exports.
constexpr const char* kOtherCommands[] = {"--list",       "--export-gif",  "--export-png",
                                          "--export-rle", "--export-link", "--import-link",
                                          "--backup",     "--restore"};
constexpr const char* kPictureOptions[] = {"--generation", "--scale", "--screen"};

// Text from outside on one line of a message, bytes that could drive a terminal escaped.
std::string Shown(const std::string& text) {
  return platform::EscapedText(text);
}

}  // namespace

std::optional<std::string> ImportUsageProblem(const platform::CommandLine& line) {
  for (const char* other : kOtherCommands)
    if (line.Has(other))
      return "give only one of --list, the exports, --import, --import-link, --backup and "
             "--restore";
  for (const char* option : kPictureOptions)
    if (line.Has(option))
      return "options '--generation', '--scale' and '--screen' go with an export";
  if (line.Has("--link-base")) return "option '--link-base' goes only with --export-link";
  platform::StartAnswers answers;
  if (std::optional<std::string> wrong = platform::ReadStartAnswers(line, answers)) return wrong;
  const std::vector<std::string> values =
      line.Values("--import").value_or(std::vector<std::string>{});
  if (values.empty() || values[0].empty()) return "the file name is empty";
  if (values.size() > 1)
    if (std::optional<std::string> problem = store::ZooNameProblem(values[1]))
      return "the name '" + Shown(values[1]) + "' is no zoo name: " + *problem;
  return std::nullopt;
}

int RunImport(const platform::CommandLine& line, const std::filesystem::path& data_directory,
              std::ostream& out, std::ostream& err, const std::filesystem::path& output_directory) {
  const std::string& program_name = line.program_name;
  if (std::optional<std::string> problem = ImportUsageProblem(line)) {
    err << platform::UsageErrorText(program_name, *problem);
    return kExitUsage;
  }
  const std::vector<std::string> values = *line.Values("--import");
  const std::string& typed = values[0];
  try {
    const FoundFile file = FindPatternFile(output_directory, typed);
    Pattern pattern;
    ImportedLife imported;
    std::optional<std::string> problem = file.problem;
    if (!problem) problem = ReadPatternFile(file.path, pattern);
    // The standard chain of a colour display, unless --colour no says otherwise.
    platform::StartAnswers answers;
    platform::ReadStartAnswers(line, answers);
    const int16_t colour_mode = answers.colour_mode.value_or(1);
    if (!problem) problem = LifeFormOf(pattern, colour_mode, imported);
    if (problem) throw std::runtime_error(Shown(typed) + ": " + *problem);

    // The zoo as a change cut short leaves it is finished first, as a start finishes it.
    store::Zoo zoo(data_directory);
    zoo.Open();
    // The name given, else the pattern's own, else the file's.
    const std::string name =
        values.size() > 1 ? store::ZooNameFrom(values[1]) : ImportedName(pattern, file.path);
    if (name.empty()) throw std::runtime_error(Shown(typed) + " gives no name; give a NAME");
    int entry = 0;
    std::string unfinished_note;
    try {
      entry = zoo.Append(name, store::EncodeZooRecord(imported.life, imported.life.CycleLimit));
    } catch (const store::StoreConflict& conflict) {
      if (conflict.kind() == store::StoreConflict::Kind::kZooFull)
        throw std::runtime_error("the zoo is full: it holds " +
                                 std::to_string(store::kZooCapacity) + " life forms");
      throw std::runtime_error("the zoo already has a life form '" + TrimmedName(name) +
                               "': give another NAME");
    } catch (const store::ChangeUnfinished& unfinished) {
      // The change is made; only its files wait for the next start.
      entry = zoo.Count();
      unfinished_note = "; the next start finishes writing it (" +
                        collections::ErrorLine(unfinished.cause(), 80) + ")";
    }
    for (const std::string& note : imported.notes) out << note << "\n";
    out << "Imported " << Shown(file.path.filename().string()) << " as " << TrimmedName(name)
        << " (life form " << entry << ")" << unfinished_note << "\n";
  } catch (const std::exception& failure) {
    err << program_name << ": " << failure.what() << "\n";
    return kExitFailed;
  }
  out.flush();
  if (!out) {
    err << program_name << ": the output could not be written\n";
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace editor
