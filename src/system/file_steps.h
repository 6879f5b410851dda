#pragma once
// The steps that write to the disk (create, write, flush, rename, remove, flush the
// folder), each passing the fault hooks first, and a single file written whole from them.
#include <filesystem>
#include <string>

namespace platform {

// A file being written is first written under its name with this added.
inline constexpr const char* kNewFileSuffix = ".new";

// A text file written whole: number fields and CR LF lines, byte 26 at the end.
// Commit writes it beside the old file, flushes it and renames it over the old one.
class TextWriter {
 public:
  // A number field: a blank or "-", the digits, one blank.
  static std::string NumberField(long value);

  void Write(const std::string& text) { text_ += text; }
  void WriteLine(const std::string& text) { text_ += text + "\r\n"; }
  void Commit(const std::filesystem::path& path) const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Replaces a file's contents atomically: a new file beside it, flushed, renamed over it,
// and the directory flushed so that the rename lasts.
void ReplaceFile(const std::filesystem::path& path, const std::string& contents);
// A new file written in place and not flushed, for a folder whose files last by other
// means (the page's memory, stored whole once filled); a file of that name already there
// is an error.
void WriteFileInPlace(const std::filesystem::path& path, const std::string& contents);

// The fault-injection seam for tests: when set, called before every operation that
// writes to the disk (create, write, flush, rename, remove; "flush folder" for the
// folder's own), with its name and path.
using FileStepHook = void (*)(const char* step, const std::filesystem::path& path);
void SetFileStepHook(FileStepHook hook);
// When set, asked at the same steps for an error to fail the step with: an errno, or 0
// for none.
using FileFaultHook = int (*)(const char* step, const std::filesystem::path& path);
void SetFileFaultHook(FileFaultHook hook);

// When set, called after every flush of a directory: a front end whose files live
// in a store of its own (the browser's) makes the directory's state last there.
using DirectorySyncHook = void (*)(const std::filesystem::path& directory);
void SetDirectorySyncHook(DirectorySyncHook hook);

// The steps the other file pieces of this folder are made of.
namespace detail {

// Every operation that writes to the disk passes here first; the result is the error
// a test makes it fail with, or 0.
int Step(const char* step, const std::filesystem::path& path);
// The name a file is written under before it replaces the one at `path`.
std::filesystem::path NewFileOf(const std::filesystem::path& path);
// A new file holding the contents, flushed to the disk. A file of that name already
// there is one a change cut short left, or one planted there: it goes, and a link is
// never followed. Errors name `named_for`.
void WriteNewFile(const std::filesystem::path& path, const std::string& contents,
                  const std::filesystem::path& named_for);
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes a file; one not there is no error.
void Remove(const std::filesystem::path& path);
// A rename lasts only once the directory that holds the names is on the disk. A file
// system that cannot flush a folder at all (EINVAL) has nothing to flush.
void SyncDirectory(const std::filesystem::path& directory);

}  // namespace detail

}  // namespace platform
