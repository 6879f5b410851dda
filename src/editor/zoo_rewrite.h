#pragma once
#include "core/activity.h"
// The editor's changes of the zoo, through the program's store (store::Zoo):
// each finds its entry again by its name and record, as the files hold them now.
#include <cstdint>
#include <string>
#include <vector>

#include "core/lifeform.h"
#include "store/stores.h"

namespace editor {

using core::Activity;
using core::Program;
using store::ZooLine;

// Entry n, as the zoo was last read, gets this name and these values; its number now.
int ReplaceZooEntry(Program& program, int entry, const std::string& name,
                    const core::LifeForm& life);
// A new last entry; returns its number.
int AppendZooEntry(Program& program, const std::string& name, const core::LifeForm& life);
// Entry n, as the zoo was last read, leaves the zoo; the entries after it move up by one.
void DeleteZooEntry(Program& program, int entry);

}  // namespace editor
