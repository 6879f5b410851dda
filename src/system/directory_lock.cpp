/*
 * Holds a lock on a directory from construction to destruction. The constructor asks the `take`
 * hook first; when that is unset or returns false, it opens the directory and waits in flock. The
 * destructor gives back whichever was had, and closing the descriptor is what drops the flock.
 */
#include "system/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "system/errors.h"

namespace platform {

namespace {
DirectoryLockHooks lock_hooks;
}  // namespace

void SetDirectoryLockHooks(DirectoryLockHooks hooks) {
  lock_hooks = hooks;
}

DirectoryLock::DirectoryLock(const std::filesystem::path& directory, Mode mode)
    : directory_(directory) {
  if (lock_hooks.take != nullptr && lock_hooks.take(directory, mode)) {
    hooked_ = true;
    return;
  }
  fd_ = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  const int operation = mode == Mode::kExclusive ? LOCK_EX : LOCK_SH;
  while (::flock(fd_, operation) != 0) {
    // A signal handler can interrupt the wait, which then starts again.
    if (errno == EINTR) continue;
    // Kept before close, which may change errno. The close must happen here, since a constructor
    // that throws runs no destructor.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    // Where there are no locks, one program is all there is.
    if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return;
    throw ErrnoError(error, directory.filename().string());
  }
}

DirectoryLock::~DirectoryLock() {
  if (hooked_ && lock_hooks.give_back != nullptr) lock_hooks.give_back(directory_);
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
