// The zoo: the name list ZOONAMES.SEQ and the record file ZOOLIFES.RND.
// Entry n is line n of the one and record n of the other.
#include <algorithm>
#include <vector>

#include "collections/collections.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "store/collection_files.h"
#include "store/stores.h"
#include "system/errors.h"

namespace collections {

namespace {

using platform::kEsc;

void PrintNameTaken(Program& program, const std::string& indent) {
  auto& screen = program.screen;
  display::PrintRule(program.screen);
  screen.PrintText(indent + "You already used that name");
  screen.PrintText(indent + "for a different life form.");
  display::PrintRule(program.screen);
  screen.PrintText(indent + "Try again: ", true);
}

// Reads names until one that no zoo entry but own_entry has; empty after Esc.
std::string ReadZooName(Program& program, const std::string& indent, int own_entry) {
  const auto& zoo = program.zoo;
  while (true) {
    display::TypedText typed = display::ReadText(program.screen, store::kNameLength);
    if (typed.key == kEsc) return "";
    if (typed.text.empty()) continue;
    program.screen.LineEnd();
    std::string name = store::FitName(typed.text);
    bool taken = false;
    for (int n = 1; n <= zoo.ZooCount; ++n)
      if (n != own_entry && zoo.ZooNames[n - 1] == name) taken = true;
    if (!taken) return name;
    PrintNameTaken(program, indent);
  }
}

}  // namespace

Zoo ZooOf(Program& program) {
  return Zoo(program.machine.directory(), program.zoo);
}

void ReadProgramStores(Program& program, bool with_catalog) {
  store::ReadStores(program.machine.directory(), program.zoo,
                    with_catalog ? &program.catalog : nullptr, true);
}

void ReadZooAgain(Program& program) {
  try {
    ZooOf(program).Read();
  } catch (const platform::FileError&) {
  }
}

std::optional<std::string> LoadZooEntry(Program& program) {
  core::LifeForm life = ZooOf(program).Values(program.zoo.ZooEntry);
  if (auto problem = store::ZooRecordProblem(life)) return problem;
  program.life = life;
  program.machine.front_end().ShowZooEntry(program.zoo.ZooEntry);
  display::ClearToBlack(program.screen, program.CellOrder);
  return std::nullopt;
}

std::string AskForZooName(Program& program, const std::string& indent, int own_entry) {
  auto& screen = program.screen;
  screen.PrintText(indent + "Type a name for your life form");
  screen.PrintText(indent + "(using no more than 8 letters)");
  screen.PrintText(indent + "and press Enter: ", true);
  return ReadZooName(program, indent, own_entry);
}

bool StoreInZoo(Program& program) {
  std::string name = AskForZooName(program, "");
  // A life form that came by a link is kept as its sender stored it; a designed one
  // with the cycles it went through.
  const std::vector<uint8_t> record =
      program.zoo.LinkedRecord.empty()
          ? store::EncodeZooRecord(program.life, program.run.CycleCount)
          : program.zoo.LinkedRecord;
  while (!name.empty()) {
    // The record and the name line are one change of the two files: a crash leaves
    // the zoo with the new entry or without it.
    try {
      program.zoo.ZooEntry = static_cast<int16_t>(ZooOf(program).Append(name, record));
      program.machine.front_end().ShowZooEntry(program.zoo.ZooEntry);
      return true;
    } catch (const store::StoreConflict& conflict) {
      // Another program stored a life form of that name, or filled the zoo, meanwhile.
      if (conflict.kind() == store::StoreConflict::Kind::kZooFull) {
        display::PrintPointer(program.screen);
        program.screen.PrintText("Sorry! There's no room in the zoo.");
        return false;
      }
      PrintNameTaken(program, "");
      name = ReadZooName(program, "", 0);
    } catch (const ChangeUnfinished& unfinished) {
      program.zoo.ZooEntry = program.zoo.ZooCount;
      TellUnfinished(program, unfinished);
      return false;
    } catch (const platform::FileError& error) {
      if (!AskToTryAgain(program, "Sorry! The zoo was not written:", error)) return false;
    }
  }
  return false;
}

}  // namespace collections
