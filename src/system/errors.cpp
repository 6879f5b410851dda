/*
 * Turns the errno of a failed system call into a FileError, and an error kind into its words.
 * FolderErrnoError settles the two permission codes itself and passes the others to ErrnoError.
 * The FileError constructor calls KindText for its message, so EROFS on a file DATA reads "Folder
 * cannot be written: DATA (read-only file system)".
 */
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
    case ErrorKind::kNameTooLong:
      return "File name too long";
    case ErrorKind::kIsAFolder:
      return "Is a folder";
    case ErrorKind::kTooManyLinks:
      return "Too many levels of links";
    case ErrorKind::kTooManyOpenFiles:
      return "Too many open files";
    case ErrorKind::kFileInUse:
      return "File in use";
    case ErrorKind::kFileExists:
      return "File already exists";
  }
  // Reached only by a value that is no enumerator. With no default case in the switch, a compiler
  // can warn when a new kind has no words.
  return "Device I/O error";
}

FileError ErrnoError(int error, const std::string& file) {
  switch (error) {
    case ENOENT:
    // ENOTDIR means that a part of the path before the last is no folder, so the file cannot be
    // there either.
    case ENOTDIR:
      return FileError(ErrorKind::kFileNotFound, file);
    case EACCES:
    case EPERM:
      return FileError(ErrorKind::kPermissionDenied, file);
    case EROFS:
      return FileError(ErrorKind::kFolderNotWritable, file, "read-only file system");
    case ENOSPC:
    // A used-up quota counts as a full disk, since to the user both mean no room.
    case EDQUOT:
      return FileError(ErrorKind::kDiskFull, file);
    case ENOEXEC:
      return FileError(ErrorKind::kBadFileFormat, file, "not a program this system can run");
    case ENAMETOOLONG:
      return FileError(ErrorKind::kNameTooLong, file);
    case EISDIR:
      return FileError(ErrorKind::kIsAFolder, file);
    case ELOOP:
      return FileError(ErrorKind::kTooManyLinks, file);
    case EMFILE:
    case ENFILE:
      return FileError(ErrorKind::kTooManyOpenFiles, file);
    case EBUSY:
    case ETXTBSY:
      return FileError(ErrorKind::kFileInUse, file);
    case EEXIST:
      return FileError(ErrorKind::kFileExists, file);
    case EFBIG:
      return FileError(ErrorKind::kFileTooLong, file, "larger than the file system takes");
    default:
      // The codes without a case share one kind, so the system's own text goes along to tell them
      // apart.
      return FileError(ErrorKind::kDeviceIoError, file, std::strerror(error));
  }
}

FileError FolderErrnoError(int error, const std::string& file) {
  // Making, renaming or removing a name needs write permission on the folder, not on the file, so
  // a refusal is reported as the folder's.
  if (error == EACCES || error == EPERM) return FileError(ErrorKind::kFolderNotWritable, file);
  return ErrnoError(error, file);
}

}  // namespace platform
