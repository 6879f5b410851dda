// Page 6: the user types the colours of the chain one by one, ending it with 0.
#include <algorithm>
#include <string>

#include "design/design_steps.h"
#include "display/prompts.h"

namespace design {

namespace {

constexpr const char* kOrdinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                     "sixth", "seventh", "eighth", "ninth",  "tenth"};
constexpr int kFieldRow = 5, kFieldColumn = 27, kFieldWidth = 5;
constexpr int kOrdinalRow = 3, kOrdinalColumn = 32;
constexpr int kLastEntry = 10;

bool Refused(const std::optional<int16_t>& typed, int entry, const core::LifeForm& life) {
  if (!typed) return true;
  int16_t v = *typed;
  if (v < 0 || v > 15) return true;
  if (entry == 1 && v == 0) return true;
  if (entry == kLastEntry && v != 0) return true;
  if (entry > 1 && v == life.NewCellColour) return true;
  if (v != 0) {
    for (int a = 1; a <= 15; ++a)
      if (life.AgeTable[a] == v) return true;
  }
  return false;
}

}  // namespace

std::string ReadTypedLine(display::TextScreen& screen, int width) {
  std::string text;
  screen.ShowCursor(true);
  while (true) {
    platform::Key key = screen.machine().WaitForKey();
    if (key.IsExtended()) continue;
    uint8_t c = key.character;
    if (c == platform::kEnter) break;
    if (c == platform::kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      screen.MoveCursor(screen.row(), screen.column() - 1);
      screen.PrintText(" ", true);
      screen.MoveCursor(screen.row(), screen.column() - 1);
      continue;
    }
    // Control keys type nothing, and a full field takes no more.
    if (c < 32 || c == 127 || static_cast<int>(text.size()) >= width) continue;
    text += static_cast<char>(c);
    screen.PrintText(std::string(1, static_cast<char>(c)), true);
  }
  screen.ShowCursor(false);
  return text;
}

void EnterOwnColourChain(display::TextScreen& screen, const display::CellOrderTable& order,
                         int speed_setting, LifeForm& life) {
  life.AgeTable.fill(0);
  display::ShowPage(screen.machine(), order, 6, speed_setting);
  screen.SetColours(0, 7);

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
      typed = display::TypedNumber(ReadTypedLine(screen, kFieldWidth));
    } while (Refused(typed, entry, life));
    int16_t v = *typed;
    if (entry == 1) {
      life.NewCellColour = v;
    } else {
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
