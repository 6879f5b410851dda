#include "system/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "system/errors.h"
#include "system/notes.h"
#include "system/report_text.h"

namespace platform {

namespace {

FileStepHook step_hook = nullptr;
FileFaultHook fault_hook = nullptr;
DirectorySyncHook directory_sync_hook = nullptr;

// Every operation that writes to the disk passes here first; the result is the error
// a test makes it fail with, or 0.
int Step(const char* step, const std::filesystem::path& path) {
  if (step_hook != nullptr) step_hook(step, path);
  return fault_hook != nullptr ? fault_hook(step, path) : 0;
}

std::string NameOf(const std::filesystem::path& path) {
  return path.filename().string();
}

std::filesystem::path NewFileOf(const std::filesystem::path& path) {
  std::filesystem::path new_file = path;
  new_file += kNewFileSuffix;
  return new_file;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? "." : folder;
}

[[noreturn]] void ThrowErrno(const std::filesystem::path& path, int error) {
  throw ErrnoError(error, NameOf(path));
}

[[noreturn]] void CloseAndThrow(int fd, const std::filesystem::path& path, int error = errno) {
  ::close(fd);
  ThrowErrno(path, error);
}

const char* WhatIs(mode_t mode) {
  return S_ISDIR(mode)    ? "a folder"
         : S_ISFIFO(mode) ? "a pipe"
         : S_ISSOCK(mode) ? "a socket"
         : S_ISLNK(mode)  ? "a link"
                          : "a device";
}

FileError NotRegular(const std::filesystem::path& path, const std::string& what) {
  return FileError(ErrorKind::kNotARegularFile, NameOf(path), what);
}

// Whether `inside` is `folder` or lies under it (both without links).
bool Within(const std::filesystem::path& folder, const std::filesystem::path& inside) {
  auto f = folder.begin(), i = inside.begin();
  for (; f != folder.end(); ++f, ++i)
    if (i == inside.end() || *f != *i) return false;
  return true;
}

// The file a link leads to, all links resolved; FileError when it leads to nothing.
std::filesystem::path LinkTarget(const std::filesystem::path& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
      throw NotRegular(path, "a link to nothing");
    ThrowErrno(path, errno);
  }
  std::filesystem::path target(resolved);
  std::free(resolved);
  return target;
}

// Opens without waiting (a FIFO would block an ordinary open) and accepts only a
// regular file of at most max_size bytes. A link is followed only as `links` allows
// and never to make a file; O_CREAT makes a missing file, never one a link names.
int OpenDataFile(const std::filesystem::path& path, int flags, std::size_t max_size,
                 Links links = Links::kWithinFolder) {
  const int open_flags = O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT || (flags & O_CREAT) == 0) ThrowErrno(path, errno);
      fd = ::open(path.c_str(), flags | O_EXCL | open_flags, 0644);
      // Made meanwhile by someone else: looked at again.
      if (fd < 0 && errno == EEXIST && attempt == 0) continue;
      if (fd < 0) throw FolderErrnoError(errno, NameOf(path));
      break;
    }
    std::filesystem::path target = path;
    if (S_ISLNK(status.st_mode)) {
      target = LinkTarget(path);
      if (links == Links::kWithinFolder && !Within(LinkTarget(FolderOf(path)), target))
        throw NotRegular(path, "a link out of its folder");
      if (::stat(target.c_str(), &status) != 0) ThrowErrno(path, errno);
    }
    if (!S_ISREG(status.st_mode)) throw NotRegular(path, WhatIs(status.st_mode));
    fd = ::open(target.c_str(), (flags & ~O_CREAT) | open_flags);
    if (fd < 0 && errno == ELOOP && attempt == 0) continue;  // became a link meanwhile
    if (fd < 0) ThrowErrno(path, errno);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) CloseAndThrow(fd, path);
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    throw NotRegular(path, WhatIs(status.st_mode));
  }
  if (static_cast<std::uintmax_t>(status.st_size) > max_size) {
    ::close(fd);
    throw FileError(ErrorKind::kFileTooLong, NameOf(path),
                    "more than " + std::to_string(max_size) + " bytes");
  }
  // Reads and writes of a regular file never wait anyway; the flag only kept the open from it.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Writes all of the text to a descriptor.
