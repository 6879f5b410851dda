/*
 * Turns the two text sources into checked entries and those into the bytes of the four data files.
 * ParseZoo and ParseSeeds first reduce a source to its numbered lines, then walk them in fixed
 * blocks of 21 and 16 lines, and the first failed check throws a SourceError, so no partial list
 * is returned. MakeCollections encodes the entries in memory, and MakeCollectionFiles lays that
 * result out as file contents by name. Both also have a form that starts from a source directory.
 * Nothing here writes to disk or keeps state between calls.
 */
#pragma once
// The starter zoo and seed catalog in readable form (data-src/zoo.txt and
// data-src/seeds.txt), and the four data files made from them. Used by
// tools/make_collections.cpp and by the test that checks the committed files.
//
// zoo.txt holds one block per life form, in zoo order:
//
//   [OLD SAGE]                         the name, at most 8 characters (capitals, digits, blanks)
//   rule 3 2                           complexity and rule variant, 1 to 3 each
//   habitat 39                         odd, 15 to 39
//   colours bright-white green brown red    new-cell colour, then the chain it fades through
//   delay 0                            growth delay, 0 to 9000 in steps of 1000
//   cycles 400                         growth cycles of a replay
//   ...............                    the seed: 15 lines of 15 '.' (empty) or '#' (live)
//
// seeds.txt holds one block per catalog seed, each section's seeds in order:
//
//   [section 3 2]
//   ...............                    15 lines of 15 '.' or '#'
//
// Blank lines and lines starting with ';' are ignored.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifeform.h"
#include "store/collection_files.h"
#include "store/stores.h"

namespace collection_sources {

// The position of a name is its colour number, so reordering this list changes the numbers stored
// for every life form.
inline constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",  "cyan",        "red",         "magenta",
    "brown",     "white",         "grey",   "light-blue",  "light-green", "light-cyan",
    "light-red", "light-magenta", "yellow", "bright-white"};

class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZooEntry {
  std::string name;  // 8 characters
  core::LifeForm life;
  // Holds the same number as life.CycleLimit; ParseZoo sets both, and MakeCollections passes this
  // one to the encoder beside the life form.
  int16_t cycles = 0;
};

struct CatalogSeed {
  // 1 to 3 each once parsed. The default 0 is not a usable section: MakeCollections subtracts 1
  // from each to index its counts.
  int complexity = 0, variant = 0;
  store::SeedRowTable rows{};
};

namespace detail {

// The meaningful lines of a source with their line numbers.
struct Line {
  // Counted from 1 over the physical lines, ignored ones included, so that an error message points
  // at the place an editor shows.
  int number;
  std::string text;
};

inline std::vector<Line> MeaningfulLines(std::string_view source) {
  std::vector<Line> lines;
  std::istringstream in{std::string(source)};
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // The carriage return has to go before the trailing blanks, or it would shield them from being
    // trimmed.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Only a ';' in the first column makes a comment, since leading blanks are kept.
    if (text.empty() || text[0] == ';') continue;
    lines.push_back({number, text});
  }
  return lines;
}

inline std::string Where(const std::string& file, const Line& line) {
  return file + ":" + std::to_string(line.number);
}

inline int Number(const std::string& word, const std::string& where) {
  // Receives how many characters stoi consumed; comparing it with the word's length refuses "3x",
  // where stoi alone would return 3.
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    // Input that is no number or overflows an int ends here, and the shared check below turns it
    // into a SourceError with its place.
    used = 0;
  }
  if (used == 0 || used != word.size())
    throw SourceError(where + ": '" + word + "' is not a number");
  return value;
}

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A keyword line "key n1 n2 ...": its numbers, checked against [low, high].
inline std::vector<int> Numbers(const Line& line, const std::string& file, const std::string& key,
                                std::size_t count, int low, int high) {
  // The result has exactly count values, which lets callers index it without checking: "rule 3 2"
  // with count 2 gives {3, 2}. A missing or surplus word is refused.
  auto words = Words(line.text);
  std::string where = Where(file, line);
  if (words.empty() || words[0] != key || words.size() != count + 1)
    throw SourceError(where + ": expected \"" + key + "\" and " + std::to_string(count) +
                      " number(s)");
  std::vector<int> values;
  for (std::size_t i = 1; i < words.size(); ++i) {
    int value = Number(words[i], where);
    if (value < low || value > high) {
      throw SourceError(where + ": " + key + " " + words[i] + " is not " + std::to_string(low) +
                        " to " + std::to_string(high));
    }
    values.push_back(value);
  }
  return values;
}

inline int ColourNumber(const std::string& name, const std::string& where) {
  // Starts at 1 to leave black out: 0 in the age table means the chain has ended, so it cannot be
  // written as a colour.
  for (std::size_t i = 1; i < kColourNames.size(); ++i)
    if (kColourNames[i] == name) return static_cast<int>(i);
  throw SourceError(where + ": no colour named \"" + name + "\" (black ends every chain itself)");
}

