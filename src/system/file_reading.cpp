/*
 * Opens data files with checks, reads them whole and parses them as text. OpenDataFile looks at
 * the path, settles any link, opens the file and checks the descriptor again; ReadAndClose then
 * takes over that descriptor and closes it on success and on a read error. TextReader works on the
 * bytes in memory, and its ReadNumber and ReadLine move one shared position forward, so their
 * calls can be mixed in the order of the file.
 */
#include "system/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "system/report_text.h"

namespace platform {

namespace detail {

std::string NameOf(const std::filesystem::path& path) {
  return path.filename().string();
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  // A plain name has an empty parent path, which realpath would refuse; "." names the same folder.
  return folder.empty() ? "." : folder;
}

void ThrowErrno(const std::filesystem::path& path, int error) {
  throw ErrnoError(error, NameOf(path));
}

// The default for `error` is errno as evaluated at the call, so the close cannot overwrite the
// code that is reported.
void CloseAndThrow(int fd, const std::filesystem::path& path, int error) {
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

std::filesystem::path LinkTarget(const std::filesystem::path& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    // These codes mean a missing target or a loop of links. Both are reported as a bad link, not
    // as a missing file, because the link itself is there.
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
      throw NotRegular(path, "a link to nothing");
    ThrowErrno(path, errno);
  }
  std::filesystem::path target(resolved);
  std::free(resolved);
  return target;
}

std::optional<mode_t> KindAt(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status.st_mode;
}

}  // namespace detail

using namespace detail;

namespace {

// Whether `inside` is `folder` or lies under it (both without links).
bool Within(const std::filesystem::path& folder, const std::filesystem::path& inside) {
  // Compares whole path components, not characters: /a/b holds /a/b/c/x but not /a/bc/x. Files in
  // subfolders count as within.
  auto f = folder.begin(), i = inside.begin();
  for (; f != folder.end(); ++f, ++i)
    if (i == inside.end() || *f != *i) return false;
  return true;
}

// Opens without waiting (a FIFO would block an ordinary open) and accepts only a
// regular file of at most max_size bytes. A link is followed only as `links` allows
// and never to make a file; O_CREAT makes a missing file, never one a link names.
int OpenDataFile(const std::filesystem::path& path, int flags, std::size_t max_size,
                 Links links = Links::kWithinFolder) {
  // O_NOFOLLOW makes the open fail with ELOOP if the last part of the path is a link, so a link
  // put there after the lstat is not followed.
  const int open_flags = O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
  int fd = -1;
  // A file that changes between the look and the open gets one more round; on the second round the
  // same failure is thrown.
  for (int attempt = 0; fd < 0; ++attempt) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT || (flags & O_CREAT) == 0) ThrowErrno(path, errno);
      // O_EXCL together with the caller's O_CREAT makes the open fail if anything has the name by
      // now, even a dangling link, so the file made here is a new one.
      fd = ::open(path.c_str(), flags | O_EXCL | open_flags, 0644);
      // Made meanwhile by someone else: looked at again.
      if (fd < 0 && errno == EEXIST && attempt == 0) continue;
      if (fd < 0) throw FolderErrnoError(errno, NameOf(path));
      break;
    }
    std::filesystem::path target = path;
    if (S_ISLNK(status.st_mode)) {
      target = LinkTarget(path);
      // The folder is resolved as well, because the target has no links left in it and the two
      // could not be compared otherwise.
      if (links == Links::kWithinFolder && !Within(LinkTarget(FolderOf(path)), target))
        throw NotRegular(path, "a link out of its folder");
      // From here `status` describes the target instead of the link, so the test for a regular
      // file below serves both cases.
      if (::stat(target.c_str(), &status) != 0) ThrowErrno(path, errno);
    }
    if (!S_ISREG(status.st_mode)) throw NotRegular(path, WhatIs(status.st_mode));
    // Without O_CREAT, a file removed since the lstat gives an error and is not made again.
    fd = ::open(target.c_str(), (flags & ~O_CREAT) | open_flags);
    if (fd < 0 && errno == ELOOP && attempt == 0) continue;  // became a link meanwhile
    if (fd < 0) ThrowErrno(path, errno);
  }
  struct stat status {};
  // The path may have come to name something else between the lstat and the open, so type and size
  // are taken from the open descriptor, which can no longer be exchanged.
  if (::fstat(fd, &status) != 0) CloseAndThrow(fd, path);
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    throw NotRegular(path, WhatIs(status.st_mode));
  }
  // A file of exactly max_size bytes is accepted.
  if (static_cast<std::uintmax_t>(status.st_size) > max_size) {
    ::close(fd);
    throw FileError(ErrorKind::kFileTooLong, NameOf(path),
                    "more than " + std::to_string(max_size) + " bytes");
  }
  // Reads and writes of a regular file never wait anyway; the flag only kept the open from it.
  // A file only read keeps it: reading is all it does.
  if ((flags & O_ACCMODE) != O_RDONLY) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool Exists(const std::filesystem::path& path) {
  return KindAt(path).has_value();
}