void WriteAll(int fd, const char* bytes, std::size_t size, const std::filesystem::path& path) {
  if (int error = Step("write", path)) CloseAndThrow(fd, path, error);
  for (std::size_t done = 0; done < size;) {
    ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      CloseAndThrow(fd, path);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Flushes a file to the disk; a failure closes it.
void Sync(int fd, const std::filesystem::path& path) {
  int error = Step("flush", path);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) CloseAndThrow(fd, path, error);
}

// A new file holding the contents, flushed to the disk. A file of that name already
// there is one a change cut short left, or one planted there: it goes, and a link is
// never followed.
void WriteNewFile(const std::filesystem::path& path, const std::string& contents,
                  const std::filesystem::path& named_for) {
  if (int error = Step("create", path)) throw FolderErrnoError(error, NameOf(named_for));
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) break;
    if (errno != EEXIST || attempt > 0) throw FolderErrnoError(errno, NameOf(named_for));
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      throw NotRegular(path, "a folder");
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FolderErrnoError(errno, NameOf(path));
  }
  WriteAll(fd, contents.data(), contents.size(), named_for);
  Sync(fd, named_for);
  ::close(fd);
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  int error = Step("rename", to);
  if (error == 0 && ::rename(from.c_str(), to.c_str()) != 0) error = errno;
  if (error != 0) throw FolderErrnoError(error, NameOf(to));
}

void Remove(const std::filesystem::path& path) {
  int error = Step("remove", path);
  if (error == 0 && ::unlink(path.c_str()) != 0 && errno != ENOENT) error = errno;
  if (error != 0) throw FolderErrnoError(error, NameOf(path));
}

// A rename lasts only once the directory that holds the names is on the disk. A file
// system that cannot flush a folder at all (EINVAL) has nothing to flush.
void SyncDirectory(const std::filesystem::path& directory) {
  const std::filesystem::path folder = directory.empty() ? "." : directory;
  int error = Step("flush folder", folder);
  if (error == 0) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      error = errno;
    } else {
      if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
      ::close(fd);
    }
  }
  if (error != 0) {
    FileError failure =
        ErrnoError(error, folder.filename().empty() ? folder.string() : NameOf(folder));
    throw FileError(failure.kind(), failure.file(),
                    failure.detail().empty() ? "the folder" : "the folder: " + failure.detail());
  }
  if (directory_sync_hook != nullptr) directory_sync_hook(directory);
}

// What is at a path, without following a link; nullopt when nothing is.
std::optional<mode_t> KindAt(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status.st_mode;
}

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

void SetFileStepHook(FileStepHook hook) {
  step_hook = hook;
}

void SetFileFaultHook(FileFaultHook hook) {
  fault_hook = hook;
}

void SetDirectorySyncHook(DirectorySyncHook hook) {
  directory_sync_hook = hook;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t max_size,
                                   Links links) {
  int fd = OpenDataFile(path, O_RDONLY, max_size, links);
  std::vector<uint8_t> bytes;
  uint8_t buffer[8192];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      CloseAndThrow(fd, path);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    // The file may grow while it is read.
    if (bytes.size() > max_size) {
      ::close(fd);
      throw FileError(ErrorKind::kFileTooLong, NameOf(path),
                      "more than " + std::to_string(max_size) + " bytes");
    }
  }
  ::close(fd);
  return bytes;
}

TextReader::TextReader(const std::filesystem::path& path, std::size_t max_size)
    : TextReader(ReadFileBytes(path, max_size), NameOf(path)) {}

TextReader::TextReader(std::vector<uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == kEndOfFile) {
      bytes_.resize(i);
      break;
    }
  }
}

long TextReader::ReadNumber() {
  auto separator = [](uint8_t c) {
    return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t';
  };
  while (!AtEnd() && separator(bytes_[position_])) ++position_;
  if (AtEnd()) throw FileError(ErrorKind::kInputPastEnd, name_);
  std::string text;
  while (!AtEnd() && !separator(bytes_[position_])) text += static_cast<char>(bytes_[position_++]);
  std::size_t i = 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  auto not_a_number = [&] {
    return FileError(ErrorKind::kBadFileFormat, name_,
                     "'" + EscapedText(text) + "' is not a number");
  };
  if (i == text.size()) throw not_a_number();
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') throw not_a_number();
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000L)
      throw FileError(ErrorKind::kOverflow, name_, "'" + EscapedText(text) + "' is too large");
  }
  return negative ? -value : value;
}

std::string TextReader::ReadLine() {
  std::string line;
  while (!AtEnd() && bytes_[position_] != '\r' && bytes_[position_] != '\n')
    line += static_cast<char>(bytes_[position_++]);
  if (!AtEnd() && bytes_[position_] == '\r') ++position_;
  if (!AtEnd() && bytes_[position_] == '\n') ++position_;
  return line;
}

