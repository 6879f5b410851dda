#pragma once
// File names the user types for pattern files: they must name a file in the current directory.
#include <optional>
#include <string>

namespace editor {

// Why a typed file name cannot be used, or nothing when it can: a name with a path separator
// or one that begins with a dot could reach outside the current directory, and the
// program's own files are never written over by an export.
std::optional<std::string> FileNameProblem(const std::string& name, bool for_export);
// The name with ".RLE" added when it has no dot (".rle" to a name in small letters).
std::string WithPatternExtension(const std::string& name);

}  // namespace editor
