#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

inline constexpr uint8_t kEndOfFile = 26;
// A file being written is first written under its name with this added.
inline constexpr const char* kNewFileSuffix = ".new";
// The journal of a change of several files (see FileChange).
inline constexpr const char* kJournalFile = "CHANGES.JNL";
// No file the programs read is near this size.
inline constexpr std::size_t kLargestFile = std::size_t{1} << 20;

// Which links a file of the programs may be: a data file may be a link only to a file
// in its own folder (the folder's links resolved); a file the user names, anywhere.
enum class Links { kWithinFolder, kAnywhere };

// The whole of a file, or FileError "File not found". Only a regular file is read
// (a FIFO or a device would block or never end), and one longer than max_size is
// refused, each with a FileError naming the file.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path,
                                   std::size_t max_size = kLargestFile,
                                   Links links = Links::kWithinFolder);

// A text file read as numbers and lines: lines end at CR LF (a lone LF too),
// and reading stops at byte 26 or the physical end.
class TextReader {
 public:
  explicit TextReader(const std::filesystem::path& path, std::size_t max_size = kLargestFile);
  TextReader(std::vector<uint8_t> bytes, std::string name);

  bool AtEnd() const { return position_ >= bytes_.size(); }
  // A decimal integer, optionally signed, after blanks, commas and line ends;
  // it ends at a blank, comma or line end. FileError "Input past end" when none is left,
  // "Bad file format" when the text is not a number.
  long ReadNumber();
  // Every character up to the carriage return or line feed, which is consumed.
  std::string ReadLine();
  const std::string& name() const { return name_; }

 private:
  std::vector<uint8_t> bytes_;
  std::size_t position_ = 0;
  std::string name_;
};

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

// The file that writing `path` whole replaces: the path itself when nothing is there or a
// regular file is, or the regular file a link leads to (the link stays). Anything else
// there (a folder, a pipe, a device, a socket, a link to one or to nothing) is a FileError
// "Not a regular file" naming it and saying what it is.
std::filesystem::path ReplacementTarget(const std::filesystem::path& path);

// A file rewritten whole from pieces, for contents too large to hold at once (the
// exports): they go to a new file in the target's folder, which Commit flushes and
// renames over the target (see ReplacementTarget). Until then the old file is
// untouched, and a replacement that is never committed leaves nothing. The new file has
// no name while it is written, where the file system allows; otherwise, and for the
// moment between naming and renaming it, it has a name RemoveStaleExportFiles knows.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();
  void Write(const std::string& bytes);
  void Commit();

 private:
  std::filesystem::path path_, target_, temporary_;
  int fd_ = -1;
  bool named_ = false;  // temporary_ exists
};

// Removes the new files of replacements in the folder whose writer is gone (killed while
// it wrote); a replacement still being written is left alone.
void RemoveStaleExportFiles(const std::filesystem::path& directory);

// A change of several files of one directory made as one. Each new file is written
// beside its old one and flushed; then a journal naming them is written and renamed
// into place, which makes the change durable in one step; then the new files are
// renamed over the old ones and the journal is removed. A crash at any moment leaves
// the old files, or a journal from which RecoverChanges finishes the change.
class FileChange {
 public:
  explicit FileChange(std::filesystem::path directory) : directory_(std::move(directory)) {}
  // The new contents of the file of this name (a plain name within the directory).
  void Replace(const std::string& name, std::string contents);
  void Commit();

 private:
  std::filesystem::path directory_;
  std::vector<std::pair<std::string, std::string>> files_;
};

// At start-up: finishes a change whose journal is in place, then removes every new
// file of the named files that no journal names (a change cut short before its
// journal, or a single file's rewrite cut short), and the stale new files of exports.
// Only the named files are touched. A journal naming a new file that is not a regular
// file (a link, say) is a change not made: it is undone. What it cannot do, in a folder
// it cannot write, it leaves while the data files are whole (the change's old files, or
// its new ones): the lines returned say what was left and why, for the user, once. When
// the data files are not whole, it throws the FileError that stopped it.
std::vector<std::string> RecoverChanges(const std::filesystem::path& directory,
                                        const std::vector<std::string>& names);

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

// A file of fixed-length records, numbered from 1, open for reading and writing; it is
// changed only as a whole, through FileChange.
class RecordFile {
 public:
  RecordFile() = default;
  // Opens the file for reading, creating an empty one when there is none (never through
  // a link). It must be a regular file of at most max_records records (FileError
  // otherwise).
  void Open(const std::filesystem::path& path, std::size_t record_length, long max_records);
  void Close();
  bool is_open() const { return fd_ >= 0; }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile() { Close(); }
  // Reads record n; bytes past the end of the file read as 0.
  std::vector<uint8_t> Read(long record);
  // The whole file.
  std::vector<uint8_t> ReadAll();
  // Number of whole records in the file.
  long RecordCount();
  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
  std::string name_;
  std::size_t length_ = 0;
};

// Little-endian 16-bit integers in record bytes.
inline int16_t GetInt16(const std::vector<uint8_t>& bytes, std::size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}
inline void PutInt16(std::vector<uint8_t>& bytes, std::size_t offset, int16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

}  // namespace platform
