#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/activity.h"
#include "core/collections_state.h"
#include "core/lifeform.h"
#include "system/errors.h"

namespace store {
class Zoo;
class Catalog;
class ChangeUnfinished;
}  // namespace store

namespace collections {

using core::Activity;
using core::CatalogState;
using core::kSectionCapacity;
using core::kZooCapacity;
using core::LifeForm;
using core::Program;
using core::ZooState;
using store::Catalog;
using store::ChangeUnfinished;
using store::Zoo;

// The program's stores, over its data directory and its state (see stores.h).
Zoo ZooOf(Program& program);
Catalog CatalogOf(Program& program);
// Reads the zoo, and the catalog too when asked, as a start does.
void ReadProgramStores(Program& program, bool with_catalog);
// Reads the zoo again before a list shows it, so that the list shows what another
// program stored or deleted meanwhile. A zoo that cannot be read now is shown as it
// was last read; a change finds the trouble and says it.
void ReadZooAgain(Program& program);

// The zoo.
// Loads entry ZooEntry into the growth state and blanks the screen for growth; a
// damaged record loads nothing and gives its problem (see ZooRecordProblem).
std::optional<std::string> LoadZooEntry(Program& program);
// Asks for a name and stores the current life form; false when it was not stored:
// cancelled with Esc, the zoo full, or a write error the user chose to leave (each
// told on the screen but Esc).
bool StoreInZoo(Program& program);
// Asks for a name for a life form until it is one that no zoo entry but
// own_entry has; empty when the user pressed Esc. Each line starts with the indent.
std::string AskForZooName(Program& program, const std::string& indent, int own_entry = 0);

// The seed catalog.
void ReadSeed(Program& program);
// AddSeed and DeleteSeed change the records and the counts as one, each committing both
// files; a write error is a platform::FileError, and the catalog is as it was.
// The current seed as a new last seed of its section; false when another program
// filled the section meanwhile.
bool AddSeed(Program& program);
// Deletes seed SeedIndex of the current section; false when another program deleted it
// meanwhile.
bool DeleteSeed(Program& program);
// Writes the counts in memory (with the records as they are).
void SaveSeedCounts(Program& program);

// A failed change told in the scrolling dialogs, the pointer before it: what could not be
// written and why; then the question whether to try again (true for Y).
bool AskToTryAgain(Program& program, const std::string& what, const platform::FileError& error);
// A change made whose files the next start finishes, told the same way.
void TellUnfinished(Program& program, const ChangeUnfinished& unfinished);
// An error's kind and file, as short as a screen row: "Disk full: ZOOLIFES.RND".
std::string ErrorLine(const platform::FileError& error, std::size_t width);

// Activities.
Activity BrowseCatalog(Program& program);
Activity GrowRandomVariety(Program& program);
Activity CaptureSpecimen(Program& program);
Activity PostGrowthDialog(Program& program);
// Grows the life form of a link (its name and zoo record, whose values are fit to
// grow); the save dialog afterwards offers to keep it in the zoo.
Activity GrowLinkedLifeForm(Program& program, const std::string& name,
                            const std::vector<uint8_t>& record);

}  // namespace collections
