#pragma once
// Reading the programs' files: a file is opened only when it is a regular file of a size
// it may have, and read whole, as text or as fixed-length records.
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "system/errors.h"

namespace platform {

inline constexpr uint8_t kEndOfFile = 26;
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
// The same of a data file, creating an empty one where there is none (never through a
// link): a file of records, which is changed only as a whole, through FileChange.
std::vector<uint8_t> ReadOrCreateFileBytes(const std::filesystem::path& path, std::size_t max_size);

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

// Little-endian 16-bit integers in record bytes.
inline int16_t GetInt16(const std::vector<uint8_t>& bytes, std::size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}
inline void PutInt16(std::vector<uint8_t>& bytes, std::size_t offset, int16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

// Whether anything is at a path: a link is not followed, so a link to nothing is there too.
bool Exists(const std::filesystem::path& path);

// What the other file pieces of this folder share with the reading.
namespace detail {

// The file's own name, as an error names it.
std::string NameOf(const std::filesystem::path& path);
// The folder that holds a path ("." for a plain name).
std::filesystem::path FolderOf(const std::filesystem::path& path);
[[noreturn]] void ThrowErrno(const std::filesystem::path& path, int error);
[[noreturn]] void CloseAndThrow(int fd, const std::filesystem::path& path, int error = errno);
// What a file that is not a regular one is: "a folder", "a pipe", ...
const char* WhatIs(mode_t mode);
FileError NotRegular(const std::filesystem::path& path, const std::string& what);
// The file a link leads to, all links resolved; FileError when it leads to nothing.
std::filesystem::path LinkTarget(const std::filesystem::path& path);
// What is at a path, without following a link; nullopt when nothing is.
std::optional<mode_t> KindAt(const std::filesystem::path& path);

}  // namespace detail

}  // namespace platform
