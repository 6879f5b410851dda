// The zoo: the name list ZOONAMES.SEQ and the record file ZOOLIFES.RND.
// Entry n is line n of the one and record n of the other.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "collections/collection_files.h"
#include "collections/collections.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace collections {

namespace {

using platform::kEsc;
// Lines of a name list made by hand may be longer than the program's; none is this long.
constexpr std::size_t kLargestNameList = 65536;

std::vector<uint8_t> ReadNameList(const Program& program) {
  return platform::ReadFileBytes(program.machine.PathOf(core::kZooNamesFile), kLargestNameList);
}

// The name list with the new name's line. A list that went missing while the program
// ran is written anew from the names in use.
std::string NewNameList(Program& program, const std::string& name) {
  std::error_code error;
  if (!std::filesystem::exists(program.machine.PathOf(core::kZooNamesFile), error)) {
    std::string text;
    for (const auto& other : program.zoo.ZooNames) text += NameLine(other);
    return text + NameLine(name) + static_cast<char>(platform::kEndOfFile);
  }
  std::vector<uint8_t> bytes = ReadNameList(program);
  // A list damaged since the start is refused rather than written over.
  ParseZooNames(bytes);
  return NameListWith(bytes, name);
}

// The record file with record n written, grown with zero bytes where it is shorter.
std::string NewRecordFile(Program& program, long n, const std::vector<uint8_t>& record) {
  std::vector<uint8_t> bytes = program.zoo.records.ReadAll();
  std::size_t offset = static_cast<std::size_t>(n - 1) * kZooRecordLength;
  if (bytes.size() < offset + kZooRecordLength) bytes.resize(offset + kZooRecordLength, 0);
  std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void LoadZooNames(Program& program) {
  auto& zoo = program.zoo;
  zoo.ZooNames.clear();
  zoo.ZooCount = 0;
  zoo.ZooNames = ParseZooNames(ReadNameList(program));
  zoo.ZooCount = static_cast<int16_t>(zoo.ZooNames.size());
}

// Opens the record file and checks that every name has its record. A damaged record
// is found only when it is loaded, so that it holds up neither program.
void OpenZooRecords(Program& program) {
  auto& zoo = program.zoo;
  zoo.records.Open(program.machine.PathOf(core::kZooRecordsFile), kZooRecordLength, kMaxZooNames);
  long records = zoo.records.RecordCount();
  if (zoo.ZooCount > records) {
    throw platform::FileError(platform::ErrorKind::kBadFileFormat, core::kZooNamesFile,
                              "line " + std::to_string(records + 1) + " names record " +
                                  std::to_string(records + 1) + ", but " + core::kZooRecordsFile +
                                  " holds " + std::to_string(records) + " records");
  }
}

std::optional<std::string> LoadZooEntry(Program& program) {
  auto& zoo = program.zoo;
  core::LifeForm life = ZooRecordValues(zoo.records.Read(zoo.ZooEntry));
  if (auto problem = ZooRecordProblem(life)) return problem;
  program.life = life;
  display::ClearToBlack(program.screen, program.CellOrder);
  return std::nullopt;
}

std::string AskForZooName(Program& program, const std::string& indent, int own_entry) {
  auto& screen = program.screen;
  const auto& zoo = program.zoo;
  screen.PrintText(indent + "Type a name for your life form");
  screen.PrintText(indent + "(using no more than 8 letters)");
  screen.PrintText(indent + "and press Enter: ", true);
  while (true) {
    display::TypedText typed = display::ReadText(program.screen, kNameLength);
    if (typed.key == kEsc) return "";
    if (typed.text.empty()) continue;
    screen.LineEnd();
    std::string name = FitName(typed.text);
    bool taken = false;
    for (int n = 1; n <= zoo.ZooCount; ++n)
      if (n != own_entry && zoo.ZooNames[n - 1] == name) taken = true;
    if (!taken) return name;
    display::PrintRule(program.screen);
    screen.PrintText(indent + "You already used that name");
    screen.PrintText(indent + "for a different life form.");
    display::PrintRule(program.screen);
    screen.PrintText(indent + "Try again: ", true);
  }
}

bool StoreInZoo(Program& program) {
  auto& zoo = program.zoo;
  std::string name = AskForZooName(program, "");
  if (name.empty()) return false;

  // The record and the name line are one change of the two files: a crash leaves
  // the zoo with the new entry or without it.
  auto entry = static_cast<int16_t>(zoo.ZooCount + 1);
  platform::FileChange change(program.machine.directory());
  change.Replace(
      core::kZooRecordsFile,
      NewRecordFile(program, entry, EncodeZooRecord(program.life, program.run.CycleCount)));
  change.Replace(core::kZooNamesFile, NewNameList(program, name));
  change.Commit();
  zoo.ZooCount = entry;
  zoo.ZooEntry = entry;
  zoo.ZooNames.push_back(name);
  zoo.records.Close();
  OpenZooRecords(program);
  return true;
}

}  // namespace collections
