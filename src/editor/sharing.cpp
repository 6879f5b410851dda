// Sharing life forms with other life programs: export as an RLE pattern file, and
// import an RLE pattern as the seed of a new life form.
#include <filesystem>
#include <optional>
#include <system_error>

#include "collections/collection_files.h"
#include "collections/collections.h"
#include "core/program.h"
#include "design/design_steps.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "editor/file_names.h"
#include "editor/pattern_file.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace editor {

namespace {

using platform::kEsc;
constexpr int kNameLimit = 24;
// No seed pattern is anywhere near this long.
constexpr std::uintmax_t kLargestPattern = 1 << 20;
constexpr int16_t kImportedCycles = 1000;
constexpr int16_t kDefaultHabitat = 25;

// Tells why the typed name was refused and asks again on the next line.
void TryAgain(Program& program, const std::string& why) {
  auto& screen = program.screen;
  screen.LineEnd();
  screen.PrintText(" " + why);
  screen.PrintText(" Try again: ", true);
}

// Reads a file name until one is usable; nothing when the user presses Esc. Enter alone
// takes the default name, shown where it would have been typed, where there is one.
std::optional<std::string> ReadFileName(Program& program, bool for_export,
                                        const std::string& default_name = "") {
  while (true) {
    display::TypedText typed =
        display::ReadText(program.screen, kNameLimit, display::TextKind::FileName);
    if (typed.key == kEsc) return std::nullopt;
    if (typed.text.empty()) {
      if (default_name.empty()) continue;
      typed.text = default_name;
      program.screen.PrintText(default_name, true);
    }
    if (auto problem = FileNameProblem(typed.text, for_export)) {
      TryAgain(program, *problem);
      continue;
    }
    return typed.text;
  }
}

bool OddHabitat(int size) {
  return size >= 15 && size <= 39 && size % 2 == 1;
}

// The name a pattern file gives, as a zoo name: capitals, the characters a name may hold.
std::string ZooNameOf(const std::string& text) {
  std::string name;
  for (unsigned char c : text) {
    int k = c > 90 ? c - 32 : c;
    if (k >= 32 && k <= 90) name += static_cast<char>(k);
    if (name.size() == collections::kNameLength) break;
  }
  return TrimmedName(name).empty() ? "" : collections::FitName(name);
}

// The life form an imported pattern gives: its seed, and its rule, habitat and our own
// values where the file has them; otherwise the rule of Golly's default, B3/S23.
std::optional<std::string> LifeFormOf(Program& program, const Pattern& pattern,
                                      core::LifeForm& life, bool& rule_known) {
  life = core::LifeForm{};
  if (auto problem = PlaceSeed(pattern, life.SeedRows)) return problem;
  std::string wanted = NormalRule(pattern.rule.empty() ? "B3/S23" : pattern.rule);
  life.Complexity = 3;
  life.RuleVariant = 2;
  rule_known = false;
  for (int c = 1; c <= 3 && !rule_known; ++c) {
    for (int v = 1; v <= 3 && !rule_known; ++v) {
      if (NormalRule(GollyRule(c, RuleSumsOf(c, v))) == wanted) {
        life.Complexity = static_cast<int16_t>(c);
        life.RuleVariant = static_cast<int16_t>(v);
        rule_known = true;
      }
    }
  }
  if (pattern.grid_width == pattern.grid_height && OddHabitat(pattern.grid_width)) {
    life.HabitatSize = static_cast<int16_t>(pattern.grid_width);
  } else if (pattern.width == pattern.height && OddHabitat(pattern.width)) {
    life.HabitatSize = static_cast<int16_t>(pattern.width);
  } else {
    life.HabitatSize = kDefaultHabitat;
  }
  PatternValues values = ReadPatternValues(pattern);
  if (values.chain) {
    life.NewCellColour = values.chain->first;
    life.AgeTable = values.chain->second;
  } else {
    design::SetStandardChain(life, program.session.ColourMode);
  }
  life.GrowthDelay = values.delay.value_or(0);
  life.CycleLimit = values.cycles.value_or(kImportedCycles);
  return std::nullopt;
}

// The file a typed name means: a name without a dot may be one of a pattern
// file without its extension.
std::string PatternFileOf(Program& program, const std::string& typed) {
  std::error_code error;
  if (std::filesystem::exists(program.machine.PathOf(typed), error) ||
      typed.find('.') != std::string::npos)
    return typed;
  for (const char* extension : {".RLE", ".rle"}) {
    if (std::filesystem::exists(program.machine.PathOf(typed + extension), error))
      return typed + extension;
  }
  return typed;
}

// Reads the pattern of a file; the problem, when it is not one.
std::optional<std::string> ReadPatternFile(const std::filesystem::path& path, Pattern& pattern) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return "There is no file of that name.";
  if (!std::filesystem::is_regular_file(path, error) ||
      std::filesystem::file_size(path, error) > kLargestPattern)
    return "That is not a pattern file.";
  try {
    std::vector<uint8_t> bytes = platform::ReadFileBytes(path, kLargestPattern);
    return ParsePattern(std::string(bytes.begin(), bytes.end()), pattern);
  } catch (const platform::FileError& failure) {
    return "Not read: " + std::string(platform::KindText(failure.kind())) + ".";
  }
}

