#pragma once
// The exports' files: written from pieces into a new file and put in place at once.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "system/errors.h"

namespace platform {

// The file that writing `path` whole replaces: the path itself when nothing is there or a
// regular file is, or the regular file a link leads to (the link stays). Anything else
// there (a folder, a pipe, a device, a socket, a link to one or to nothing) is a FileError
// "Not a regular file" naming it and saying what it is.
std::filesystem::path ReplacementTarget(const std::filesystem::path& path);

// A file rewritten whole from pieces, for contents too large to hold at once (the
// exports): they go to a new file in the target's folder, which Commit flushes and
// renames over the target (see ReplacementTarget). Until then the old file is
// untouched, and a replacement that is never committed leaves nothing. The new file has
// no name while it is written, where the file system allows; otherwise, and for the
// moment between naming and renaming it, it has a name RemoveStaleExportFiles knows.
class FileReplacement {
 public:
  // Commit's failure after its rename: the new file is in place (the old one, when there
  // was one, gone), but the folder's flush failed, so a power cut may undo the rename.
  class NotFlushed : public FileError {
   public:
    NotFlushed(const FileError& cause, bool replaced) : FileError(cause), replaced_(replaced) {}
    bool replaced() const { return replaced_; }

   private:
    bool replaced_;
  };

  explicit FileReplacement(const std::filesystem::path& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();
  void Write(const std::string& bytes);
  void Commit();

 private:
  std::filesystem::path path_, target_, temporary_;
  int fd_ = -1;
  bool named_ = false;  // temporary_ exists
};

// Removes the new files of replacements in the folder whose writer is gone (killed while
// it wrote); a replacement still being written is left alone. Gives the names the folder's
// listing showed, or nothing when the folder could not be listed.
std::optional<std::vector<std::string>> RemoveStaleExportFiles(
    const std::filesystem::path& directory);

}  // namespace platform