std::string TextWriter::NumberField(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

void TextWriter::Commit(const std::filesystem::path& path) const {
  ReplaceFile(path, text_ + static_cast<char>(kEndOfFile));
}

void ReplaceFile(const std::filesystem::path& path, const std::string& contents) {
  std::filesystem::path new_file = NewFileOf(path);
  try {
    WriteNewFile(new_file, contents, path);
    Rename(new_file, path);
  } catch (const FileError&) {
    ::unlink(new_file.c_str());
    throw;
  }
  SyncDirectory(FolderOf(path));
}

std::filesystem::path ReplacementTarget(const std::filesystem::path& path) {
  std::optional<mode_t> kind = KindAt(path);
  if (!kind || S_ISREG(*kind)) return path;
  if (!S_ISLNK(*kind)) throw NotRegular(path, WhatIs(*kind));
  std::filesystem::path target = LinkTarget(path);
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) ThrowErrno(path, errno);
  if (!S_ISREG(status.st_mode))
    throw NotRegular(path, std::string("a link to ") + WhatIs(status.st_mode));
  return target;
}

namespace {

// The new file of an export, while it has a name: ".NAME.XXXXXX.lifeforms-part".
constexpr const char* kPartSuffix = ".lifeforms-part";
constexpr std::size_t kPartNameLength = 6;

bool IsPartName(const std::string& name) {
  const std::string suffix = kPartSuffix;
  return name.size() > suffix.size() + kPartNameLength + 2 && name[0] == '.' &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::filesystem::path PartNameFor(const std::filesystem::path& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string name = "." + NameOf(target).substr(0, 200) + ".";
  for (std::size_t i = 0; i < kPartNameLength; ++i) name += kLetters[random() % 36];
  return FolderOf(target) / (name + kPartSuffix);
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& path)
    : path_(path), target_(ReplacementTarget(path)) {
  RemoveStaleExportFiles(FolderOf(target_));
  if (int error = Step("create", target_)) throw FolderErrnoError(error, NameOf(path_));
  // Without a name, a kill while it is written leaves nothing behind.
  fd_ = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
    throw FolderErrnoError(errno, NameOf(path_));
  if (fd_ < 0) {
    for (int attempt = 0; fd_ < 0; ++attempt) {
      temporary_ = PartNameFor(target_);
      fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd_ < 0 && (errno != EEXIST || attempt == 3))
        throw FolderErrnoError(errno, NameOf(path_));
    }
    named_ = true;
  }
  // Held until the end, so that a sweep knows the file's writer is alive.
  ::flock(fd_, LOCK_EX);
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  if (named_) ::unlink(temporary_.c_str());
  ::close(fd_);
}

void FileReplacement::Write(const std::string& bytes) {
  int error = Step("write", path_);
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error != 0) ThrowErrno(path_, error);
}

void FileReplacement::Commit() {
  int error = Step("flush", path_);
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (error != 0) ThrowErrno(path_, error);
  if (!named_) {
    // The file gets its name only now, and at once the target's.
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; !named_; ++attempt) {
      temporary_ = PartNameFor(target_);
      if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) ==
              0 ||
          ::linkat(fd_, "", AT_FDCWD, temporary_.c_str(), AT_EMPTY_PATH) == 0)
        named_ = true;
      else if (errno != EEXIST || attempt == 3)
        throw FolderErrnoError(errno, NameOf(path_));
    }
  }
  Rename(temporary_, target_);
  named_ = false;
  ::close(fd_);
  fd_ = -1;
  SyncDirectory(FolderOf(target_));
}

void RemoveStaleExportFiles(const std::filesystem::path& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::filesystem::path path = entry.path();
    if (!IsPartName(NameOf(path))) continue;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    // A writer alive holds the lock; a kill has let it go.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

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
      platform::Remove(path);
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

void RecordFile::Open(const std::filesystem::path& path, std::size_t record_length,
                      long max_records) {
  Close();
  path_ = path;
  name_ = NameOf(path);
  length_ = record_length;
  fd_ =
      OpenDataFile(path, O_RDONLY | O_CREAT, record_length * static_cast<std::size_t>(max_records));
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

long RecordFile::RecordCount() {
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) return 0;
  return static_cast<long>(static_cast<std::size_t>(status.st_size) / length_);
}

std::vector<uint8_t> RecordFile::Read(long record) {
  if (fd_ < 0) throw FileError(ErrorKind::kBadFileMode, name_, "not open");
  std::vector<uint8_t> bytes(length_, 0);
  if (record < 1) return bytes;
  auto offset = static_cast<off_t>((record - 1) * static_cast<long>(length_));
  std::size_t done = 0;
  while (done < length_) {
    ssize_t n =
        ::pread(fd_, bytes.data() + done, length_ - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(path_, errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

std::vector<uint8_t> RecordFile::ReadAll() {
  if (fd_ < 0) throw FileError(ErrorKind::kBadFileMode, name_, "not open");
  std::vector<uint8_t> bytes;
  uint8_t buffer[8192];
  for (off_t offset = 0;;) {
    ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(path_, errno);
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    offset += n;
  }
  return bytes;
}

}  // namespace platform
