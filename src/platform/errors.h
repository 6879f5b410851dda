#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// What went wrong with a file or device, each reported in its own words.
enum class ErrorKind {
  kFileNotFound,
  kInputPastEnd,
  kBadFileFormat,
  kBadFileMode,
  kOverflow,
  kPermissionDenied,
  kDiskFull,
  kDeviceIoError,
  kCannotStartMainProgram,
  kNotARegularFile,
  kFileTooLong,
};
// The words of a kind: "File not found", "Input past end", ...
const char* KindText(ErrorKind kind);

// A file or device error: its kind and the file.
class FileError : public std::runtime_error {
 public:
  FileError(ErrorKind kind, std::string file, const std::string& detail = "")
      : std::runtime_error(KindText(kind) + (": " + file) +
                           (detail.empty() ? "" : " (" + detail + ")")),
        kind_(kind),
        file_(std::move(file)) {}
  ErrorKind kind() const { return kind_; }
  const std::string& file() const { return file_; }

 private:
  ErrorKind kind_;
  std::string file_;
};

// The error a failed system call on the file gives, by its errno.
FileError ErrnoError(int error, const std::string& file);

// The user ended the program from outside (Ctrl-C, SIGTERM, SIGHUP).
struct Interrupted {
  int signal_number;
};

}  // namespace platform