namespace {

// The whole of a file opened for reading, which is closed.
std::vector<uint8_t> ReadAndClose(int fd, const std::filesystem::path& path, std::size_t max_size) {
  std::vector<uint8_t> bytes;
  uint8_t buffer[8192];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      CloseAndThrow(fd, path);
    }
    if (n == 0) break;
    // The size is tested after each piece, so a growing file puts at most one buffer more than
    // max_size in memory before it is refused.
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

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t max_size,
                                   Links links) {
  return ReadAndClose(OpenDataFile(path, O_RDONLY, max_size, links), path, max_size);
}

std::vector<uint8_t> ReadOrCreateFileBytes(const std::filesystem::path& path,
                                           std::size_t max_size) {
  // A file made by this call is empty and comes back as an empty vector, the same as an existing
  // empty file.
  return ReadAndClose(OpenDataFile(path, O_RDONLY | O_CREAT, max_size), path, max_size);
}

TextReader::TextReader(const std::filesystem::path& path, std::size_t max_size)
    : TextReader(ReadFileBytes(path, max_size), NameOf(path)) {}

TextReader::TextReader(std::vector<uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {
  // Cutting the bytes at the first end-of-file mark lets AtEnd compare with the size alone;
  // nothing after the mark can be read.
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == kEndOfFile) {
      bytes_.resize(i);
      break;
    }
  }
}

// Stops on the separator after the number without consuming it. For "-12\r\n7" the first call
// gives -12 and the next skips the line end and gives 7, while a ReadLine in between would return
// an empty line.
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
  // The text has at least one character here, since the skipping above stopped at a byte that is
  // no separator.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  auto not_a_number = [&] {
    return FileError(ErrorKind::kBadFileFormat, name_,
                     "'" + EscapedText(text) + "' is not a number");
  };
  // A sign with no digits after it is refused.
  if (i == text.size()) throw not_a_number();
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') throw not_a_number();
    value = value * 10 + (text[i] - '0');
    // Tests the size before the sign is applied, so the limit is the same both ways: 1000000000
    // and -1000000000 pass, 1000000001 does not.
    if (value > 1000000000L)
      throw FileError(ErrorKind::kOverflow, name_, "'" + EscapedText(text) + "' is too large");
  }
  return negative ? -value : value;
}

std::string TextReader::ReadLine() {
  std::string line;
  while (!AtEnd() && bytes_[position_] != '\r' && bytes_[position_] != '\n')
    line += static_cast<char>(bytes_[position_++]);
  // Takes CR LF as one line end, and a lone CR or lone LF as one too. At the end of the bytes the
  // result is empty, just as for a blank line, so a caller has to ask AtEnd to tell them apart.
  if (!AtEnd() && bytes_[position_] == '\r') ++position_;
  if (!AtEnd() && bytes_[position_] == '\n') ++position_;
  return line;
}

}  // namespace platform
