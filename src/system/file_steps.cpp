/*
 * Carries out the single writing steps and builds whole-file writing from them. A step first asks
 * Step, whose nonzero answer stands in for a failed system call and takes the same error path.
 * ReplaceFile runs them in a fixed order: fill and flush a new file, rename it over the old one,
 * flush the folder. That order keeps the old contents in place until the new ones are complete.
 * The hooks are shared by the whole process and stay until set again.
 */
#include "system/file_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/errors.h"
#include "system/file_reading.h"

namespace platform {

using namespace detail;

namespace {

FileStepHook step_hook = nullptr;
FileFaultHook fault_hook = nullptr;
DirectorySyncHook directory_sync_hook = nullptr;

// Writes all of the text to a descriptor.
void WriteAll(int fd, const char* bytes, std::size_t size, const std::filesystem::path& path) {
  // A failure here closes the descriptor before throwing, so the caller must not close it again.
  if (int error = Step("write", path)) CloseAndThrow(fd, path, error);
  for (std::size_t done = 0; done < size;) {
    ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      CloseAndThrow(fd, path);
    }
    // With 10000 bytes to write and 4096 taken, the next turn starts at 4096 and asks for 5904.
    done += static_cast<std::size_t>(n);
  }
}

// Flushes a file to the disk; a failure closes it.
void Sync(int fd, const std::filesystem::path& path) {
  int error = Step("flush", path);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) CloseAndThrow(fd, path, error);
}

}  // namespace

namespace detail {

int Step(const char* step, const std::filesystem::path& path) {
  // The step hook runs first, so it also sees steps that the fault hook then fails.
  if (step_hook != nullptr) step_hook(step, path);
  return fault_hook != nullptr ? fault_hook(step, path) : 0;
}

std::filesystem::path NewFileOf(const std::filesystem::path& path) {
  std::filesystem::path new_file = path;
  // Added to the whole name, not put in place of the extension: "a.txt" becomes "a.txt.new".
  new_file += kNewFileSuffix;
  return new_file;
}

void WriteNewFile(const std::filesystem::path& path, const std::string& contents,
                  const std::filesystem::path& named_for) {
  if (int error = Step("create", path)) throw FolderErrnoError(error, NameOf(named_for));
  int fd = -1;
  // A first clash removes what holds the name and tries once more; a second one is an error.
  for (int attempt = 0; fd < 0; ++attempt) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) break;
    if (errno != EEXIST || attempt > 0) throw FolderErrnoError(errno, NameOf(named_for));
    struct stat status {};
    // A folder cannot be unlinked, so it is reported as what it is.
    if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      throw NotRegular(path, "a folder");
    // ENOENT means the old file went away meanwhile, which is just as good.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FolderErrnoError(errno, NameOf(path));
  }
  // From here errors name the file the caller asked for, not the ".new" one.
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

void SyncDirectory(const std::filesystem::path& directory) {
  // The parent of a bare file name is an empty path, which cannot be opened; "." stands for it.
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
    // A path such as "/" has no last part, so the error then shows the whole path.
    FileError failure =
        ErrnoError(error, folder.filename().empty() ? folder.string() : NameOf(folder));
    throw FileError(failure.kind(), failure.file(),
                    failure.detail().empty() ? "the folder" : "the folder: " + failure.detail());
  }
  // Reached only when the flush did not fail; the hook gets the path as passed, which may be
  // empty.
  if (directory_sync_hook != nullptr) directory_sync_hook(directory);
}

}  // namespace detail

void SetFileStepHook(FileStepHook hook) {
  step_hook = hook;
}

void SetFileFaultHook(FileFaultHook hook) {
  fault_hook = hook;
}

void SetDirectorySyncHook(DirectorySyncHook hook) {
  directory_sync_hook = hook;
}

std::string TextWriter::NumberField(long value) {
  // The sign takes the blank's place: 5 gives " 5 ", -12 gives "-12 " and 0 gives " 0 ".
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

void TextWriter::Commit(const std::filesystem::path& path) const {
  // The end byte goes on a copy, so the collected text stays as it was.
  ReplaceFile(path, text_ + static_cast<char>(kEndOfFile));
}

void ReplaceFile(const std::filesystem::path& path, const std::string& contents) {
  std::filesystem::path new_file = NewFileOf(path);
  // Until the rename succeeds the old file is untouched, so a failure only has to take the new one
  // away.
  try {
    WriteNewFile(new_file, contents, path);
    Rename(new_file, path);
  } catch (const FileError&) {
    ::unlink(new_file.c_str());
    throw;
  }
  // Outside the try, because the new contents are already in place: an error here means that the
  // rename may not last, not that it was not made.
  SyncDirectory(FolderOf(path));
}

void WriteFileInPlace(const std::filesystem::path& path, const std::string& contents) {
  if (int error = Step("create", path)) throw FolderErrnoError(error, NameOf(path));
  // O_EXCL makes an existing name, even a link, an error instead of overwriting it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw FolderErrnoError(errno, NameOf(path));
  WriteAll(fd, contents.data(), contents.size(), path);
  ::close(fd);
}

}  // namespace platform
