#pragma once
// Files in one archive of the POSIX ustar format, as tar writes and reads it: a
// 512-byte header for each file, its bytes padded to a whole block, and two blocks
// of zeros at the end.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace store {

struct TarMember {
  std::string name;
  std::string bytes;
  bool operator==(const TarMember&) const = default;
};

// Bytes that are no archive this reader takes: the message says what is wrong.
class TarProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kTarBlock = 512;

// The archive of the files, each a regular file of mode 0644 written at `mtime`
// (seconds since 1970). A name must fit the header's 100 bytes.
std::string TarOf(const std::vector<TarMember>& members, long long mtime);
// The regular files of an archive (ustar, or the GNU tar's own magic), in their order.
// A member of another type (a folder, a link, an extended header), a damaged header
// or bytes past the end are a TarProblem.
std::vector<TarMember> ReadTar(const std::vector<uint8_t>& archive);

}  // namespace store
