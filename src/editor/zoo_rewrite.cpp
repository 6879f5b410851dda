#include "editor/zoo_rewrite.h"

#include "collections/collection_files.h"
#include "collections/collections.h"
#include "core/program.h"
#include "platform/files.h"

namespace editor {

std::vector<ZooLine> ReadWholeZoo(Program& program) {
  auto& zoo = program.zoo;
  std::vector<ZooLine> lines;
  for (int n = 1; n <= zoo.ZooCount; ++n)
    lines.push_back({zoo.ZooNames[n - 1], zoo.records.Read(n)});
  return lines;
}

void WriteWholeZoo(Program& program, const std::vector<ZooLine>& lines) {
  auto& zoo = program.zoo;
  std::string records, names;
  for (const ZooLine& line : lines) {
    records.append(line.record.begin(), line.record.end());
    names += collections::NameLine(line.name);
  }
  names += static_cast<char>(platform::kEndOfFile);

  // One change of both files: a crash leaves the old zoo or the new one, never new
  // records under old names.
  platform::FileChange change(program.machine.directory());
  change.Replace(core::kZooRecordsFile, records);
  change.Replace(core::kZooNamesFile, names);
  change.Commit();
  zoo.records.Close();
  zoo.ZooNames.clear();
  for (const ZooLine& line : lines) zoo.ZooNames.push_back(collections::FitName(line.name));
  zoo.ZooCount = static_cast<int16_t>(lines.size());
  collections::OpenZooRecords(program);
}

void ReplaceZooEntry(Program& program, int entry, const std::string& name,
                     const core::LifeForm& life) {
  std::vector<ZooLine> lines = ReadWholeZoo(program);
  lines.at(entry - 1) = {name, collections::EncodeZooRecord(life, life.CycleLimit)};
  WriteWholeZoo(program, lines);
}

int AppendZooEntry(Program& program, const std::string& name, const core::LifeForm& life) {
  std::vector<ZooLine> lines = ReadWholeZoo(program);
  lines.push_back({name, collections::EncodeZooRecord(life, life.CycleLimit)});
  WriteWholeZoo(program, lines);
  return static_cast<int>(lines.size());
}

void DeleteZooEntry(Program& program, int entry) {
  std::vector<ZooLine> lines = ReadWholeZoo(program);
  lines.erase(lines.begin() + (entry - 1));
  WriteWholeZoo(program, lines);
}

}  // namespace editor
