#include "core/data_files.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "system/directory_lock.h"
#include "system/file_change.h"
#include "system/file_reading.h"
#include "system/file_replacement.h"
#include "system/file_steps.h"
#include "system/text_case.h"

namespace core {

namespace {

// Whether a change was cut short: a journal, or a new file beside a data file. The folder's
// listing answers when there is one; a name is matched whatever its case, as a disk that does
// not tell capitals from small letters would find it.
bool HasLeftovers(const std::filesystem::path& directory,
                  const std::optional<std::vector<std::string>>& listed) {
  auto with_suffix = [](const char* name) { return std::string(name) + platform::kNewFileSuffix; };
  if (listed) {
    std::vector<std::string> leftovers = {platform::Upper(platform::kJournalFile),
                                          platform::Upper(with_suffix(platform::kJournalFile))};
    for (const char* name : kDataFiles) leftovers.push_back(platform::Upper(with_suffix(name)));
    return std::any_of(listed->begin(), listed->end(), [&](const std::string& name) {
      return std::find(leftovers.begin(), leftovers.end(), platform::Upper(name)) !=
             leftovers.end();
    });
  }
  if (platform::Exists(directory / platform::kJournalFile) ||
      platform::Exists(directory / with_suffix(platform::kJournalFile)))
    return true;
  for (const char* name : kDataFiles)
    if (platform::Exists(directory / with_suffix(name))) return true;
  return false;
}

}  // namespace

bool IsOwnFileName(const std::string& name) {
  // The disk may not tell capitals from small letters; a file being written is the
  // program's too, under its new-file name.
  const std::string upper = platform::Upper(name);
  auto is = [&](const std::string& own) {
    return upper == platform::Upper(own) ||
           upper == platform::Upper(own + platform::kNewFileSuffix);
  };
  return std::any_of(std::begin(kDataFiles), std::end(kDataFiles), is) || is(kMainProgramFile) ||
         is(kEditorProgramFile) || is(platform::kJournalFile);
}

void RecoverDataFilesLocked(const std::filesystem::path& directory) {
  // An export killed while its file was being named left that file.
  const std::optional<std::vector<std::string>> listed =
      platform::RemoveStaleExportFiles(directory);
  // A directory with nothing left over is not written to at all.
  if (!HasLeftovers(directory, listed)) return;
  platform::RecoverChanges(directory,
                           std::vector<std::string>(std::begin(kDataFiles), std::end(kDataFiles)));
}

void RecoverDataFiles(const std::filesystem::path& directory) {
  platform::DirectoryLock lock(directory, platform::DirectoryLock::Mode::kExclusive);
  RecoverDataFilesLocked(directory);
}

void RecoverDataFiles(const platform::Machine& machine) {
  RecoverDataFiles(machine.directory());
}

}  // namespace core
