#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {

inline constexpr uint8_t kEndOfFile = 26;

// The whole of a file, or FileError "File not found".
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

// A text file read as numbers and lines: lines end at CR LF (a lone LF too),
// and reading stops at byte 26 or the physical end.
class TextReader {
 public:
  explicit TextReader(const std::filesystem::path& path);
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

// Replaces a file's contents atomically: a new file beside it, flushed, renamed over it.
void ReplaceFile(const std::filesystem::path& path, const std::string& contents);

// A file rewritten whole from pieces, for contents too large to hold at once: they go to a
// new file beside it, which Commit flushes and renames over it. Until then the old file is
// untouched, and a replacement that is never committed removes its new file.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();
  void Write(const std::string& bytes);
  void Commit();

 private:
  std::filesystem::path path_, temporary_;
  int fd_ = -1;
};

// Appends lines to a text file in place of its final byte 26 (creating the file
// when absent), writes a new byte 26 and flushes.
void AppendLines(const std::filesystem::path& path, const std::string& lines);

// A file of fixed-length records, numbered from 1, open for reading and writing.
class RecordFile {
 public:
  RecordFile() = default;
  // Opens the file, creating an empty one when there is none.
  void Open(const std::filesystem::path& path, std::size_t record_length);
  void Close();
  bool is_open() const { return file_.is_open(); }
  // Reads record n; bytes past the end of the file read as 0.
  std::vector<uint8_t> Read(long record);
  // Number of whole records in the file.
  long RecordCount();
  // Writes record n and flushes it to the disk.
  void Write(long record, const std::vector<uint8_t>& bytes);
  const std::string& name() const { return name_; }

 private:
  std::fstream file_;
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
