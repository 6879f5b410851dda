#include "editor/file_names.h"

#include <algorithm>
#include <cctype>

#include "core/data_files.h"

namespace editor {

namespace {
// Files the two programs keep in their directory; an export must not replace them.
constexpr const char* kOwnFiles[] = {
    core::kLinkFile,        core::kPagesPictureFile, core::kTitlePictureFile,
    core::kZooNamesFile,    core::kZooRecordsFile,   core::kSeedCountsFile,
    core::kSeedRecordsFile, core::kMainProgramFile,  core::kEditorProgramFile};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

std::optional<std::string> FileNameProblem(const std::string& name, bool for_export) {
  if (name.empty()) return "Type a file name first.";
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return "The name must not hold / or \\.";
  if (name[0] == '.') return "The name must not begin with a dot.";
  if (name.front() == ' ' || name.back() == ' ') return "A name must not start or end blank.";
  if (for_export) {
    for (const char* own : kOwnFiles) {
      // The disk may not tell capitals from small letters.
      if (Upper(name) == Upper(own)) return "That is one of the program's files.";
    }
  }
  return std::nullopt;
}

std::string WithPatternExtension(const std::string& name) {
  if (name.find('.') != std::string::npos) return name;
  bool small =
      std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::islower(c) != 0; });
  return name + (small ? ".rle" : ".RLE");
}

}  // namespace editor
