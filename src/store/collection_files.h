#pragma once
#include "core/collections_state.h"
// The byte layouts of the zoo and seed catalog files, shared by the program,
// the tool that builds the starter collections and the tests.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/design_state.h"
#include "core/lifeform.h"

namespace store {

using core::kSectionCapacity;
using core::kZooCapacity;
using core::LifeForm;

inline constexpr std::size_t kZooRecordLength = 56;
inline constexpr std::size_t kSeedRecordLength = 30;
inline constexpr int kNameLength = 8;
// The name list has room for this many lines; a longer one is a damaged file.
inline constexpr int kMaxZooNames = 256;

using SeedCountTable = std::array<std::array<int16_t, 3>, 3>;  // [complexity - 1][variant - 1]
using SeedRowTable = std::array<int16_t, 16>;                  // rows 1..15

// The zoo's alphabet: the characters the name prompt keeps as they are typed, codes 32
// to 90 (blank, digits, capitals and the marks between them); it folds small letters to
// capitals. Every name that comes from outside (an argument, a link, a restored zoo)
// is folded the same way or refused: the prompt's other folds ('_' to '?', say) are
// what a user sees happen as they type, which a name given whole would not show.
bool IsZooNameCharacter(unsigned char c);
// The characters a zoo name may hold, in words for a message.
inline constexpr const char* kZooNameCharacters =
    "up to 8 letters, digits, blanks and the marks !\"#$%&'()*+,-./:;<=>?@";
// Why a text from outside cannot be a zoo name, in a few words that name the first
// character refused and say what is taken; nothing when it can (see ZooNameFrom).
std::optional<std::string> ZooNameProblem(const std::string& text);
// The zoo name of a text without a problem: small letters as capitals, fitted to 8.
std::string ZooNameFrom(const std::string& text);
// The default name a file's name (or a pattern's own) gives: small letters as capitals,
// the other characters of the alphabet as they are, a blank for any other; leading
// blanks dropped, cut to 8; empty when nothing is left.
std::string DefaultZooName(const std::string& text);

// A line of the name list as a name: padded with blanks or cut to 8 characters.
std::string FitName(const std::string& line);
// The line the name list holds for a name: its 8 characters, CR, LF.
std::string NameLine(const std::string& name);

// The lines of the name list, each fitted to 8 characters. Reading stops at a byte 26;
// anything but more bytes 26 after it is a damaged file (a FileError naming the offset),
// since a store would lose the lines it hides. More than 256 lines is damaged too.
std::vector<std::string> ParseZooNames(const std::vector<uint8_t>& bytes);
// The name list with the name's line written where its end-of-file byte was (after a
// line end, when its last line has none), every byte before it kept.
std::string NameListWith(const std::vector<uint8_t>& bytes, const std::string& name);

// A zoo record of the life form, with `cycles` in the growth-cycles field.
std::vector<uint8_t> EncodeZooRecord(const core::LifeForm& life, int16_t cycles);
// The values of a zoo record as they are (CycleLimit from the growth-cycles field,
// AgeTable entry 0 back at 0).
core::LifeForm ZooRecordValues(const std::vector<uint8_t>& bytes);
// What makes the values unfit to grow, in a few words ("habitat size 16"), as
// core::FindLifeFormFault finds it. Nothing for a sound life form.
std::optional<std::string> ZooRecordProblem(const core::LifeForm& life);
// The life form of zoo record `record`; a damaged one is a FileError naming the record
// and the field.
core::LifeForm DecodeZooRecord(const std::vector<uint8_t>& bytes, long record);

// Record number of seed k of section (c, v) of the catalog.
constexpr long SeedRecordNumber(int complexity, int variant, int k) {
  return core::CatalogSectionBaseOf(complexity, variant) + k;
}
std::vector<uint8_t> EncodeSeedRecord(const SeedRowTable& rows);
void DecodeSeedRecord(const std::vector<uint8_t>& bytes, SeedRowTable& rows);

// The counts file as the program writes it: nine number lines, then byte 26.
std::string SeedCountsText(const SeedCountTable& counts);
// Nine counts from the counts file's bytes; a count outside 0..50 is a FileError.
SeedCountTable ParseSeedCounts(std::vector<uint8_t> bytes);

}  // namespace store
