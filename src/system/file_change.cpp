#include "system/file_change.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "system/errors.h"
#include "system/file_reading.h"
#include "system/file_replacement.h"
#include "system/file_steps.h"
#include "system/notes.h"

namespace platform {

using namespace detail;

namespace {

constexpr const char* kJournalHeader = "change of files";
constexpr const char* kJournalEnd = "end";

// The files a journal names, or nothing when it is not one this layer wrote whole
// or names a file outside the given ones.
std::optional<std::vector<std::string>> ReadJournal(const std::filesystem::path& path,
                                                    const std::vector<std::string>& names) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, 4096);
  } catch (const FileError&) {
    return std::nullopt;
  }
  TextReader reader(std::move(bytes), NameOf(path));
  if (reader.ReadLine() != kJournalHeader) return std::nullopt;
  std::vector<std::string> files;
  while (!reader.AtEnd()) {
    std::string line = reader.ReadLine();
    if (line == kJournalEnd) return reader.AtEnd() ? std::optional(files) : std::nullopt;
    if (std::find(names.begin(), names.end(), line) == names.end()) return std::nullopt;
    files.push_back(line);
  }
  return std::nullopt;
}

}  // namespace

void FileChange::Replace(const std::string& name, std::string contents) {
  for (auto& file : files_) {
    if (file.first == name) {
      file.second = std::move(contents);
      return;
    }
  }
  files_.emplace_back(name, std::move(contents));
}

void FileChange::Commit() {
  std::string journal = std::string(kJournalHeader) + "\r\n";
  const std::filesystem::path journal_file = directory_ / kJournalFile;
  // Until the journal is on the disk nothing has changed: a failure takes the new files
  // and the journal away, and the old files stay.
  auto undo = [&] {
    for (const auto& file : files_) ::unlink(NewFileOf(directory_ / file.first).c_str());
    ::unlink(NewFileOf(journal_file).c_str());
  };
  // Something else under the journal's name (a folder, say) would take the journal's
  // place: the change is refused before a file is written.
  if (std::optional<mode_t> kind = KindAt(journal_file); kind && !S_ISREG(*kind))
    throw FileError(ErrorKind::kNotARegularFile, kJournalFile, WhatIs(*kind));
  try {
    for (const auto& [name, contents] : files_) {
      WriteNewFile(NewFileOf(directory_ / name), contents, directory_ / name);
      journal += name + "\r\n";
    }
    journal += std::string(kJournalEnd) + "\r\n";
    WriteNewFile(NewFileOf(journal_file), journal, journal_file);
    // The journal in place is the step that makes the change: from here on, a start-up
    // finishes it.
    Rename(NewFileOf(journal_file), journal_file);
  } catch (const FileError&) {
    undo();
    throw;
  }
  try {
    SyncDirectory(directory_);
  } catch (const FileError&) {
    // The journal may not be on the disk: the change is not made.
    ::unlink(journal_file.c_str());
    undo();
    throw;
  }
  for (const auto& file : files_)
    Rename(NewFileOf(directory_ / file.first), directory_ / file.first);
  SyncDirectory(directory_);
  Remove(journal_file);
  SyncDirectory(directory_);
}

namespace {

// What recovery did not do, said once.
class Leftovers {
 public:
  // Removes the file when it is there; what cannot go is noted.
  void Remove(const std::filesystem::path& path) {
    std::optional<mode_t> kind = KindAt(path);
    if (!kind) return;
    if (S_ISDIR(*kind)) {
      lines_.push_back(std::string(KindText(ErrorKind::kNotARegularFile)) + ": " + NameOf(path) +
                       " (a folder), left where it is; no change of that file can be made");
      return;
    }
    try {
      detail::Remove(path);
      removed_ = true;
    } catch (const FileError& error) {
      if (!why_) why_ = error;
      kept_ += (kept_.empty() ? "" : ", ") + NameOf(path);
    }
  }
  void Note(std::string line) { lines_.push_back(std::move(line)); }
  bool removed() const { return removed_; }

  // What there is to say, also left as notes for the user.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = lines_;
    if (why_)
      lines.push_back("could not remove " + kept_ + ", left by a change cut short: " +
                      KindText(why_->kind()) + "; the data files are used as they are");
    for (const std::string& line : lines) AddNote(line);
    return lines;
  }

 private:
  std::vector<std::string> lines_;
  std::string kept_;
  std::optional<FileError> why_;
  bool removed_ = false;
};

}  // namespace

std::vector<std::string> RecoverChanges(const std::filesystem::path& directory,
                                        const std::vector<std::string>& names) {
  const std::filesystem::path journal = directory / kJournalFile;
  Leftovers leftovers;
  std::optional<mode_t> journal_kind = KindAt(journal);
  std::optional<std::vector<std::string>> files;
  if (journal_kind && S_ISREG(*journal_kind)) files = ReadJournal(journal, names);
  if (files) {
    // Each new file the journal names must be a regular file, or the change is not made.
    std::string strays;
    std::vector<std::string> waiting;
    for (const std::string& name : *files) {
      std::optional<mode_t> kind = KindAt(NewFileOf(directory / name));
      if (kind && !S_ISREG(*kind))
        strays += (strays.empty() ? "" : ", ") + name + kNewFileSuffix + " (" + WhatIs(*kind) + ")";
      // A file renamed before the change was cut short has no new file any more.
      if (kind) waiting.push_back(name);
    }
    if (!strays.empty()) {
      leftovers.Note("a change cut short was undone: " + strays + " is not a regular file");
    } else {
      std::size_t renamed = 0;
      try {
        for (const std::string& name : waiting) {
          Rename(NewFileOf(directory / name), directory / name);
          ++renamed;
        }
      } catch (const FileError& error) {
        // Some renamed: the files are neither the old nor the new ones.
        if (renamed > 0) throw;
        // None: the old files are whole, and the journal stays for a start that can write.
        leftovers.Note("a change cut short could not be finished (" + std::string(error.what()) +
                       "); a start that can write the folder finishes it");
        return leftovers.Lines();
      }
      if (renamed > 0) {
        try {
          SyncDirectory(directory);
        } catch (const FileError& error) {
          // The journal stays, so that the renames are made again should they be lost.
          leftovers.Note("a change cut short was finished, but " + std::string(error.what()) +
                         " failed; the next start makes sure of it");
          return leftovers.Lines();
        }
      }
    }
  }
  if (journal_kind) leftovers.Remove(journal);
  leftovers.Remove(NewFileOf(journal));
  for (const std::string& name : names) leftovers.Remove(NewFileOf(directory / name));
  RemoveStaleExportFiles(directory);
  if (leftovers.removed()) {
    try {
      SyncDirectory(directory);
    } catch (const FileError& error) {
      leftovers.Note(std::string(error.what()) + " after a change cut short was put right");
    }
  }
  return leftovers.Lines();
}

}  // namespace platform
