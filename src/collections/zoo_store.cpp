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

// Whether a line can be appended to the name list as it stands: the program
// writes it with one byte 26 after its last line end. A list made by hand may
// lack the line end, so that a new line would run on from its last one, or
// hold a byte 26 before its end, after which a new line would never be read.
bool AppendsCleanly(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  std::vector<uint8_t> bytes = platform::ReadFileBytes(path);
  if (!bytes.empty() && bytes.back() == platform::kEndOfFile) bytes.pop_back();
  if (std::find(bytes.begin(), bytes.end(), platform::kEndOfFile) != bytes.end()) return false;
  return bytes.empty() || bytes.back() == '\n';
}

// Adds the name line to the name list, or writes the list anew from the names
// in use when a line cannot simply be appended.
void WriteNameLine(Program& program, const std::string& name) {
  auto path = program.machine.PathOf(core::kZooNamesFile);
  if (AppendsCleanly(path)) {
    platform::AppendLines(path, NameLine(name));
    return;
  }
  std::string text;
  for (const auto& other : program.zoo.ZooNames) text += NameLine(other);
  platform::ReplaceFile(path, text + NameLine(name) + static_cast<char>(platform::kEndOfFile));
}

}  // namespace

void LoadZooNames(Program& program) {
  auto& zoo = program.zoo;
  platform::TextReader reader(program.machine.PathOf(core::kZooNamesFile));
  zoo.ZooNames.clear();
  zoo.ZooCount = 0;
  while (!reader.AtEnd()) {
    if (zoo.ZooNames.size() == static_cast<std::size_t>(kMaxZooNames)) {
      throw platform::FileError(platform::ErrorKind::kBadFileFormat, core::kZooNamesFile,
                                "line " + std::to_string(kMaxZooNames + 1) + ": more than " +
                                    std::to_string(kMaxZooNames) + " names");
    }
    // A line that is not 8 characters long is used padded or cut to 8.
    zoo.ZooNames.push_back(FitName(reader.ReadLine()));
  }
  zoo.ZooCount = static_cast<int16_t>(zoo.ZooNames.size());
}

// Opens the record file and checks every named record, so that a damaged zoo
// is reported at once rather than in the middle of a random variety.
void OpenZooRecords(Program& program) {
  auto& zoo = program.zoo;
  zoo.records.Open(program.machine.PathOf(core::kZooRecordsFile), kZooRecordLength);
  long records = zoo.records.RecordCount();
  if (zoo.ZooCount > records) {
    throw platform::FileError(platform::ErrorKind::kBadFileFormat, core::kZooNamesFile,
                              "line " + std::to_string(records + 1) + " names record " +
                                  std::to_string(records + 1) + ", but " + core::kZooRecordsFile +
                                  " holds " + std::to_string(records) + " records");
  }
  for (long n = 1; n <= zoo.ZooCount; ++n) DecodeZooRecord(zoo.records.Read(n), n);
}

void LoadZooEntry(Program& program) {
  auto& zoo = program.zoo;
  program.life = DecodeZooRecord(zoo.records.Read(zoo.ZooEntry), zoo.ZooEntry);
  display::ClearToBlack(program.screen, program.CellOrder);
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

  // The record goes first and the name line after it, each flushed to the
  // disk: a crash between the two leaves a record without a name, which is
  // never read and which the next store overwrites.
  auto entry = static_cast<int16_t>(zoo.ZooCount + 1);
  zoo.records.Write(entry, EncodeZooRecord(program.life, program.run.CycleCount));
  WriteNameLine(program, name);
  zoo.ZooCount = entry;
  zoo.ZooEntry = entry;
  zoo.ZooNames.push_back(name);
  zoo.records.Close();
  OpenZooRecords(program);
  return true;
}

}  // namespace collections