// 15 lines of 15 '.' or '#' from lines[at].
inline store::SeedRowTable Seed(const std::vector<Line>& lines, std::size_t at,
                                const std::string& file) {
  store::SeedRowTable rows{};
  // Rows are stored from index 1 and index 0 stays zero.
  for (int i = 1; i <= 15; ++i, ++at) {
    // Reached for a short last block of seeds.txt; ParseZoo checks the length of its blocks
    // beforehand. No line is left to point at, so the message names only the file.
    if (at >= lines.size())
      throw SourceError(file + ": a seed ends after " + std::to_string(i - 1) + " lines");
    const Line& line = lines[at];
    if (line.text.size() != 15 || line.text.find_first_not_of(".#") != std::string::npos)
      throw SourceError(Where(file, line) + ": a seed line is 15 characters of '.' and '#'");
    // The leftmost character is the highest of 15 bits: '#' in the first and last columns alone
    // gives 16384 + 1 = 16385. A full row is 32767, which still fits an int16_t.
    int value = 0;
    for (int j = 0; j < 15; ++j)
      if (line.text[static_cast<std::size_t>(j)] == '#') value |= 1 << (14 - j);
    rows[static_cast<std::size_t>(i)] = static_cast<int16_t>(value);
  }
  return rows;
}

// Returns the text between the brackets unjudged, so "[]" gives an empty name; each caller applies
// its own rules to it.
inline std::string BlockName(const Line& line, const std::string& file) {
  if (line.text.size() < 2 || line.text.front() != '[' || line.text.back() != ']')
    throw SourceError(Where(file, line) + ": expected a block starting with [NAME]");
  return line.text.substr(1, line.text.size() - 2);
}

}  // namespace detail

