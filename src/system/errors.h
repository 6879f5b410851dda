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
  kFolderNotWritable,
  kNameTooLong,
  kIsAFolder,
  kTooManyLinks,
  kTooManyOpenFiles,
  kFileInUse,
  kFileExists,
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
        file_(std::move(file)),
        detail_(detail) {}
  ErrorKind kind() const { return kind_; }
  const std::string& file() const { return file_; }
  // What the kind's words leave out ("a pipe", the system's text), or "".
  const std::string& detail() const { return detail_; }

 private:
  ErrorKind kind_;
  std::string file_;
  std::string detail_;
};

// The error a failed system call on the file gives, by its errno. A read-only file
// system is a folder that cannot be written.
FileError ErrnoError(int error, const std::string& file);
// The error of a failed change of a folder's names (a file made, renamed or removed):
// EACCES there also means that the folder cannot be written.
FileError FolderErrnoError(int error, const std::string& file);

// The user ended the program from outside (Ctrl-C, SIGTERM, SIGHUP).
struct Interrupted {
  int signal_number;
};

}  // namespace platform
