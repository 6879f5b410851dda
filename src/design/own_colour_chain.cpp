// Page 6: the user types the colours of the chain one by one, ending it with 0.
#include <algorithm>
#include <string>

#include "design/design_steps.h"
#include "display/prompts.h"
#include "display/text_entry.h"

namespace design {

namespace {

constexpr const char* kOrdinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                     "sixth", "seventh", "eighth", "ninth",  "tenth"};
constexpr int kFieldRow = 5, kFieldColumn = 27, kFieldWidth = 5;
constexpr int kOrdinalRow = 3, kOrdinalColumn = 32;
constexpr int kLastEntry = 10;

// Keeps the chain free of loops and sure to end: the first colour cannot be 0, no colour comes
// twice, and the tenth entry must be 0, which leaves room for nine colours.
bool Refused(const std::optional<int16_t>& typed, int entry, const core::LifeForm& life) {
  if (!typed) return true;
  int16_t v = *typed;
  if (v < 0 || v > 15) return true;
  if (entry == 1 && v == 0) return true;
  if (entry == kLastEntry && v != 0) return true;
  // The first colour is kept in NewCellColour and not as a value in AgeTable, so the search below
  // would miss it. At entry 1 the field still holds the earlier chain's colour, hence the test on
  // entry.
  if (entry > 1 && v == life.NewCellColour) return true;
  if (v != 0) {
    for (int a = 1; a <= 15; ++a)
      if (life.AgeTable[a] == v) return true;
  }
  return false;
}

}  // namespace

// The standard colour chain gives 15, 2, 6, 4, 0; with `longest` 3 it stops at 15, 2, 6. The first
// colour is included whatever the limit.
std::vector<int> ColourChain(const LifeForm& life, std::size_t longest) {
  std::vector<int> chain{life.NewCellColour};
  for (int colour = life.NewCellColour; colour != 0 && chain.size() < longest;) {
    // The mask keeps the index within 0 to 15 even when a damaged table holds a larger value.
    colour = life.AgeTable[colour & 15];
    chain.push_back(colour);
  }
  return chain;
}

void EnterOwnColourChain(display::TextScreen& screen, const display::CellOrderTable& order,
                         int speed_setting, LifeForm& life) {
  life.AgeTable.fill(0);
  display::ShowPage(screen.machine(), order, 6, speed_setting);
  screen.SetColours(display::kBlack, display::kWhite);

  int entry = 1;
  int16_t previous = 0;
  while (true) {
    screen.MoveCursor(kOrdinalRow, kOrdinalColumn);
    // The blank clears the last letter of a longer word shown before.
    screen.PrintText(std::string(kOrdinals[entry - 1]) + " ", true);
    std::optional<int16_t> typed;
    do {
      screen.MoveCursor(kFieldRow, kFieldColumn);
      screen.PrintBlanks(kFieldWidth, true);
      screen.MoveCursor(kFieldRow, kFieldColumn);
      typed = display::TypedNumber(
          display::ReadText(screen, kFieldWidth, display::TextKind::Field).text);
    } while (Refused(typed, entry, life));
    int16_t v = *typed;
    if (entry == 1) {
      life.NewCellColour = v;
    } else {
      // Each colour is stored under the one before it: typing 14, 3, 0 sets NewCellColour to 14,
      // AgeTable[14] to 3 and AgeTable[3] to 0. The closing 0 is the only way out of the loop, and
      // as entry 10 takes nothing else, kOrdinals is not read past its end.
      life.AgeTable[previous] = v;
      if (v == 0) break;
    }
    previous = v;
    ++entry;
  }
  screen.MoveCursor(kFieldRow, kFieldColumn);
  screen.PrintBlanks(kFieldWidth, true);
  screen.MoveCursor(kOrdinalRow, kOrdinalColumn);
  screen.PrintBlanks(7, true);
}

}  // namespace design
