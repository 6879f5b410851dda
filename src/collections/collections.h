#pragma once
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
void LoadZooEntry(Program& program);
// Asks for a name and stores the current life form; false when cancelled with Esc.
bool StoreInZoo(Program& program);
// Asks for a name for a life form until it is one that no zoo entry but
// own_entry has; empty when the user pressed Esc. Each line starts with the indent.
std::string AskForZooName(Program& program, const std::string& indent, int own_entry = 0);

// The seed catalog.
void LoadSeedCounts(Program& program);
void OpenSeedRecords(Program& program);
void ReadSeed(Program& program);
void WriteSeed(Program& program);
void AddSeed(Program& program);
void DeleteSeed(Program& program);
void SaveSeedCounts(Program& program);

// Activities.
Activity BrowseCatalog(Program& program);
Activity GrowRandomVariety(Program& program);
Activity CaptureSpecimen(Program& program);
Activity PostGrowthDialog(Program& program);

}  // namespace collections
