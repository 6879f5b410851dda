#pragma once
#include <string>

#include "shell/activity.h"

struct Program;

namespace collections {

// The zoo.
void LoadZooNames(Program& program);
void OpenZooRecords(Program& program);
void LoadZooEntry(Program& program);
// Asks for a name and stores the current life form; false when cancelled with Esc.
bool StoreInZoo(Program& program);

// The short text entry: the typed text and the key that ended it (13 or 27).
struct TypedText {
  std::string text;
  int key;
};
// Names fold small letters to capitals and take codes 32..90; file names keep
// their case and take any printable character.
enum class TextKind { Name, FileName };
TypedText ReadText(Program& program, int limit, TextKind kind = TextKind::Name);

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
