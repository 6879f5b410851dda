/*
 * Writes and reads tar archives held wholly in memory. TarOf lays out each member as a header
 * block, its bytes and zero padding, then ends the archive with blocks of zeros. ReadTar walks the
 * same layout block by block, checking a header's checksum and magic before it uses the size that
 * leads to the next one. Both sides share the field table and Checksum; whatever ReadTar refuses
 * is thrown as TarProblem, with a message that names the place.
 */
#include "store/tar_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace store {

namespace {

// The fields of a ustar header: offset and length.
struct Field {
  std::size_t at, length;
};
constexpr Field kName{0, 100}, kMode{100, 8}, kUid{108, 8}, kGid{116, 8}, kSize{124, 12},
    kMtime{136, 12}, kChecksum{148, 8}, kType{156, 1}, kMagic{257, 6}, kVersion{263, 2},
    kPrefix{345, 155};

// The header must start out zeroed, since the closing NUL is not written here: 0644 in the 8-byte
// mode field becomes 0000644 and the NUL already there.
void PutOctal(std::string& header, Field field, unsigned long long value) {
  // Digits, then a NUL: the width of the field less one.
  char text[32];
  std::snprintf(text, sizeof text, "%0*llo", static_cast<int>(field.length - 1), value);
  header.replace(field.at, field.length - 1, text);
}

void PutText(std::string& header, Field field, const std::string& text) {
  header.replace(field.at, text.size(), text);
}

// The checksum's own eight bytes count as blanks, so the sum is the same before the field is
// filled in and after.
unsigned Checksum(const uint8_t* header) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < kTarBlock; ++i)
    sum += (i >= kChecksum.at && i < kChecksum.at + kChecksum.length) ? ' ' : header[i];
  return sum;
}

// An octal number field: blanks or NULs around its digits. Nothing for anything else
// (the base-256 form of large numbers included, which no zoo needs).
bool ReadOctal(const uint8_t* header, Field field, unsigned long long& value) {
  std::size_t i = field.at, end = field.at + field.length;
  while (i < end && header[i] == ' ') ++i;
  value = 0;
  bool digits = false;
  for (; i < end && header[i] >= '0' && header[i] <= '7'; ++i) {
    // Checked before each multiplication, so the value stays far below what 64 bits hold.
    if (value > (1ULL << 40)) return false;
    value = value * 8 + (header[i] - '0');
    digits = true;
  }
  for (; i < end; ++i)
    if (header[i] != ' ' && header[i] != 0) return false;
  return digits;
}

std::string TextField(const uint8_t* header, Field field) {
  const char* at = reinterpret_cast<const char*>(header + field.at);
  // A name of the full 100 bytes has no NUL after it, so the length is bounded by the field.
  return std::string(at, strnlen(at, field.length));
}

bool AllZero(const uint8_t* block) {
  return std::all_of(block, block + kTarBlock, [](uint8_t b) { return b == 0; });
}

}  // namespace

std::string TarOf(const std::vector<TarMember>& members, long long mtime) {
  std::string archive;
  for (const TarMember& member : members) {
    if (member.name.empty() || member.name.size() > kName.length)
      throw std::invalid_argument("a tar member's name must have 1 to 100 bytes");
    std::string header(kTarBlock, '\0');
    PutText(header, kName, member.name);
    PutOctal(header, kMode, 0644);
    PutOctal(header, kUid, 0);
    PutOctal(header, kGid, 0);
    PutOctal(header, kSize, member.bytes.size());
    PutOctal(header, kMtime, static_cast<unsigned long long>(std::max(0LL, mtime)));
    header[kType.at] = '0';
    PutText(header, kMagic, std::string("ustar") + '\0');
    PutText(header, kVersion, "00");
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "%06o",
                  Checksum(reinterpret_cast<const uint8_t*>(header.data())));
    // Six digits are enough: 504 bytes of 255 and eight blanks sum to 128776, octal 373410.
    header.replace(kChecksum.at, 7, std::string(checksum, 6) + '\0');
    header[kChecksum.at + 7] = ' ';
    archive += header;
    archive += member.bytes;
    // The outer remainder keeps a member that ends on a block boundary from gaining an empty
    // block; 700 bytes get 324 zeros.
    archive.append((kTarBlock - member.bytes.size() % kTarBlock) % kTarBlock, '\0');
  }
  archive.append(2 * kTarBlock, '\0');
  return archive;
}

std::vector<TarMember> ReadTar(const std::vector<uint8_t>& archive) {
  if (archive.size() < kTarBlock) throw TarProblem("it is too short for a tar archive");
  std::vector<TarMember> members;
  std::size_t at = 0;
  while (at + kTarBlock <= archive.size()) {
    const uint8_t* header = archive.data() + at;
    // A block of zeros ends the archive.
    if (AllZero(header)) {
      if (members.empty()) throw TarProblem("it is not a tar archive: it holds no file");
      return members;
    }
    const std::string where =
        members.empty() ? "its first header" : "the header after " + members.back().name;
    unsigned long long checksum = 0, size = 0;
    // Magic and version are read together to tell two forms apart: ustar ends at its NUL, the GNU
    // form has two blanks instead.
    const std::string magic = TextField(header, {kMagic.at, 8});
    if (!ReadOctal(header, kChecksum, checksum) || checksum != Checksum(header) ||
        (magic != "ustar" && magic != "ustar  "))
      throw TarProblem(members.empty() ? "it is not a tar archive"
                                       : "it is a damaged tar archive: " + where + " is wrong");
    if (!ReadOctal(header, kSize, size))
      throw TarProblem("it is a damaged tar archive: " + where + " has no size");
    std::string name = TextField(header, kName);
    const std::string prefix = TextField(header, kPrefix);
    // Only the ustar form keeps a path prefix in these bytes.
    if (!prefix.empty() && magic == "ustar") name = prefix + "/" + name;
    while (name.rfind("./", 0) == 0) name.erase(0, 2);
    const char type = static_cast<char>(header[kType.at]);
    if (type != '0' && type != '\0')
      throw TarProblem("it holds " + (name.empty() ? std::string("a member") : name) +
                       ", which is no plain file");
    at += kTarBlock;
    // Compared with what is left rather than added to the position, so a huge size cannot wrap
    // around.
    if (size > archive.size() - at) throw TarProblem("it is cut short in " + name);
    members.push_back(
        {name, std::string(archive.begin() + static_cast<std::ptrdiff_t>(at),
                           archive.begin() + static_cast<std::ptrdiff_t>(at + size))});
    // Steps over the padding too: a size of 513 moves on by 1024.
    at += (size + kTarBlock - 1) / kTarBlock * kTarBlock;
  }
  // Some writers leave out the end blocks; what there is must be whole.
  if (at != archive.size()) throw TarProblem("it is cut short in a header");
  return members;
}

}  // namespace store
