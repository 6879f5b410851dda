/*
 * Reads whole files within a size limit, parses text and fixed-length records, and replaces files
 * without writing over the old contents. New contents go to a file beside the target, are flushed
 * and are then renamed over it. FileChange does this for several files at once: renaming its
 * journal into place commits the change, and RecoverChanges finishes or discards whatever an
 * earlier run left. Recovery therefore belongs before the files are read. Failures are thrown as
 * FileError with the file's name but not its folder.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/report_text.h"

namespace platform {

namespace {

// One hook for the whole process; while it is null, steps go unreported.
FileStepHook step_hook = nullptr;

// Every operation that writes to the disk passes here first.
void Step(const char* step, const std::filesystem::path& path) {
  if (step_hook != nullptr) step_hook(step, path);
}

std::string NameOf(const std::filesystem::path& path) {
  return path.filename().string();
}

std::filesystem::path NewFileOf(const std::filesystem::path& path) {
  std::filesystem::path new_file = path;
  // += extends the file name, where / would make a child path. Staying in the same directory keeps
  // the later rename within one file system.
  new_file += kNewFileSuffix;
  return new_file;
}

[[noreturn]] void ThrowErrno(const std::filesystem::path& path, int error) {
  throw ErrnoError(error, NameOf(path));
}

[[noreturn]] void CloseAndThrow(int fd, const std::filesystem::path& path) {
  // Saved first, because close may overwrite errno.
  int error = errno;
  ::close(fd);
  ThrowErrno(path, error);
}

// Opens without waiting (a FIFO would block an ordinary open) and accepts only a
// regular file of at most max_size bytes.
int OpenDataFile(const std::filesystem::path& path, int flags, std::size_t max_size) {
  // The mode counts only when flags hold O_CREAT, as they do for RecordFile::Open.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno(path, errno);
  struct stat status {};
  // Asks about the descriptor, not the path, so the file checked is the very one opened.
  if (::fstat(fd, &status) != 0) CloseAndThrow(fd, path);
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    const char* what = S_ISDIR(status.st_mode)    ? "a folder"
                       : S_ISFIFO(status.st_mode) ? "a pipe"
                       : S_ISSOCK(status.st_mode) ? "a socket"
                                                  : "a device";
    throw FileError(ErrorKind::kNotARegularFile, NameOf(path), what);
  }
  // A file of exactly max_size bytes is accepted.
  if (static_cast<std::uintmax_t>(status.st_size) > max_size) {
    ::close(fd);
    throw FileError(ErrorKind::kFileTooLong, NameOf(path),
                    "more than " + std::to_string(max_size) + " bytes");
  }
  // Reads and writes of a regular file never wait anyway; the flag only kept the open from it.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Writes all of the text to a descriptor, then flushes it to the disk.
void WriteAllAndSync(int fd, const std::string& text, const std::filesystem::path& path) {
  std::size_t done = 0;
  Step("write", path);
  // One write may take only part of the text, so done marks where the next begins. An interrupted
  // call is repeated. On failure the descriptor is closed here, so the caller closes it only after
  // success.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      CloseAndThrow(fd, path);
    }
    done += static_cast<std::size_t>(n);
  }
  Step("flush", path);
  if (::fsync(fd) != 0) CloseAndThrow(fd, path);
}

// A new file holding the contents, flushed to the disk.
void WriteNewFile(const std::filesystem::path& path, const std::string& contents,
                  const std::filesystem::path& named_for) {
  Step("create", path);
  // O_TRUNC clears what an earlier, unfinished attempt may have left under this name.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Errors name the file the user knows, not the temporary one beside it.
  if (fd < 0) ThrowErrno(named_for, errno);
  WriteAllAndSync(fd, contents, named_for);
  ::close(fd);
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  Step("rename", to);
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(to, errno);
}

void Remove(const std::filesystem::path& path) {
  Step("remove", path);
  // A file already gone counts as removed, so recovery can be repeated.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno(path, errno);
}

// A rename lasts only once the directory that holds the names is on the disk.
void SyncDirectory(const std::filesystem::path& directory) {
  Step("flush", directory);
  int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool Exists(const std::filesystem::path& path) {
  struct stat status {};
  // lstat looks at the name itself, so a symbolic link with no target still exists.
  return ::lstat(path.c_str(), &status) == 0;
}

// A journal for A and B holds four lines: the header, A, B and the end line, each closed by CR LF.
constexpr const char* kJournalHeader = "change of files";
constexpr const char* kJournalEnd = "end";

// The files a journal names, or nothing when it is not one this layer wrote whole
// or names a file outside the given ones.
std::optional<std::vector<std::string>> ReadJournal(const std::filesystem::path& path,
                                                    const std::vector<std::string>& names) {
  std::vector<uint8_t> bytes;
  try {
    // A journal that cannot be read, or is longer than this limit, counts as none.
    bytes = ReadFileBytes(path, 4096);
  } catch (const FileError&) {
    return std::nullopt;
  }
  TextReader reader(std::move(bytes), NameOf(path));
  if (reader.ReadLine() != kJournalHeader) return std::nullopt;
  std::vector<std::string> files;
  while (!reader.AtEnd()) {
    std::string line = reader.ReadLine();
    // Only the end line, with nothing after it, proves the journal whole. One cut short runs out
    // of lines and falls to the last return.
    if (line == kJournalEnd) return reader.AtEnd() ? std::optional(files) : std::nullopt;
    // Keeps recovery from renaming anything but the files its caller listed.
    if (std::find(names.begin(), names.end(), line) == names.end()) return std::nullopt;
    files.push_back(line);
  }
  return std::nullopt;
}

}  // namespace

void SetFileStepHook(FileStepHook hook) {
  step_hook = hook;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t max_size) {
  int fd = OpenDataFile(path, O_RDONLY, max_size);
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
  // Cuts the text at the first byte 26, so AtEnd needs to look only at the size.
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == kEndOfFile) {
      bytes_.resize(i);
      break;
    }
  }
}

// Takes one run of non-separators and converts it digit by digit. From "-12,7" it takes "-12",
// builds 1 and then 12, and returns -12; the comma stays for the next call, which skips it and
// returns 7.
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
  // text has at least one character here, since the skipping stopped at a non-separator.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  auto not_a_number = [&] {
    return FileError(ErrorKind::kBadFileFormat, name_,
                     "'" + EscapedText(text) + "' is not a number");
  };
  // A sign with no digits after it.
  if (i == text.size()) throw not_a_number();
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') throw not_a_number();
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so a long run of digits stops early. 1000000000 itself passes.
    if (value > 1000000000L)
      throw FileError(ErrorKind::kOverflow, name_, "'" + EscapedText(text) + "' is too large");
  }
  return negative ? -value : value;
}

// At the end it returns an empty string, just as for a blank line, so callers test AtEnd to tell
// them apart.
std::string TextReader::ReadLine() {
  std::string line;
  while (!AtEnd() && bytes_[position_] != '\r' && bytes_[position_] != '\n')
    line += static_cast<char>(bytes_[position_++]);
  // CR LF, a lone CR and a lone LF each end one line.
  if (!AtEnd() && bytes_[position_] == '\r') ++position_;
  if (!AtEnd() && bytes_[position_] == '\n') ++position_;
  return line;
}

// 5 becomes " 5 " and -5 becomes "-5 ", so the sign column is always filled.
std::string TextWriter::NumberField(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

void TextWriter::Commit(const std::filesystem::path& path) const {
  // Byte 26 goes to the file only; text_ stays without it.
  ReplaceFile(path, text_ + static_cast<char>(kEndOfFile));
}

void ReplaceFile(const std::filesystem::path& path, const std::string& contents) {
  std::filesystem::path new_file = NewFileOf(path);
  try {
    WriteNewFile(new_file, contents, path);
    // Comes after the flush, or a crash could leave the old name on contents that never reached
    // the disk.
    Rename(new_file, path);
  } catch (const FileError&) {
    ::unlink(new_file.c_str());
    throw;
  }
  // Outside the try: the rename has happened, so there is no new file left to clear away.
  SyncDirectory(path.parent_path());
}

// An open fd_ marks a replacement not yet committed; the destructor goes by it.
FileReplacement::FileReplacement(const std::filesystem::path& path)
    : path_(path), temporary_(path) {
  temporary_ += kNewFileSuffix;
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd_ < 0) ThrowErrno(path_, errno);
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
}

void FileReplacement::Write(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // The descriptor stays open; the destructor closes it and removes the new file.
    if (n < 0) ThrowErrno(path_, errno);
    done += static_cast<std::size_t>(n);
  }
}

void FileReplacement::Commit() {
  if (::fsync(fd_) != 0) ThrowErrno(path_, errno);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowErrno(path_, errno);
  ::close(fd_);
  // Set only after the rename, so a failed flush or rename still leaves the clean-up to the
  // destructor. No Write can follow.
  fd_ = -1;
  SyncDirectory(path_.parent_path());
}

void FileChange::Replace(const std::string& name, std::string contents) {
  // A name given twice keeps its place and takes the later contents, so the journal lists it once.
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
  try {
    for (const auto& [name, contents] : files_) {
      WriteNewFile(NewFileOf(directory_ / name), contents, directory_ / name);
      journal += name + "\r\n";
    }
    journal += std::string(kJournalEnd) + "\r\n";
    // The journal too is written under its new-file name first, so its own name never holds a
    // half-written one.
    WriteNewFile(NewFileOf(directory_ / kJournalFile), journal, directory_ / kJournalFile);
  } catch (const FileError&) {
    // Nothing has changed yet: the new files go, the old ones stay.
    for (const auto& file : files_) ::unlink(NewFileOf(directory_ / file.first).c_str());
    ::unlink(NewFileOf(directory_ / kJournalFile).c_str());
    throw;
  }
  // The journal in place is the step that makes the change: from here on, a start-up
  // finishes it.
  Rename(NewFileOf(directory_ / kJournalFile), directory_ / kJournalFile);
  // The journal's name must be on the disk before any file is renamed. Otherwise a crash could
  // keep some of the renames and lose the record needed to finish the rest.
  SyncDirectory(directory_);
  for (const auto& file : files_)
    Rename(NewFileOf(directory_ / file.first), directory_ / file.first);
  // Likewise the renames must last before the journal goes.
  SyncDirectory(directory_);
  Remove(directory_ / kJournalFile);
  SyncDirectory(directory_);
}

// With a whole journal it completes the change, otherwise it drops it. If A was renamed and B was
// not, A has no new file and is passed over, and B's is renamed now. A failed rename throws with
// the journal still there, so the next call tries again.
void RecoverChanges(const std::filesystem::path& directory, const std::vector<std::string>& names) {
  std::filesystem::path journal = directory / kJournalFile;
  if (Exists(journal)) {
    if (auto files = ReadJournal(journal, names)) {
      for (const std::string& name : *files) {
        std::filesystem::path new_file = NewFileOf(directory / name);
        // A file renamed before the change was cut short has no new file any more.
        if (Exists(new_file)) Rename(new_file, directory / name);
      }
      SyncDirectory(directory);
    }
    // A journal that is not whole was never renamed into place by this layer.
    Remove(journal);
  }
  Remove(NewFileOf(journal));
  // After a completed change the journalled files have no new file left; those found here belong
  // to a change that was never committed.
  for (const std::string& name : names) {
    std::filesystem::path new_file = NewFileOf(directory / name);
    if (Exists(new_file)) Remove(new_file);
  }
  SyncDirectory(directory);
}

void RecordFile::Open(const std::filesystem::path& path, std::size_t record_length,
                      long max_records) {
  // Lets an open object move to another file without losing the old descriptor.
  Close();
  path_ = path;
  name_ = NameOf(path);
  length_ = record_length;
  fd_ = OpenDataFile(path, O_RDWR | O_CREAT, record_length * static_cast<std::size_t>(max_records));
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

long RecordFile::RecordCount() {
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) return 0;
  // Division drops a partial last record: 250 bytes at length 100 count as 2. The length must not
  // be zero.
  return static_cast<long>(static_cast<std::size_t>(status.st_size) / length_);
}

std::vector<uint8_t> RecordFile::Read(long record) {
  if (fd_ < 0) throw FileError(ErrorKind::kBadFileMode, name_, "not open");
  // Starts as zeros, so whatever the file does not supply reads as 0; a record number below 1
  // gives zeros alone.
  std::vector<uint8_t> bytes(length_, 0);
  if (record < 1) return bytes;
  // Records count from 1: with length 128, record 3 starts at byte 256.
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
    // pread leaves the descriptor's own position alone, so offset has to be advanced by hand.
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
