#pragma once
// A change of several files made as one, through a journal, and its recovery at start-up.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The journal of a change of several files (see FileChange).
inline constexpr const char* kJournalFile = "CHANGES.JNL";

// A change of several files of one directory made as one. Each new file is written
// beside its old one and flushed; then a journal naming them is written and renamed
// into place, which makes the change durable in one step; then the new files are
// renamed over the old ones and the journal is removed. A crash at any moment leaves
// the old files, or a journal from which RecoverChanges finishes the change.
class FileChange {
 public:
  explicit FileChange(std::filesystem::path directory) : directory_(std::move(directory)) {}
  // The new contents of the file of this name (a plain name within the directory).
  void Replace(const std::string& name, std::string contents);
  void Commit();

 private:
  std::filesystem::path directory_;
  std::vector<std::pair<std::string, std::string>> files_;
};

// At start-up: finishes a change whose journal is in place, then removes every new
// file of the named files that no journal names (a change cut short before its
// journal, or a single file's rewrite cut short), and the stale new files of exports.
// Only the named files are touched. A journal naming a new file that is not a regular
// file (a link, say) is a change not made: it is undone. What it cannot do, in a folder
// it cannot write, it leaves while the data files are whole (the change's old files, or
// its new ones): the lines returned say what was left and why, for the user, once. When
// the data files are not whole, it throws the FileError that stopped it.
std::vector<std::string> RecoverChanges(const std::filesystem::path& directory,
                                        const std::vector<std::string>& names);

}  // namespace platform
