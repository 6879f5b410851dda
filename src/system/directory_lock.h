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
  std::filesystem::path directory_;
  int fd_ = -1;
  bool hooked_ = false;
};

// A front end whose files live in a store of its own, shared with other instances of
// the program (the page's IndexedDB, shared by its tabs), locks a directory there
// itself: when set, `take` is called in place of flock, waits until that lock is had
// and makes the directory's files what the store holds now (true), or leaves the
// directory to flock (false); `give_back` is called as the lock goes.
struct DirectoryLockHooks {
  bool (*take)(const std::filesystem::path& directory, DirectoryLock::Mode mode) = nullptr;
  void (*give_back)(const std::filesystem::path& directory) = nullptr;
};
void SetDirectoryLockHooks(DirectoryLockHooks hooks);

}  // namespace platform
