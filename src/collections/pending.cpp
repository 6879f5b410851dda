// Placeholders for the zoo and the seed catalog until they land.
#include "collections/collections.h"
#include "shell/program.h"

namespace collections {
void LoadZooNames(Program&) {}
void OpenZooRecords(Program&) {}
void LoadZooEntry(Program&) {}
// False tells the caller that nothing was stored, so it does not report a success.
bool StoreInZoo(Program&) { return false; }
// 27 is the character code of Esc, so the entry looks cancelled.
TypedText ReadText(Program&, int) { return {"", 27}; }
void LoadSeedCounts(Program&) {}
void OpenSeedRecords(Program&) {}
void ReadSeed(Program&) {}
void WriteSeed(Program&) {}
void AddSeed(Program&) {}
void DeleteSeed(Program&) {}
void SaveSeedCounts(Program&) {}
// This and the activities below lead straight back to the main menu.
Activity BrowseCatalog(Program&) { return Activity::MainMenu; }
Activity GrowRandomVariety(Program&) { return Activity::MainMenu; }
Activity CaptureSpecimen(Program&) { return Activity::MainMenu; }
Activity PostGrowthDialog(Program&) { return Activity::MainMenu; }
}  // namespace collections
