// Sharing life forms with other life programs: export as an RLE pattern file, and
// import an RLE pattern as the seed of a new life form.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "collections/collections.h"
#include "core/program.h"
#include "design/design_steps.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "editor/file_names.h"
#include "editor/pattern_file.h"
#include "editor/pattern_import.h"
#include "store/collection_files.h"
#include "system/errors.h"
#include "system/file_replacement.h"

namespace editor {

namespace {

using platform::kEsc;
constexpr int kNameLimit = 24;
// An import's path may fill the prompt's row.
constexpr int kPathLimit = 37;

// Tells why the typed name was refused and asks again on the next line.
void TryAgain(Program& program, const std::string& why) {
  auto& screen = program.screen;
  screen.LineEnd();
  screen.PrintText(" " + why);
  screen.PrintText(" Try again: ", true);
}

// A path on one row: its end, after "...", when it is longer.
constexpr std::size_t kShownRow = 38;
std::string ShownTail(const std::string& text, std::size_t width) {
  return text.size() <= width ? text : "..." + text.substr(text.size() - (width - 3));
}
// A file as the user would find it: from the data directory when it is in it.
std::string TargetShown(Program& program, const std::filesystem::path& target) {
  const std::filesystem::path relative =
      target.lexically_relative(program.machine.directory().lexically_normal());
  if (!relative.empty() && *relative.begin() != "..") return relative.string();
  return target.string();
}

// Reads a file name until one is usable; nothing when the user presses Esc. Enter alone
// takes the default name, shown where it would have been typed, where there is one.
std::optional<std::string> ReadFileName(Program& program, bool for_export,
                                        const std::string& default_name = "") {
  while (true) {
    display::TypedText typed = display::ReadText(
        program.screen, for_export ? kNameLimit : kPathLimit, display::TextKind::FileName);
    if (typed.key == kEsc) return std::nullopt;
    if (typed.text.empty()) {
      if (default_name.empty()) continue;
      typed.text = default_name;
      program.screen.PrintText(default_name, true);
    }
    // An import reads any path; an export writes only a plain name of the data directory.
    if (auto problem = for_export ? FileNameProblem(typed.text, true) : std::nullopt) {
      TryAgain(program, *problem);
      continue;
    }
    return typed.text;
  }
}

// The imported life form becomes the one being edited, new to the zoo; it
// keeps the pattern's name unless a zoo entry has it.
void EditImported(Program& program, EditorState& state, const Pattern& pattern,
                  const std::filesystem::path& file, const core::LifeForm& life) {
  std::string name = ImportedName(pattern, file);
  for (const std::string& taken : program.zoo.ZooNames)
    if (taken == name) name.clear();
  state.Entry = 0;
  state.Name = name;
  state.Life = life;
  state.StoredName.clear();
  state.StoredLife = life;
}

// The pattern files of the exchange folder (the data directory, or the page's files of the
// visit), three to a row on at most four rows; a name longer than its column is cut, with ".." to
// show it, and files past the four rows are counted. The rows after them are where the prompt goes.
void ListPatternFiles(Program& program) {
  constexpr std::size_t kPerRow = 3, kRows = 4, kColumn = 12;
  auto& screen = program.screen;
  const std::vector<std::string> files = PatternFilesIn(program.machine.exchange_directory());
  if (files.empty()) return;
  const bool data_folder = program.machine.exchange_directory() == program.machine.directory();
  screen.PrintText(data_folder ? " Pattern files of the data folder:"
                               : " Pattern files picked or exported:");
  const std::size_t shown = std::min(files.size(), kPerRow * kRows);
  for (std::size_t first = 0; first < shown; first += kPerRow) {
    std::string line;
    for (std::size_t k = first; k < std::min(first + kPerRow, shown); ++k) {
      std::string name = files[k];
      if (name.size() > kColumn) name = name.substr(0, kColumn - 2) + "..";
      line += " " + name + std::string(kColumn - name.size(), ' ');
    }
    screen.PrintText(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  if (shown < files.size())
    screen.PrintText(" and " + std::to_string(files.size() - shown) + " more");
  screen.PrintText("");
}

// The file a typed import name means: a path with a '/' from the folder the program
// was started in (or absolute); a plain name from the exchange folder (the data
// directory), else from the folder the program was started in.
FoundFile ImportFileOf(Program& program, const std::string& typed) {
  const std::filesystem::path started = std::filesystem::current_path();
  if (typed.find('/') != std::string::npos) return FindPatternFile(started, typed);
  FoundFile in_data = FindPatternFile(program.machine.exchange_directory(), typed);
  if (!in_data.problem) return in_data;
  FoundFile here = FindPatternFile(started, typed);
  return here.problem ? in_data : here;
}

}  // namespace

Screen Export(Program& program, EditorState& state) {
  auto& screen = program.screen;
  const std::string default_name = DefaultExportName(state.Name, ".RLE");
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" Export " + (state.Name.empty() ? "this life form" : TrimmedName(state.Name)));
  screen.PrintText(" as a pattern file that Golly and");
  screen.PrintText(" other life programs can open.");
  screen.PrintText("");
  screen.PrintText(" Type a file name (.RLE is added");
  screen.PrintText(" when it has no dot) and press");
  screen.PrintText(" Enter, Enter alone for " + default_name + ",");
  screen.PrintText(" or Esc to go back:");
  screen.PrintText("");
  screen.PrintText(" ", true);

  const core::LifeForm& life = state.Life;
  std::string rule = GollyRule(life.Complexity, RuleSumsOf(life.Complexity, life.RuleVariant));
  std::optional<std::string> file =
      WriteExportFile(program, ".RLE", default_name,
                      [&](const auto& sink) { sink(PatternText(state.Life, state.Name, rule)); });
  if (file) state.Message = " Exported to " + *file;
  return Screen::LifeForm;
}

std::optional<std::string> WriteExportFile(Program& program, const std::string& extension,
                                           const std::string& default_name,
                                           const FileContents& contents) {
  auto& screen = program.screen;
  while (true) {
    std::optional<std::string> typed = ReadFileName(program, true, default_name);
    if (!typed) return std::nullopt;
    std::string file = WithExtension(*typed, extension);
    std::filesystem::path path = program.machine.exchange_directory() / file;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      TryAgain(program, "That is the name of a folder.");
      continue;
    }
    // Only a file is written over: a pipe, a device or a link to nothing is refused.
    std::filesystem::path target;
    try {
      target = platform::ReplacementTarget(path);
    } catch (const platform::FileError& failure) {
      TryAgain(program,
               failure.kind() == platform::ErrorKind::kNotARegularFile
                   ? file + " is " + failure.detail() + "."
                   : "Not written: " + std::string(platform::KindText(failure.kind())) + ".");
      continue;
    }
    if (std::filesystem::exists(path, error)) {
      screen.LineEnd();
      if (target == path) {
        screen.PrintText(" " + file + " is there already.");
        screen.PrintText(" Do you want to replace it?");
      } else {
        // A link: the file replaced is the one it leads to, which the question names.
        screen.PrintText(" " + file + " leads to a file there already:");
        screen.PrintText(" " + ShownTail(TargetShown(program, target), kShownRow));
        screen.PrintText(" Do you want to replace that file?");
      }
      screen.PrintText(" ", true);
      if (!display::AskYesNo(program.screen)) {
        screen.PrintText(" Try again: ", true);
        continue;
      }
    }
    try {
      platform::FileReplacement replacement(path);
      contents([&](const std::string& bytes) { replacement.Write(bytes); });
      replacement.Commit();
    } catch (const platform::FileReplacement::NotFlushed& failure) {
      // The file is there; only its lasting is in doubt.
      screen.LineEnd();
      screen.PrintText(" " + file + " is " +
                       (failure.replaced() ? "replaced, but it" : "written, but it"));
      screen.PrintText(" may not last a power cut: its folder");
      screen.PrintText(" was not flushed (" + std::string(platform::KindText(failure.kind())) +
                       ").");
      display::PauseWithRule(program.screen);
      return file;
    } catch (const platform::FileError& failure) {
      TryAgain(program, "Not written: " + std::string(platform::KindText(failure.kind())) + ".");
      continue;
    }
    program.machine.front_end().OfferFile(path);
    return file;
  }
}

Screen Import(Program& program, EditorState& state) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" Import a life form whose seed is");
  screen.PrintText(" an RLE pattern of up to 15 x 15");
  screen.PrintText(" cells, as Golly and other life");
  screen.PrintText(" programs write them.");
  screen.PrintText("");
  ListPatternFiles(program);
  screen.PrintText(" Type the file's name and press");
  screen.PrintText(" Enter, or Esc to go back:");
  screen.PrintText("");
  screen.PrintText(" ", true);

  while (true) {
    std::optional<std::string> typed = ReadFileName(program, false);
    if (!typed) return Screen::EditorMenu;
    FoundFile file = ImportFileOf(program, *typed);
    Pattern pattern;
    ImportedLife imported;
    std::optional<std::string> problem = file.problem;
    if (!problem) problem = ReadPatternFile(file.path, pattern);
    if (!problem) problem = LifeFormOf(pattern, program.session.ColourMode, imported);
    if (problem) {
      TryAgain(program, *problem);
      continue;
    }
    EditImported(program, state, pattern, file.path, imported.life);
    state.Message = imported.notes.empty() ? " Imported from " + file.path.filename().string()
                                           : " " + imported.notes.front();
    return Screen::LifeForm;
  }
}

}  // namespace editor
