/*
 * Carries the editor's changes into the stored zoo, encoding the life form as a record wherever
 * values are written.
 */
#include "editor/zoo_rewrite.h"

#include "collections/collections.h"
#include "core/program.h"
#include "store/collection_files.h"

namespace editor {

int ReplaceZooEntry(Program& program, int entry, const std::string& name,
                    const core::LifeForm& life) {
  store::Zoo zoo = collections::ZooOf(program);
  // The line goes along with the number because the store finds the entry again by its name and
  // record.
  return zoo.Replace(entry, zoo.Line(entry), {name, store::EncodeZooRecord(life, life.CycleLimit)});
}

int AppendZooEntry(Program& program, const std::string& name, const core::LifeForm& life) {
  return collections::ZooOf(program).Append(name, store::EncodeZooRecord(life, life.CycleLimit));
}

void DeleteZooEntry(Program& program, int entry) {
  store::Zoo zoo = collections::ZooOf(program);
  zoo.Delete(entry, zoo.Line(entry));
}

}  // namespace editor
