/*
 * Builds a file from pieces and swaps it for the old one in one rename. The constructor resolves
 * the target, sweeps its folder and opens a locked descriptor; Write appends through it; Commit
 * flushes the data, gives the file a name if it has none, renames it and flushes the folder.
 * Descriptor and name flag tell the destructor what is left to undo. Commit closes the descriptor,
 * so no Write may follow a successful one.
 */
#include "system/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "system/errors.h"
#include "system/file_reading.h"
#include "system/file_steps.h"

namespace platform {

using namespace detail;

std::filesystem::path ReplacementTarget(const std::filesystem::path& path) {
  std::optional<mode_t> kind = KindAt(path);
  if (!kind || S_ISREG(*kind)) return path;
  if (!S_ISLNK(*kind)) throw NotRegular(path, WhatIs(*kind));
  // A rename onto the link would replace the link itself, so the file behind it becomes the
  // target.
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

// The suffix has 15 characters, so a name needs at least 15 + 6 + 2 + 1 = 24: two dots, six random
// characters and one of the target's name, as in ".a.abc123.lifeforms-part".
bool IsPartName(const std::string& name) {
  const std::string suffix = kPartSuffix;
  return name.size() > suffix.size() + kPartNameLength + 2 && name[0] == '.' &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::filesystem::path PartNameFor(const std::filesystem::path& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // Cut to 200 bytes, the longest result is 1 + 200 + 1 + 6 + 15 = 223, within the usual limit of
  // 255.
  std::string name = "." + NameOf(target).substr(0, 200) + ".";
  for (std::size_t i = 0; i < kPartNameLength; ++i) name += kLetters[random() % 36];
  // The target's own folder, since a rename cannot cross file systems.
  return FolderOf(target) / (name + kPartSuffix);
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& path)
    : path_(path), target_(ReplacementTarget(path)) {
  RemoveStaleExportFiles(FolderOf(target_));
  if (int error = Step("create", target_)) throw FolderErrnoError(error, NameOf(path_));
  // Without a name, a kill while it is written leaves nothing behind.
  fd_ = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  // These four errors lead to the named file below. A folder that is really missing gives ENOENT
  // too, and the named open then fails with it again.
  if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
    throw FolderErrnoError(errno, NameOf(path_));
  if (fd_ < 0) {
    for (int attempt = 0; fd_ < 0; ++attempt) {
      temporary_ = PartNameFor(target_);
      fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      // Only a name clash is tried again, with four names at most.
      if (fd_ < 0 && (errno != EEXIST || attempt == 3))
        throw FolderErrnoError(errno, NameOf(path_));
    }
    named_ = true;
  }
  // Held until the end, so that a sweep knows the file's writer is alive.
  ::flock(fd_, LOCK_EX);
}

FileReplacement::~FileReplacement() {
  // After a successful Commit there is nothing to undo. A file still without a name vanishes with
  // its close.
  if (fd_ < 0) return;
  if (named_) ::unlink(temporary_.c_str());
  ::close(fd_);
}

void FileReplacement::Write(const std::string& bytes) {
  int error = Step("write", path_);
  // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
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
  // The data must be on the disk before the rename, or a power cut could leave the target's name
  // on incomplete contents.
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (error != 0) ThrowErrno(path_, error);
  if (!named_) {
    // The file gets its name only now, and at once the target's.
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
    // A link cannot be made over an existing name, so the file takes a temporary one first and the
    // rename does the replacing.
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
  // Asked before the rename, as afterwards the new file is there in either case.
  const bool replaced = KindAt(target_).has_value();
  Rename(temporary_, target_);
  named_ = false;
  ::close(fd_);
  // Keeps the destructor from closing a number that may by then belong to another file.
  fd_ = -1;
  try {
    SyncDirectory(FolderOf(target_));
  } catch (const FileError& error) {
    throw NotFlushed(error, replaced);
  }
}

std::optional<std::vector<std::string>> RemoveStaleExportFiles(
    const std::filesystem::path& directory) {
  std::error_code error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::filesystem::path path = entry.path();
    // Names are noted before the removal, so the result includes files this sweep deletes.
    names.push_back(NameOf(path));
    if (!IsPartName(names.back())) continue;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // Between the open and the lock a writer may have renamed its file, so the name is removed
    // only while it still leads to the same device and inode.
    struct stat opened {
    }, named{};
    // A writer alive holds the lock; a kill has let it go.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      ::unlink(path.c_str());
    ::close(fd);
  }
  if (error) return std::nullopt;
  return names;
}

}  // namespace platform