// The imported life form becomes the one being edited, new to the zoo; it
// keeps the pattern's name unless a zoo entry has it.
void EditImported(Program& program, EditorState& state, const Pattern& pattern,
                  const core::LifeForm& life) {
  std::string name = ZooNameOf(pattern.name);
  for (const std::string& taken : program.zoo.ZooNames)
    if (taken == name) name.clear();
  state.Entry = 0;
  state.Name = name;
  state.Life = life;
  state.StoredName.clear();
  state.StoredLife = life;
}

// Which rule the file has and which one the life form gets, on one line: the file's
// rule cut short and with bytes that do not print as '?'.
std::string UnknownRuleMessage(const Pattern& pattern, const core::LifeForm& life) {
  constexpr std::size_t kShown = 9;
  std::string rule;
  for (unsigned char c : pattern.rule) rule += c > 32 && c < 127 ? static_cast<char>(c) : '?';
  if (rule.size() > kShown) rule = rule.substr(0, kShown - 2) + "..";
  return " Rule " + rule + " unknown; it gets " +
         GollyRule(life.Complexity, RuleSumsOf(life.Complexity, life.RuleVariant)) + ".";
}

}  // namespace

Screen Export(Program& program, EditorState& state) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" Export " + (state.Name.empty() ? "this life form" : TrimmedName(state.Name)));
  screen.PrintText(" as a pattern file that Golly and");
  screen.PrintText(" other life programs can open.");
  screen.PrintText("");
  screen.PrintText(" Type a file name (.RLE is added");
  screen.PrintText(" when it has no dot) and press");
  screen.PrintText(" Enter, or Esc to go back:");
  screen.PrintText("");
  screen.PrintText(" ", true);

  const core::LifeForm& life = state.Life;
  std::string rule = GollyRule(life.Complexity, RuleSumsOf(life.Complexity, life.RuleVariant));
  std::optional<std::string> file = WriteExportFile(program, ".RLE", "", [&](const auto& sink) {
    sink(PatternText(state.Life, state.Name, rule));
  });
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
    std::filesystem::path path = program.machine.PathOf(file);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      TryAgain(program, "That is the name of a folder.");
      continue;
    }
    if (std::filesystem::exists(path, error)) {
      screen.LineEnd();
      screen.PrintText(" " + file + " is there already.");
      screen.PrintText(" Do you want to replace it?");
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
    } catch (const platform::FileError& failure) {
      TryAgain(program, "Not written: " + std::string(platform::KindText(failure.kind())) + ".");
      continue;
    }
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
  screen.PrintText(" Type the file's name and press");
  screen.PrintText(" Enter, or Esc to go back:");
  screen.PrintText("");
  screen.PrintText(" ", true);

  while (true) {
    std::optional<std::string> typed = ReadFileName(program, false);
    if (!typed) return Screen::EditorMenu;
    std::string file = PatternFileOf(program, *typed);
    Pattern pattern;
    core::LifeForm life;
    bool rule_known = false;
    std::optional<std::string> problem = ReadPatternFile(program.machine.PathOf(file), pattern);
    if (!problem) problem = LifeFormOf(program, pattern, life, rule_known);
    if (problem) {
      TryAgain(program, *problem);
      continue;
    }
    EditImported(program, state, pattern, life);
    state.Message = rule_known ? " Imported from " + file : UnknownRuleMessage(pattern, life);
    return Screen::LifeForm;
  }
}

}  // namespace editor
