/*
 * Turns what the user typed into a life form the editor can take over. A name is resolved to a
 * path, the file there is checked, read and parsed into a Pattern, and LifeFormOf builds the life
 * form from it. Each of these steps hands back a problem text for the prompt, where nullopt means
 * success, so a caller goes on to the next step only while there is none. What the growth engine
 * can't reproduce is replaced and noted instead of refused.
 */
#include "editor/pattern_import.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "design/design_steps.h"
#include "editor/editor_screens.h"
#include "store/collection_files.h"
#include "system/errors.h"
#include "system/file_reading.h"
#include "system/text_case.h"

namespace editor {

namespace {

namespace fs = std::filesystem;

// Used when the file carries no cycle limit of its own.
constexpr int16_t kImportedCycles = 1000;
constexpr int16_t kDefaultHabitat = 25;
// A note is shown on the message row: 39 characters with its leading blank.
constexpr std::size_t kShownRule = 9;

// The seed is 15 cells wide, so no smaller habitat holds it, and an odd size has a centre cell:
// 15, 17 and 39 pass, 26 and 41 do not.
bool OddHabitat(int size) {
  return size >= 15 && size <= 39 && size % 2 == 1;
}

// Text from a file on one short line: bytes that do not print as '?', cut short.
std::string ShownShort(const std::string& text) {
  std::string shown;
  // The unsigned type makes bytes from 128 up compare as large, not negative; a blank becomes '?'
  // too.
  for (unsigned char c : text) shown += c > 32 && c < 127 ? static_cast<char>(c) : '?';
  // Seven characters and ".." make nine: "B3678/S34678" is shown as "B3678/S..".
  if (shown.size() > kShownRule) shown = shown.substr(0, kShownRule - 2) + "..";
  return shown;
}

}  // namespace

FoundFile FindPatternFile(const fs::path& folder, const std::string& typed) {
  const fs::path given = fs::path(typed).is_absolute() ? fs::path(typed) : folder / typed;
  // An exact match wins before any search, so names differing only in case stay reachable by
  // typing them exactly.
  if (platform::Exists(given)) return {given, std::nullopt};
  // Otherwise the one name of its folder that is the typed one in any case.
  const fs::path where = given.parent_path();
  const std::string wanted = platform::Upper(given.filename().string());
  const bool dotted = wanted.find('.') != std::string::npos;
  std::vector<fs::path> matches;
  std::error_code error;
  // With the error code, a folder that can't be opened gives an empty range, which ends as "no
  // file of that name".
  for (const fs::directory_entry& entry : fs::directory_iterator(where, error)) {
    const std::string name = platform::Upper(entry.path().filename().string());
    // Typed "glider" matches both "Glider" and "GLIDER.rle"; when both are there, the name is
    // refused as ambiguous.
    if (name == wanted || (!dotted && name == wanted + ".RLE")) matches.push_back(entry.path());
  }
  if (matches.size() == 1) return {matches.front(), std::nullopt};
  if (matches.size() > 1) return {given, "Several files have that name."};
  return {given, "There is no file of that name."};
}

std::vector<std::string> PatternFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The length test comes first because the subtraction would wrap on a shorter name; it also
    // leaves out a file called just ".rle".
    if (name.size() > 4 && platform::Upper(name.substr(name.size() - 4)) == ".RLE" &&
        entry.is_regular_file(error))
      names.push_back(name);
  }
  // A directory is listed in no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> ReadPatternFile(const fs::path& path, Pattern& pattern) {
  std::error_code error;
  if (!fs::exists(path, error)) return "There is no file of that name.";
  // If the size can't be had, file_size returns the largest value, so that case is refused here as
  // well.
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kLargestPattern)
    return "That is not a pattern file.";
  try {
    std::vector<uint8_t> bytes =
        platform::ReadFileBytes(path, kLargestPattern, platform::Links::kAnywhere);
    return ParsePattern(std::string(bytes.begin(), bytes.end()), pattern);
  } catch (const platform::FileError& failure) {
    return "Not read: " + std::string(platform::KindText(failure.kind())) + ".";
  }
}

std::optional<std::string> LifeFormOf(const Pattern& pattern, int16_t colour_mode,
                                      ImportedLife& imported) {
  core::LifeForm& life = imported.life;
  // Starts from a blank record, so a reused ImportedLife keeps nothing from an earlier attempt.
  life = core::LifeForm{};
  imported.notes.clear();
  // The one step that can refuse the pattern; everything after it falls back to a default.
  if (auto problem = PlaceSeed(pattern, life.SeedRows)) return problem;
  const std::string wanted = NormalRule(pattern.rule.empty() ? "B3/S23" : pattern.rule);
  PatternValues values = ReadPatternValues(pattern);
  // Both sides go through NormalRule, so different spellings of one rule compare equal.
  auto rule_is = [&](int c, int v) { return NormalRule(GollyRule(c, RuleSumsOf(c, v))) == wanted; };
  bool rule_known = false;
  // Our own export names its complexity and variant; they win where the rule agrees.
  if (values.kind && rule_is(values.kind->first, values.kind->second)) {
    life.Complexity = values.kind->first;
    life.RuleVariant = values.kind->second;
    rule_known = true;
  }
  // Skipped when the file's own pair agreed; otherwise the first match wins, lowest complexity
  // first.
  for (int c = 1; c <= 3 && !rule_known; ++c) {
    for (int v = 1; v <= 3 && !rule_known; ++v) {
      if (rule_is(c, v)) {
        life.Complexity = static_cast<int16_t>(c);
        life.RuleVariant = static_cast<int16_t>(v);
        rule_known = true;
      }
    }
  }
  if (!rule_known) {
    life.Complexity = 3;
    life.RuleVariant = 2;
    imported.notes.push_back("Rule " + ShownShort(pattern.rule) + " unknown; it gets " +
                             GollyRule(3, RuleSumsOf(3, 2)) + ".");
  }
  // A grid "P25,25" gives habitat 25; "T25,25" or "P25,31" leaves the choice to the header's size.
  // A bare 3 x 3 pattern is too small for that and gets the default.
  const bool square_grid = pattern.grid_kind == 'P' && pattern.grid_width == pattern.grid_height &&
                           OddHabitat(pattern.grid_width);
  if (square_grid) {
    life.HabitatSize = static_cast<int16_t>(pattern.grid_width);
  } else if (pattern.width == pattern.height && OddHabitat(pattern.width)) {
    life.HabitatSize = static_cast<int16_t>(pattern.width);
  } else {
    life.HabitatSize = kDefaultHabitat;
  }
  // The habitat is a bounded square: any other grid is said to be lost.
  if (!pattern.grid.empty() && !square_grid)
    imported.notes.push_back("Grid " + ShownShort(pattern.grid) + " not kept; habitat " +
                             std::to_string(life.HabitatSize) + ".");
  if (values.chain) {
    life.NewCellColour = values.chain->first;
    life.AgeTable = values.chain->second;
  } else {
    design::SetStandardChain(life, colour_mode);
  }
  life.GrowthDelay = values.delay.value_or(0);
  life.CycleLimit = values.cycles.value_or(kImportedCycles);
  return std::nullopt;
}

// The result may be empty, which the caller must accept as an unnamed life form.
std::string ImportedName(const Pattern& pattern, const fs::path& file) {
  std::string name = store::DefaultZooName(pattern.name);
  if (name.empty()) name = store::DefaultZooName(file.stem().string());
  return name;
}

}  // namespace editor
