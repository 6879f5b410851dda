// The seed catalog: the counts file SEEDNUMS.SEQ and the record file SEEDS.RND,
// nine sections of up to 50 seeds at fixed places.
#include <algorithm>

#include "collections/collection_files.h"
#include "collections/collections.h"
#include "core/program.h"
#include "platform/files.h"

namespace collections {

namespace {

// The count of the section of the current complexity and rule variant.
int16_t& SectionCount(Program& program) {
  return program.catalog.SeedCounts.at(program.life.Complexity - 1)
      .at(program.life.RuleVariant - 1);
}

long CurrentSeedRecord(const Program& program) {
  return static_cast<long>(program.design.CatalogSectionBase) + program.catalog.SeedIndex;
}

// Writes record r into the bytes of the record file, growing them with zero bytes.
void PutRecord(std::vector<uint8_t>& seeds, long r, const std::vector<uint8_t>& record) {
  std::size_t offset = static_cast<std::size_t>(r - 1) * kSeedRecordLength;
  if (seeds.size() < offset + kSeedRecordLength) seeds.resize(offset + kSeedRecordLength, 0);
  std::copy(record.begin(), record.end(), seeds.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The seeds and the counts as one change of the two files, so that a crash leaves the
// catalog as it was or as it is now; then the record file is opened again.
void CommitCatalog(Program& program, const std::vector<uint8_t>& seeds) {
  platform::FileChange change(program.machine.directory());
  change.Replace(core::kSeedRecordsFile, std::string(seeds.begin(), seeds.end()));
  change.Replace(core::kSeedCountsFile, SeedCountsText(program.catalog.SeedCounts));
  change.Commit();
  program.catalog.records.Close();
  OpenSeedRecords(program);
}

}  // namespace

void LoadSeedCounts(Program& program) {
  program.catalog.SeedCounts =
      ParseSeedCounts(platform::ReadFileBytes(program.machine.PathOf(core::kSeedCountsFile), 4096));
}

void OpenSeedRecords(Program& program) {
  program.catalog.records.Open(program.machine.PathOf(core::kSeedRecordsFile), kSeedRecordLength,
                               SeedRecordNumber(3, 3, kSectionCapacity));
}

void ReadSeed(Program& program) {
  DecodeSeedRecord(program.catalog.records.Read(CurrentSeedRecord(program)), program.life.SeedRows);
}

void AddSeed(Program& program) {
  int16_t& count = SectionCount(program);
  std::vector<uint8_t> seeds = program.catalog.records.ReadAll();
  ++count;
  program.design.SeedIsNew = 0;
  program.catalog.SeedIndex = count;
  PutRecord(seeds, CurrentSeedRecord(program), EncodeSeedRecord(program.life.SeedRows));
  CommitCatalog(program, seeds);
}

void DeleteSeed(Program& program) {
  auto& catalog = program.catalog;
  int16_t& count = SectionCount(program);
  std::vector<uint8_t> seeds = catalog.records.ReadAll();
  long base = program.design.CatalogSectionBase;
  for (long m = catalog.SeedIndex; m <= count - 1; ++m)
    PutRecord(seeds, base + m, catalog.records.Read(base + m + 1));
  // The index is left on the last record moved, as the shifting leaves it.
  if (catalog.SeedIndex <= count - 1) catalog.SeedIndex = static_cast<int16_t>(count - 1);
  --count;
  CommitCatalog(program, seeds);
}

void SaveSeedCounts(Program& program) {
  CommitCatalog(program, program.catalog.records.ReadAll());
}

}  // namespace collections
