#pragma once
// The lock that keeps programs sharing a data directory from changing its files at
// once: flock on the directory itself, so that no file is added to it and a
// read-only directory locks too. A change holds it exclusively and a read shared,
// each only while it lasts, so that a kill or a hand-over never leaves it held.
#include <filesystem>

namespace platform {

class DirectoryLock {
 public:
  enum class Mode { kShared, kExclusive };
  // Waits until the lock is had. A directory that cannot be opened goes without
  // (reading its files gives the error), and so does a file system without locks.
  DirectoryLock(const std::filesystem::path& directory, Mode mode);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace platform
