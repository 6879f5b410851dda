#include "system/errors.h"

#include <cerrno>
#include <cstring>

namespace platform {

const char* KindText(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kFileNotFound:
      return "File not found";
    case ErrorKind::kInputPastEnd:
      return "Input past end";
    case ErrorKind::kBadFileFormat:
      return "Bad file format";
    case ErrorKind::kBadFileMode:
      return "Bad file mode";
    case ErrorKind::kOverflow:
      return "Overflow";
    case ErrorKind::kPermissionDenied:
      return "Permission denied";
    case ErrorKind::kDiskFull:
      return "Disk full";
    case ErrorKind::kDeviceIoError:
      return "Device I/O error";
    case ErrorKind::kCannotStartMainProgram:
      return "Cannot start the main program";
    case ErrorKind::kNotARegularFile:
      return "Not a regular file";
    case ErrorKind::kFileTooLong:
      return "File too long";
    case ErrorKind::kFolderNotWritable:
      return "Folder cannot be written";
  }
  return "Device I/O error";
}

FileError ErrnoError(int error, const std::string& file) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileError(ErrorKind::kFileNotFound, file);
    case EACCES:
    case EPERM:
      return FileError(ErrorKind::kPermissionDenied, file);
    case EROFS:
      return FileError(ErrorKind::kFolderNotWritable, file, "read-only file system");
    case ENOSPC:
    case EDQUOT:
      return FileError(ErrorKind::kDiskFull, file);
    case ENOEXEC:
      return FileError(ErrorKind::kBadFileFormat, file, "not a program this system can run");
    default:
      return FileError(ErrorKind::kDeviceIoError, file, std::strerror(error));
  }
}

FileError FolderErrnoError(int error, const std::string& file) {
  if (error == EACCES || error == EPERM) return FileError(ErrorKind::kFolderNotWritable, file);
  return ErrnoError(error, file);
}

}  // namespace platform
