// The seed catalog: the counts file SEEDNUMS.SEQ and the record file SEEDS.RND,
// nine sections of up to 50 seeds at fixed places.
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

}  // namespace

void LoadSeedCounts(Program& program) {
  program.catalog.SeedCounts =
      ParseSeedCounts(platform::ReadFileBytes(program.machine.PathOf(core::kSeedCountsFile)));
}

void OpenSeedRecords(Program& program) {
  program.catalog.records.Open(program.machine.PathOf(core::kSeedRecordsFile), kSeedRecordLength);
}

void ReadSeed(Program& program) {
  DecodeSeedRecord(program.catalog.records.Read(CurrentSeedRecord(program)), program.life.SeedRows);
}

void WriteSeed(Program& program) {
  program.catalog.records.Write(CurrentSeedRecord(program),
                                EncodeSeedRecord(program.life.SeedRows));
}

void AddSeed(Program& program) {
  int16_t& count = SectionCount(program);
  ++count;
  program.design.SeedIsNew = 0;
  program.catalog.SeedIndex = count;
  WriteSeed(program);
}

void DeleteSeed(Program& program) {
  auto& catalog = program.catalog;
  int16_t& count = SectionCount(program);
  for (int16_t m = catalog.SeedIndex; m <= count - 1; ++m) {
    catalog.SeedIndex = static_cast<int16_t>(m + 1);
    ReadSeed(program);
    catalog.SeedIndex = m;
    WriteSeed(program);
  }
  --count;
  SaveSeedCounts(program);
}

// The counts file is written beside the old one and renamed over it, so a
// crash leaves the old counts or the new ones, never half a file.
void SaveSeedCounts(Program& program) {
  platform::ReplaceFile(program.machine.PathOf(core::kSeedCountsFile),
                        SeedCountsText(program.catalog.SeedCounts));
  program.catalog.records.Close();
  OpenSeedRecords(program);
}

}  // namespace collections
