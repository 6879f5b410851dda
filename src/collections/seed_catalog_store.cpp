// The seed catalog: the counts file SEEDNUMS.SEQ and the record file SEEDS.RND,
// nine sections of up to 50 seeds at fixed places.
#include "collections/collections.h"
#include "core/program.h"
#include "store/collection_files.h"
#include "store/stores.h"

namespace collections {

namespace {

int16_t SectionCount(const Program& program) {
  return program.catalog.SeedCounts.at(program.life.Complexity - 1)
      .at(program.life.RuleVariant - 1);
}

long CurrentSeedRecord(const Program& program) {
  return static_cast<long>(program.design.CatalogSectionBase) + program.catalog.SeedIndex;
}

}  // namespace

Catalog CatalogOf(Program& program) {
  return Catalog(program.machine.directory(), program.catalog);
}

void ReadSeed(Program& program) {
  store::DecodeSeedRecord(CatalogOf(program).Record(CurrentSeedRecord(program)),
                          program.life.SeedRows);
}

bool AddSeed(Program& program) {
  const auto& life = program.life;
  try {
    program.catalog.SeedIndex = static_cast<int16_t>(
        CatalogOf(program).Add(life.Complexity, life.RuleVariant, life.SeedRows));
  } catch (const store::StoreConflict&) {
    return false;
  } catch (const ChangeUnfinished&) {
    program.design.SeedIsNew = 0;
    program.catalog.SeedIndex = SectionCount(program);
    throw;
  }
  program.design.SeedIsNew = 0;
  return true;
}

bool DeleteSeed(Program& program) {
  auto& catalog = program.catalog;
  const auto& life = program.life;
  store::SeedRowTable was{};
  store::DecodeSeedRecord(CatalogOf(program).Record(CurrentSeedRecord(program)), was);
  int at = 0;
  try {
    at = CatalogOf(program).Delete(life.Complexity, life.RuleVariant, catalog.SeedIndex, was);
  } catch (const store::StoreConflict&) {
    return false;
  }
  catalog.SeedIndex = static_cast<int16_t>(at);
  // The index is left on the last record moved, as the shifting leaves it.
  const int count = SectionCount(program);
  if (at <= count) catalog.SeedIndex = static_cast<int16_t>(count);
  return true;
}

void SaveSeedCounts(Program& program) {
  CatalogOf(program).WriteCounts();
}

}  // namespace collections
