#pragma once
// Importing an RLE pattern file as a new life form: finding the file the user named,
// reading it, and the life form it gives. Shared by the import screen and --import.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/lifeform.h"
#include "editor/pattern_file.h"

namespace editor {

// No seed pattern is anywhere near this long.
inline constexpr std::uintmax_t kLargestPattern = 1 << 20;

// The file a typed name means in `folder` (a typed path that is absolute stays as it
// is): the name as typed when that file is there; else the one file of the folder
// whose name is the typed one, or, for a name without a dot, the typed one with
// ".RLE", in capitals or small letters. `problem` says why there is none.
struct FoundFile {
  std::filesystem::path path;
  std::optional<std::string> problem;
};
FoundFile FindPatternFile(const std::filesystem::path& folder, const std::string& typed);

// The names of the pattern files of a folder (ending ".RLE" in any case), sorted.
std::vector<std::string> PatternFilesIn(const std::filesystem::path& folder);

// Reads the pattern of a file; the problem, when it is not one.
std::optional<std::string> ReadPatternFile(const std::filesystem::path& path, Pattern& pattern);

// The life form an imported pattern gives, and what of the file it could not keep.
struct ImportedLife {
  core::LifeForm life;
  // A line for each thing the life form cannot have as the file has it: a rule the
  // growth engine has not, or a grid other than a bounded square habitat.
  std::vector<std::string> notes;
};
// Its seed, and its rule, habitat and our own values where the file has them;
// otherwise the rule of the usual default, B3/S23, and the standard chain of the
// colour mode. The problem when no life form comes of it.
std::optional<std::string> LifeFormOf(const Pattern& pattern, int16_t colour_mode,
                                      ImportedLife& imported);

// The zoo name an imported pattern gives (store::DefaultZooName): the pattern's own name,
// else its file's name without the extension; empty when neither gives one.
std::string ImportedName(const Pattern& pattern, const std::filesystem::path& file);

}  // namespace editor
