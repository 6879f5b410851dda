/*
 * Checks typed file names, builds export names and words the report of an unflushed folder. A
 * problem comes back as a sentence, not as an exception. FileNameProblem judges the name exactly
 * as passed, without the extension WithExtension might add.
 */
#include "editor/file_names.h"

#include <algorithm>
#include <cctype>

#include "core/data_files.h"
#include "system/errors.h"
#include "system/text_case.h"

namespace editor {

std::optional<std::string> FileNameProblem(const std::string& name, bool for_export) {
  // This test comes first because front() and back() below need at least one character.
  if (name.empty()) return "Type a file name first.";
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return "The name must not hold / or \\.";
  if (name[0] == '.') return "The name must not begin with a dot.";
  if (name.front() == ' ' || name.back() == ' ') return "A name must not start or end blank.";
  if (for_export && core::IsOwnFileName(name)) return "That is one of the program's files.";
  return std::nullopt;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  if (name.find('.') != std::string::npos) return name;
  return name + platform::Upper(extension);
}

std::string DefaultExportName(const std::string& zoo_name, const std::string& extension) {
  std::string name = zoo_name;
  // For an all-blank name npos + 1 wraps to 0, so everything is erased and LIFEFORM is used; "AB C
  // " with ".GIF" gives "AB_C.GIF".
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
