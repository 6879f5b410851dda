/*
 * Converts the zoo and seed catalog files between bytes and values; reading and writing the files
 * is left to the callers. The encoding and decoding functions mirror each other field by field, so
 * a change of layout must be made in both. ZooRecordValues takes a record without judging it;
 * DecodeZooRecord and ZooRecordProblem then ask the same fault finder, one throwing and the other
 * returning a phrase. Text files end at byte 26, and names are held as exactly eight characters.
 */
#include "store/collection_files.h"

#include <algorithm>

#include "core/collections_state.h"
#include "core/lifeform_checks.h"
#include "system/errors.h"
#include "system/file_reading.h"
#include "system/file_steps.h"

namespace store {

namespace {

// Offsets of the fields of a zoo record.
constexpr std::size_t kAgeTableOffset = 0;  // byte 0 carries NewCellColour
// Fifteen rows of two bytes fill bytes 16 to 45, so the next field starts at 46. The last field,
// at 54, ends the record at 56 bytes.
constexpr std::size_t kSeedRowsOffset = 16;
constexpr std::size_t kComplexityOffset = 46;
constexpr std::size_t kVariantOffset = 48;
constexpr std::size_t kHabitatOffset = 50;
constexpr std::size_t kDelayOffset = 52;
constexpr std::size_t kCyclesOffset = 54;

[[noreturn]] void BadRecord(long record, const std::string& what) {
  throw platform::FileError(platform::ErrorKind::kBadFileFormat, core::kZooRecordsFile,
                            "record " + std::to_string(record) + ": " + what);
}

}  // namespace

bool IsZooNameCharacter(unsigned char c) {
  return c >= 32 && c <= 90;
}

namespace {
unsigned char FoldedLetter(unsigned char c) {
  // Capitals lie 32 codes below the small letters: 'a' is 97 and becomes 65, 'A'. Bytes outside a
  // to z pass unchanged, whatever the locale.
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}
}  // namespace

std::optional<std::string> ZooNameProblem(const std::string& text) {
  if (text.empty()) return "it is empty; a zoo name is " + std::string(kZooNameCharacters);
  // Characters are judged before the length, so a text that is both too long and holds a wrong
  // character is reported for the character.
  for (unsigned char c : text) {
    if (IsZooNameCharacter(FoldedLetter(c))) continue;
    // Only visible ASCII is quoted. Any other byte is given by number, so a UTF-8 'é' is reported
    // by its first byte, as "byte 195", and the message stays plain text.
    const std::string shown = c > 32 && c < 127 ? "'" + std::string(1, static_cast<char>(c)) + "'"
                                                : "byte " + std::to_string(c);
    return shown + " is not taken; a zoo name is " + std::string(kZooNameCharacters);
  }
  if (text.size() > static_cast<std::size_t>(kNameLength))
    return "it is longer than 8; a zoo name is " + std::string(kZooNameCharacters);
  return std::nullopt;
}

std::string ZooNameFrom(const std::string& text) {
  std::string name;
  for (unsigned char c : text) name += static_cast<char>(FoldedLetter(c));
  return FitName(name);
}

std::string DefaultZooName(const std::string& text) {
  std::string name;
  for (unsigned char c : text) {
    const unsigned char folded = FoldedLetter(c);
    // Until the name has begun, blanks and characters that would turn into blanks are skipped.
    // "_my life-form" loses its '_', then gives "MY LIFE-" and stops at eight characters.
    if (name.empty() && !(IsZooNameCharacter(folded) && folded != ' ')) continue;
    name += IsZooNameCharacter(folded) ? static_cast<char>(folded) : ' ';
    if (name.size() == static_cast<std::size_t>(kNameLength)) break;
  }
  // FitName would make eight blanks of an empty name, and the caller could no longer tell that
  // nothing was left.
  return name.empty() ? "" : FitName(name);
}

std::string FitName(const std::string& line) {
  std::string name = line.substr(0, kNameLength);
  name.resize(kNameLength, ' ');
  return name;
}

std::string NameLine(const std::string& name) {
  return FitName(name) + "\r\n";
}

std::vector<std::string> ParseZooNames(const std::vector<uint8_t>& bytes) {
  // Without a byte 26, `end` is the end of the bytes, the search for a stray byte covers nothing,
  // and the whole list is read.
  auto end = std::find(bytes.begin(), bytes.end(), platform::kEndOfFile);
  auto stray = std::find_if(end, bytes.end(), [](uint8_t b) { return b != platform::kEndOfFile; });
  if (stray != bytes.end()) {
    throw platform::FileError(
        platform::ErrorKind::kBadFileFormat, core::kZooNamesFile,
        "byte 26 at offset " + std::to_string(end - bytes.begin()) + " is not at the end");
  }
  platform::TextReader reader(std::vector<uint8_t>(bytes.begin(), end), core::kZooNamesFile);
  std::vector<std::string> names;
  while (!reader.AtEnd()) {
    // Tested before the line is read, so 256 names pass and a 257th line is refused.
    if (names.size() == static_cast<std::size_t>(kMaxZooNames)) {
      throw platform::FileError(platform::ErrorKind::kBadFileFormat, core::kZooNamesFile,
                                "line " + std::to_string(kMaxZooNames + 1) + ": more than " +
                                    std::to_string(kMaxZooNames) + " names");
    }
    // A line that is not 8 characters long is used padded or cut to 8.
    names.push_back(FitName(reader.ReadLine()));
  }
  return names;
}

std::string NameListWith(const std::vector<uint8_t>& bytes, const std::string& name) {
  auto end = std::find(bytes.begin(), bytes.end(), platform::kEndOfFile);
  std::string text(bytes.begin(), end);
  // A last line that ends in a lone CR gets its LF; one without any end gets both.
  if (!text.empty() && text.back() == '\r') {
    text += '\n';
  } else if (!text.empty() && text.back() != '\n') {
    text += "\r\n";
  }
  return text + NameLine(name) + static_cast<char>(platform::kEndOfFile);
}

std::vector<uint8_t> EncodeZooRecord(const core::LifeForm& life, int16_t cycles) {
  std::vector<uint8_t> bytes(kZooRecordLength, 0);
  // Byte 0 takes the place that AgeTable entry 0 would have. That entry is not stored, which is
  // why the loop below starts at 1.
  bytes[kAgeTableOffset] = static_cast<uint8_t>(life.NewCellColour);
  for (int k = 1; k <= 15; ++k) bytes[kAgeTableOffset + k] = static_cast<uint8_t>(life.AgeTable[k]);
  for (int row = 1; row <= 15; ++row)
    platform::PutInt16(bytes, kSeedRowsOffset + 2 * (row - 1), life.SeedRows[row]);
  platform::PutInt16(bytes, kComplexityOffset, life.Complexity);
  platform::PutInt16(bytes, kVariantOffset, life.RuleVariant);
  platform::PutInt16(bytes, kHabitatOffset, life.HabitatSize);
  platform::PutInt16(bytes, kDelayOffset, life.GrowthDelay);
  platform::PutInt16(bytes, kCyclesOffset, cycles);
  return bytes;
}

// The bytes must be a whole record: the age table is indexed without a check of the length.
core::LifeForm ZooRecordValues(const std::vector<uint8_t>& bytes) {
  core::LifeForm life;
  for (int k = 0; k <= 15; ++k) life.AgeTable[k] = bytes[kAgeTableOffset + k];
  // The loop has put the colour into entry 0, so it must be copied out before the entry is
  // cleared.
  life.NewCellColour = life.AgeTable[0];
  life.AgeTable[0] = 0;
  for (int row = 1; row <= 15; ++row)
    life.SeedRows[row] = platform::GetInt16(bytes, kSeedRowsOffset + 2 * (row - 1));
  life.Complexity = platform::GetInt16(bytes, kComplexityOffset);
  life.RuleVariant = platform::GetInt16(bytes, kVariantOffset);
  life.HabitatSize = platform::GetInt16(bytes, kHabitatOffset);
  life.GrowthDelay = platform::GetInt16(bytes, kDelayOffset);
  // EncodeZooRecord writes its `cycles` argument here and not the life form's CycleLimit, so a
  // round trip gives back that argument.
  life.CycleLimit = platform::GetInt16(bytes, kCyclesOffset);
  return life;
}

std::optional<std::string> ZooRecordProblem(const core::LifeForm& life) {
  if (auto fault = core::FindLifeFormFault(life)) return fault->brief;
  return std::nullopt;
}

core::LifeForm DecodeZooRecord(const std::vector<uint8_t>& bytes, long record) {
  core::LifeForm life = ZooRecordValues(bytes);
  if (auto fault = core::FindLifeFormFault(life)) BadRecord(record, fault->detail);
  return life;
}

std::vector<uint8_t> EncodeSeedRecord(const SeedRowTable& rows) {
  std::vector<uint8_t> bytes(kSeedRecordLength, 0);
  // Row 1 goes to byte 0 and row 15 to byte 28, which fills the 30 bytes; entry 0 of the table is
  // not stored.
  for (int row = 1; row <= 15; ++row) platform::PutInt16(bytes, 2 * (row - 1), rows[row]);
  return bytes;
}

void DecodeSeedRecord(const std::vector<uint8_t>& bytes, SeedRowTable& rows) {
  // Entry 0 of `rows` keeps whatever the caller had in it.
  for (int row = 1; row <= 15; ++row) rows[row] = platform::GetInt16(bytes, 2 * (row - 1));
}

std::string SeedCountsText(const SeedCountTable& counts) {
  platform::TextWriter writer;
  // Complexity is the outer order and variant the inner one, as ParseSeedCounts reads them: the
  // fourth number is section (2, 1).
  for (const auto& section : counts)
    for (int16_t count : section) writer.WriteLine(platform::TextWriter::NumberField(count));
  return writer.text() + static_cast<char>(platform::kEndOfFile);
}

SeedCountTable ParseSeedCounts(std::vector<uint8_t> bytes) {
  platform::TextReader reader(std::move(bytes), core::kSeedCountsFile);
  SeedCountTable counts{};
  int number = 0;
  for (int c = 1; c <= 3; ++c) {
    for (int v = 1; v <= 3; ++v) {
      ++number;
      long count = reader.ReadNumber();
      // The range is tested on the long, before the cast to int16_t, where 65537 would turn into a
      // plausible 1.
      if (count < 0 || count > kSectionCapacity) {
        throw platform::FileError(platform::ErrorKind::kBadFileFormat, core::kSeedCountsFile,
                                  "number " + std::to_string(number) + " (section " +
                                      std::to_string(c) + ", " + std::to_string(v) + "): count " +
                                      std::to_string(count) + " is not 0 to 50");
      }
      counts[c - 1][v - 1] = static_cast<int16_t>(count);
    }
  }
  return counts;
}

}  // namespace store
