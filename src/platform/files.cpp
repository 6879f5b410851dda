#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"

namespace platform {

namespace {

std::string NameOf(const std::filesystem::path& path) {
  return path.filename().string();
}

[[noreturn]] void ThrowErrno(const std::filesystem::path& path, int error) {
  throw ErrnoError(error, NameOf(path));
}

// Writes all of the text to a descriptor, then flushes it to the disk.
void WriteAllAndSync(int fd, const std::string& text, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      ThrowErrno(path, error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ThrowErrno(path, error);
  }
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) ThrowErrno(path, errno);
  std::vector<uint8_t> bytes;
  uint8_t buffer[8192];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      ThrowErrno(path, error);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

TextReader::TextReader(const std::filesystem::path& path)
    : TextReader(ReadFileBytes(path), NameOf(path)) {}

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
  if (i == text.size())
    throw FileError(ErrorKind::kBadFileFormat, name_, "'" + text + "' is not a number");
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      throw FileError(ErrorKind::kBadFileFormat, name_, "'" + text + "' is not a number");
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000L)
      throw FileError(ErrorKind::kOverflow, name_, "'" + text + "' is too large");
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
  std::filesystem::path temporary = path;
  temporary += ".new";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) ThrowErrno(path, errno);
  WriteAllAndSync(fd, contents, path);
  ::close(fd);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    ThrowErrno(path, error);
  }
}

FileReplacement::FileReplacement(const std::filesystem::path& path)
    : path_(path), temporary_(path) {
  temporary_ += ".new";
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
    if (n < 0) ThrowErrno(path_, errno);
    done += static_cast<std::size_t>(n);
  }
}

void FileReplacement::Commit() {
  if (::fsync(fd_) != 0) ThrowErrno(path_, errno);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowErrno(path_, errno);
  ::close(fd_);
  fd_ = -1;
}

void AppendLines(const std::filesystem::path& path, const std::string& lines) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) ThrowErrno(path, errno);
  off_t end = ::lseek(fd, 0, SEEK_END);
  // Write over the end-of-file byte, where the file has one at its end.
  if (end > 0) {
    uint8_t last = 0;
    if (::pread(fd, &last, 1, end - 1) == 1 && last == kEndOfFile) end -= 1;
  }
  if (::lseek(fd, end, SEEK_SET) < 0) {
    int error = errno;
    ::close(fd);
    ThrowErrno(path, error);
  }
  WriteAllAndSync(fd, lines + static_cast<char>(kEndOfFile), path);
  ::close(fd);
}

void RecordFile::Open(const std::filesystem::path& path, std::size_t record_length) {
  Close();
  path_ = path;
  name_ = NameOf(path);
  length_ = record_length;
  if (!std::filesystem::exists(path)) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) ThrowErrno(path, errno);
    ::close(fd);
  }
  file_.open(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file_.is_open()) {
    int fd = ::open(path.c_str(), O_RDWR);
    ThrowErrno(path, fd < 0 ? errno : EACCES);
  }
}

void RecordFile::Close() {
  if (file_.is_open()) file_.close();
}

long RecordFile::RecordCount() {
  std::error_code error;
  auto size = std::filesystem::file_size(path_, error);
  if (error) return 0;
  return static_cast<long>(size / length_);
}

std::vector<uint8_t> RecordFile::Read(long record) {
  if (!file_.is_open()) throw FileError(ErrorKind::kBadFileMode, name_, "not open");
  std::vector<uint8_t> bytes(length_, 0);
  file_.clear();
  file_.seekg(static_cast<std::streamoff>((record - 1) * length_));
  file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length_));
  file_.clear();
  return bytes;
}

void RecordFile::Write(long record, const std::vector<uint8_t>& bytes) {
  if (!file_.is_open()) throw FileError(ErrorKind::kBadFileMode, name_, "not open");
  file_.clear();
  file_.seekp(static_cast<std::streamoff>((record - 1) * length_));
  file_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length_));
  file_.flush();
  if (!file_) ThrowErrno(path_, errno ? errno : EIO);
  // Flush to the disk too, so that a crash after a store keeps the record; a
  // flush that fails is an error, as it is for a replaced file.
  int fd = ::open(path_.c_str(), O_RDONLY);
  if (fd < 0) ThrowErrno(path_, errno);
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ThrowErrno(path_, error);
  }
  ::close(fd);
}

}  // namespace platform
