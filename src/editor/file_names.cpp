#include "editor/file_names.h"

#include <algorithm>
#include <cctype>

#include "core/data_files.h"
#include "system/errors.h"
#include "system/file_change.h"
#include "system/file_steps.h"

namespace editor {

namespace {
// Files the two programs keep in their directory; an export must not replace them.
constexpr const char* kOwnFiles[] = {core::kLinkFile,          core::kPagesPictureFile,
                                     core::kTitlePictureFile,  core::kZooNamesFile,
                                     core::kZooRecordsFile,    core::kSeedCountsFile,
                                     core::kSeedRecordsFile,   core::kMainProgramFile,
                                     core::kEditorProgramFile, platform::kJournalFile};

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
  if (for_export && IsOwnFileName(name)) return "That is one of the program's files.";
  return std::nullopt;
}

bool IsOwnFileName(const std::string& name) {
  // The disk may not tell capitals from small letters; a file being written is the
  // program's too, under its new-file name.
  std::string upper = Upper(name);
  return std::any_of(std::begin(kOwnFiles), std::end(kOwnFiles), [&](const char* own) {
    return upper == Upper(own) || upper == Upper(std::string(own) + platform::kNewFileSuffix);
  });
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  if (name.find('.') != std::string::npos) return name;
  return name + Upper(extension);
}

std::string DefaultExportName(const std::string& zoo_name, const std::string& extension) {
  std::string name = zoo_name;
  name.erase(name.find_last_not_of(' ') + 1);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  return (name.empty() ? std::string("LIFEFORM") : name) + extension;
}

std::string NotFlushedWords(const platform::FileReplacement::NotFlushed& failure) {
  return std::string(failure.replaced() ? "the old file is replaced" : "the file is written") +
         ", but may not last a power cut: its folder was not flushed (" +
         platform::KindText(failure.kind()) + ")";
}

}  // namespace editor
