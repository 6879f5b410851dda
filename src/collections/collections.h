#pragma once
#include <optional>
#include <string>

#include "core/activity.h"
#include "core/collections_state.h"
#include "core/lifeform.h"

namespace collections {

using core::Activity;
using core::CatalogState;
using core::kSectionCapacity;
using core::kZooCapacity;
using core::LifeForm;
using core::Program;
using core::ZooState;

// The zoo.
void LoadZooNames(Program& program);
void OpenZooRecords(Program& program);
// Loads entry ZooEntry into the growth state and blanks the screen for growth; a
// damaged record loads nothing and gives its problem (see ZooRecordProblem).
std::optional<std::string> LoadZooEntry(Program& program);
// Asks for a name and stores the current life form; false when cancelled with Esc.
bool StoreInZoo(Program& program);
// Asks for a name for a life form until it is one that no zoo entry but
// own_entry has; empty when the user pressed Esc. Each line starts with the indent.
std::string AskForZooName(Program& program, const std::string& indent, int own_entry = 0);

// The seed catalog.
void LoadSeedCounts(Program& program);
void OpenSeedRecords(Program& program);
void ReadSeed(Program& program);
// AddSeed and DeleteSeed change the records and the counts as one, each committing both files.
void AddSeed(Program& program);
void DeleteSeed(Program& program);
// Writes the counts in memory (with the records as they are).
void SaveSeedCounts(Program& program);

// Activities.
Activity BrowseCatalog(Program& program);
Activity GrowRandomVariety(Program& program);
Activity CaptureSpecimen(Program& program);
Activity PostGrowthDialog(Program& program);

}  // namespace collections
