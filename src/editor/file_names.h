#pragma once
// File names the user types for the files an export writes: each names a file of the data
// directory.
#include <optional>
#include <string>

#include "system/file_replacement.h"

namespace editor {

// Why a typed file name cannot be used, or nothing when it can: a name with a path separator
// or one that begins with a dot could reach outside the current directory, and the
// program's own files are never written over by an export.
std::optional<std::string> FileNameProblem(const std::string& name, bool for_export);
// The name as typed, with the extension (".GIF", say) added in capitals when it has no dot.
std::string WithExtension(const std::string& name, const std::string& extension);
// The file an export of a zoo life form is called when no other name is given: the zoo
// name without its trailing blanks, each character that does not belong in a file name
// made '_', and the extension.
std::string DefaultExportName(const std::string& zoo_name, const std::string& extension);
// What an export whose file is in place but whose folder was not flushed says: "replaced"
// or "written", and that a power cut may undo it.
std::string NotFlushedWords(const platform::FileReplacement::NotFlushed& failure);

}  // namespace editor
