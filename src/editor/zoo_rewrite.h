#pragma once
#include "core/activity.h"
// Changes to the zoo as a whole: every change writes both files anew.
#include <cstdint>
#include <string>
#include <vector>

#include "core/lifeform.h"

namespace editor {

using core::Activity;
using core::Program;

// One zoo entry: its 8-character name and its 56-byte record.
struct ZooLine {
  std::string name;
  std::vector<uint8_t> record;
};

// Every entry of the zoo, from the name list in memory and the open record file.
std::vector<ZooLine> ReadWholeZoo(Program& program);
// Writes the whole zoo: ZOOLIFES.RND and ZOONAMES.SEQ as one change of the two files
// (platform::FileChange); then the name list in memory follows and the record file is
// opened again.
void WriteWholeZoo(Program& program, const std::vector<ZooLine>& zoo);

// Entry n (1..ZooCount) gets this name and these values.
void ReplaceZooEntry(Program& program, int entry, const std::string& name,
                     const core::LifeForm& life);
// A new last entry; returns its number.
int AppendZooEntry(Program& program, const std::string& name, const core::LifeForm& life);
// Entry n leaves the zoo; the entries after it move up by one.
void DeleteZooEntry(Program& program, int entry);

}  // namespace editor
