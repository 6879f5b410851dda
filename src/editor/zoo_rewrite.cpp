/*
 * Turns the editor's replace, append and delete into calls on the zoo store, encoding the life
 * form into a record first where one is written.
 */
#include "editor/zoo_rewrite.h"

#include "collections/collection_files.h"
#include "collections/collections.h"
#include "core/program.h"

namespace editor {

int ReplaceZooEntry(Program& program, int entry, const std::string& name,
                    const core::LifeForm& life) {
  collections::Zoo zoo = collections::ZooOf(program);
  // The line as last read goes along with the number, so the entry can be found by its content;
  // use the returned number afterwards, as it may differ from the one passed in.
  return zoo.Replace(entry, zoo.Line(entry),
                     {name, collections::EncodeZooRecord(life, life.CycleLimit)});
}

int AppendZooEntry(Program& program, const std::string& name, const core::LifeForm& life) {
  // The cycle count is a separate argument of the encoder; here it is the life form's own limit.
  return collections::ZooOf(program).Append(name,
                                            collections::EncodeZooRecord(life, life.CycleLimit));
}

void DeleteZooEntry(Program& program, int entry) {
  collections::Zoo zoo = collections::ZooOf(program);
  // Numbers held for later entries are stale after this: with entry 3 deleted, the old entry 4 is
  // number 3.
  zoo.Delete(entry, zoo.Line(entry));
}

}  // namespace editor