inline std::vector<ZooEntry> ParseZoo(std::string_view source,
                                      const std::string& file = "zoo.txt") {
  using namespace detail;
  auto lines = MeaningfulLines(source);
  std::vector<ZooEntry> zoo;
  // The step is at the end of the body, because a block's length is known to be there only after
  // the check for completeness.
  for (std::size_t at = 0; at < lines.size();) {
    const Line& head = lines[at];
    ZooEntry entry;
    std::string name = BlockName(head, file);
    if (name.empty() || name.size() > 8 ||
        name.find_first_not_of(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
      throw SourceError(Where(file, head) + ": a name is 1 to 8 capitals, digits and blanks");
    // Names are compared in their fitted form, the one that is stored, so two spellings that fit
    // to the same text count as a duplicate.
    entry.name = store::FitName(name);
    for (const auto& other : zoo)
      if (other.name == entry.name)
        throw SourceError(Where(file, head) + ": the name " + name + " is used twice");
    // Six heading lines and 15 seed lines. This must come before the reads of lines[at + 1]
    // onwards, which are not checked themselves.
    if (at + 6 + 15 > lines.size())
      throw SourceError(Where(file, head) + ": the block is incomplete");
    auto rule = Numbers(lines[at + 1], file, "rule", 2, 1, 3);
    auto habitat = Numbers(lines[at + 2], file, "habitat", 1, 15, 39);
    if (habitat[0] % 2 == 0)
      throw SourceError(Where(file, lines[at + 2]) + ": a habitat size is odd");
    auto colours = Words(lines[at + 3].text);
    std::string where = Where(file, lines[at + 3]);
    if (colours.size() < 2 || colours[0] != "colours")
      throw SourceError(where + ": expected \"colours\" and the new-cell colour with its chain");
    auto delay = Numbers(lines[at + 4], file, "delay", 1, 0, 9000);
    if (delay[0] % 1000 != 0)
      throw SourceError(Where(file, lines[at + 4]) + ": a delay is a multiple of 1000");
    // The upper limit keeps the value within int16_t, so the casts below lose nothing.
    auto cycles = Numbers(lines[at + 5], file, "cycles", 1, 1, 32000);

    core::LifeForm& life = entry.life;
    life.Complexity = static_cast<int16_t>(rule[0]);
    life.RuleVariant = static_cast<int16_t>(rule[1]);
    life.HabitatSize = static_cast<int16_t>(habitat[0]);
    // The colour before the current one in the chain, whose age table slot receives the current
    // one.
    int previous = 0;
    for (std::size_t i = 1; i < colours.size(); ++i) {
      int colour = ColourNumber(colours[i], where);
      if (i == 1) {
        life.NewCellColour = static_cast<int16_t>(colour);
      } else {
        if (colour == life.NewCellColour || life.AgeTable[static_cast<std::size_t>(colour)] != 0)
          throw SourceError(where + ": colour " + colours[i] + " comes twice in the chain");
        // Each colour's slot names the colour it fades to. "bright-white green brown red" sets
        // NewCellColour to 15, then slot 15 to 2, slot 2 to 6 and slot 6 to 4; slot 4 is left
        // alone, which ends the chain in black.
        life.AgeTable[static_cast<std::size_t>(previous)] = static_cast<int16_t>(colour);
      }
      previous = colour;
    }
    life.GrowthDelay = static_cast<int16_t>(delay[0]);
    entry.cycles = static_cast<int16_t>(cycles[0]);
    life.CycleLimit = entry.cycles;
    life.SeedRows = Seed(lines, at + 6, file);
    zoo.push_back(entry);
    at += 6 + 15;
  }
  return zoo;
}

inline std::vector<CatalogSeed> ParseSeeds(std::string_view source,
                                           const std::string& file = "seeds.txt") {
  using namespace detail;
  auto lines = MeaningfulLines(source);
  std::vector<CatalogSeed> seeds;
  // A heading and 15 seed lines make 16. A missing seed line makes the next heading be read as a
  // seed row, and Seed refuses it there.
  for (std::size_t at = 0; at < lines.size(); at += 16) {
    auto words = Words(BlockName(lines[at], file));
    std::string where = Where(file, lines[at]);
    if (words.size() != 3 || words[0] != "section")
      throw SourceError(where + ": expected [section COMPLEXITY VARIANT]");
    CatalogSeed seed;
    seed.complexity = Number(words[1], where);
    seed.variant = Number(words[2], where);
    if (seed.complexity < 1 || seed.complexity > 3 || seed.variant < 1 || seed.variant > 3)
      throw SourceError(where + ": a section is two numbers 1 to 3");
    seed.rows = Seed(lines, at + 1, file);
    seeds.push_back(seed);
  }
  return seeds;
}

// The zoo's entries and the catalog's counts and record file, made of the sources.
struct Collections {
  std::vector<store::ZooLine> zoo;
  store::SeedCountTable counts{};
  std::vector<uint8_t> seed_records;
};

inline Collections MakeCollections(const std::vector<ZooEntry>& zoo,
                                   const std::vector<CatalogSeed>& seeds) {
  Collections made;
  for (const auto& entry : zoo)
    made.zoo.push_back({entry.name, store::EncodeZooRecord(entry.life, entry.cycles)});
  for (const auto& seed : seeds) {
    // A reference into the table, so the increment below is what records the seed. [section 3 2]
    // uses counts[2][1].
    int16_t& count = made.counts[static_cast<std::size_t>(seed.complexity - 1)]
                                [static_cast<std::size_t>(seed.variant - 1)];
    // Tested before counting: the 50th seed of a section is accepted, the 51st refused.
    if (count == 50) throw SourceError("seeds.txt: more than 50 seeds in one section");
    ++count;
    // The seed's place in its section, from 1, follows source order, so moving a block within its
    // section moves its record. Blocks of different sections may be mixed freely.
    long record = store::SeedRecordNumber(seed.complexity, seed.variant, count);
    std::size_t end = static_cast<std::size_t>(record) * store::kSeedRecordLength;
    // Grows the file only when this record lies beyond its end, filling skipped records with
    // zeros; a later seed with a lower record number leaves the size alone.
    if (made.seed_records.size() < end) made.seed_records.resize(end, 0);
    auto bytes = store::EncodeSeedRecord(seed.rows);
    std::copy(bytes.begin(), bytes.end(),
              made.seed_records.begin() + static_cast<std::ptrdiff_t>(end - bytes.size()));
  }
  return made;
}

// The four data files, by name, for the zoo and the catalog seeds.
inline std::map<std::string, std::string> MakeCollectionFiles(
    const std::vector<ZooEntry>& zoo, const std::vector<CatalogSeed>& seeds) {
  const Collections made = MakeCollections(zoo, seeds);
  std::string names, records;
  for (const auto& line : made.zoo) {
    names += store::NameLine(line.name);
    records.append(line.record.begin(), line.record.end());
  }
  // One character 26 (Ctrl-Z) closes the whole list, not each name. An empty zoo gives an empty
  // file without it.
  if (!names.empty()) names += static_cast<char>(26);
  return {
      {core::kZooNamesFile, names},
      {core::kZooRecordsFile, records},
      {core::kSeedCountsFile, store::SeedCountsText(made.counts)},
      {core::kSeedRecordsFile, std::string(made.seed_records.begin(), made.seed_records.end())}};
}

inline std::string ReadSource(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are on every platform; MeaningfulLines deals with carriage
  // returns. An empty file reads as an empty string and parses to no entries.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The data files made from the sources in source_dir (zoo.txt and seeds.txt).
inline std::map<std::string, std::string> MakeCollectionFiles(
    const std::filesystem::path& source_dir) {
  // The order in which the two arguments are evaluated is unspecified, so when both sources have
  // errors either may be the one reported.
  return MakeCollectionFiles(ParseZoo(ReadSource(source_dir / "zoo.txt")),
                             ParseSeeds(ReadSource(source_dir / "seeds.txt")));
}

// The collections made from the sources in source_dir.
inline Collections MakeCollections(const std::filesystem::path& source_dir) {
  return MakeCollections(ParseZoo(ReadSource(source_dir / "zoo.txt")),
                         ParseSeeds(ReadSource(source_dir / "seeds.txt")));
}

}  // namespace collection_sources
