#include "core/data_files.h"

#include <sys/stat.h>

#include <iterator>
#include <string>
#include <vector>

#include "system/directory_lock.h"
#include "system/file_change.h"
#include "system/file_replacement.h"
#include "system/file_steps.h"

namespace core {

namespace {

bool Exists(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Whether a change was cut short: a journal, or a new file beside a data file.
bool HasLeftovers(const std::filesystem::path& directory) {
  auto with_suffix = [&](const char* name) {
    return directory / (std::string(name) + platform::kNewFileSuffix);
  };
  if (Exists(directory / platform::kJournalFile) || Exists(with_suffix(platform::kJournalFile)))
    return true;
  for (const char* name : kDataFiles)
    if (Exists(with_suffix(name))) return true;
  return false;
}

}  // namespace

void RecoverDataFilesLocked(const std::filesystem::path& directory) {
  // An export killed while its file was being named left that file.
  platform::RemoveStaleExportFiles(directory);
  // A directory with nothing left over is not written to at all.
  if (!HasLeftovers(directory)) return;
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
