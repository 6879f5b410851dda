/*
 * Reads single keys and prints the small prompts around them. WaitKey is the base for ReadChoice
 * and AskYesNo, which call it again until an accepted key comes; PressAnyKey reads the machine
 * directly and so takes extended keys and typed-ahead ones as they are.
 */
#include "shell/prompts.h"

#include <string>

#include "shell/program.h"

namespace shell {

namespace {
constexpr uint8_t kHorizontalLine = 196;
constexpr uint8_t kPointer = 16;
constexpr char kCursorLeft = 29;

int16_t KeyCode(platform::Key key) {
  // Extended keys have no character and become 0, which no menu or yes/no prompt accepts.
  return key.IsExtended() ? 0 : key.character;
}
}  // namespace

int16_t WaitKey(Program& program) {
  program.machine.DiscardKeys();
  while (true) {
    int16_t k = KeyCode(program.machine.WaitForKey());
    // Codes above 90 drop by 32: 'a' (97) becomes 65. What is still above 90, such as '{' (123 to
    // 91), is ignored and the wait goes on.
    if (k > 90) k -= 32;
    if (k <= 90) return k;
  }
}

int16_t ReadChoice(Program& program, int16_t max_choice) {
  program.session.MaxChoice = max_choice;
  while (true) {
    int16_t k = WaitKey(program);
    if (k == 13 && program.session.RunCount > 0) return 13;
    // The digit '3' (51) becomes 3; other keys fall outside 1 to max_choice.
    k -= 48;
    if (k >= 1 && k <= max_choice) return k;
  }
}

int16_t AskYesNo(Program& program) {
  auto& screen = program.screen;
  screen.PrintText(std::string("Press Y or N: ") + kCursorLeft, true);
  int16_t k = 0;
  do {
    screen.ShowCursor(true);
    k = WaitKey(program);
    screen.ShowCursor(false);
  } while (k != 78 && k != 89);
  screen.LineEnd();
  return k;
}

void PressAnyKey(Program& program) {
  auto& screen = program.screen;
  screen.PrintText("Press any key to continue:", true);
  screen.ShowCursor(true);
  platform::Key key = program.machine.WaitForKey();
  program.session.KeyText = std::string(1, static_cast<char>(key.character));
  screen.ShowCursor(false);
  screen.LineEnd();
}

void PauseWithRule(Program& program) {
  PrintRule(program);
  PressAnyKey(program);
}

void PrintRule(Program& program) {
  auto& screen = program.screen;
  screen.LineEnd();
  screen.PrintText(std::string(26, static_cast<char>(kHorizontalLine)));
  screen.LineEnd();
}

void PrintPointer(Program& program) {
  auto& screen = program.screen;
  screen.SetColours(19);
  screen.PrintText(std::string(1, static_cast<char>(kPointer)), true);
  screen.SetColours(3);
}

void ClearPromptRows(Program& program) {
  auto& screen = program.screen;
  for (int i = 1; i <= 3; ++i) {
    // Rows 23 to 25 and 1 to 3 are cleared in pairs: i = 1 blanks 23, then 1.
    screen.MoveCursor(22 + i, 1);
    screen.PrintBlanks(38, true);
    screen.MoveCursor(i, 1);
    screen.PrintBlanks(38, true);
  }
}

}  // namespace shell
