/*
 * Asks the short questions of the text screen and draws the small pieces around them. ReadChoice
 * and AskYesNo take their keys through WaitKey, so keys typed before the question do not answer
 * it. PressAnyKey and ReadKeyText go to the machine directly and get the key unfolded.
 */
#include "display/prompts.h"

#include <string>
#include <vector>

namespace display {

namespace {
constexpr uint8_t kHorizontalLine = 196;
constexpr uint8_t kPointer = 16;
constexpr char kCursorLeft = 29;

int16_t KeyCode(platform::Key key) {
  return key.IsExtended() ? 0 : key.character;
}
}  // namespace

int16_t WaitKey(TextScreen& screen) {
  screen.machine().DiscardKeys();
  while (true) {
    int16_t k = KeyCode(screen.machine().WaitForKey());
    // Takes 32 from every code above 90, so 'y' (121) becomes 'Y' (89). What is still above 90 is
    // ignored, while an extended key comes back as 0.
    if (k > 90) k -= 32;
    if (k <= 90) return k;
  }
}

std::optional<int16_t> ReadChoice(TextScreen& screen, int16_t max_choice, bool enter_allowed) {
  std::vector<platform::Key> keys;
  for (int digit = 1; digit <= max_choice && digit <= 9; ++digit)
    keys.push_back(platform::CharKey(static_cast<uint8_t>('0' + digit)));
  if (enter_allowed) keys.push_back(platform::CharKey(platform::kEnter));
  platform::Expecting expecting(screen.machine(), platform::ExpectKeys(keys));
  while (true) {
    int16_t k = WaitKey(screen);
    if (k == platform::kEnter && enter_allowed) return std::nullopt;
    // Turns the character code into its digit: '3' is 51 and gives 3. Enter, where it is not
    // allowed, turns negative and is passed over.
    k -= 48;
    if (k >= 1 && k <= max_choice) return k;
  }
}

bool AskYesNo(TextScreen& screen) {
  // Code 29 steps the cursor back onto the blank after the colon, where it shows during the wait.
  screen.PrintText(std::string("Press Y or N: ") + kCursorLeft, true);
  platform::Expecting expecting(screen.machine(), platform::ExpectKeys(platform::KeysOf("YN")));
  int16_t k = 0;
  do {
    screen.ShowCursor(true);
    k = WaitKey(screen);
    screen.ShowCursor(false);
  } while (k != 'N' && k != 'Y');
  screen.LineEnd();
  return k == 'Y';
}

std::string ReadKeyText(platform::Machine& machine) {
  std::optional<platform::Key> key = machine.ReadKeyNoWait();
  std::string text;
  if (!key) return text;
  text.push_back(static_cast<char>(key->character));
  if (key->IsExtended()) text.push_back(static_cast<char>(key->scan));
  return text;
}

platform::Key PressAnyKey(TextScreen& screen) {
  screen.PrintText("Press any key to continue:", true);
  platform::Expecting expecting(screen.machine(), platform::ExpectAnyKey());
  screen.ShowCursor(true);
  platform::Key key = screen.machine().WaitForKey();
  screen.ShowCursor(false);
  screen.LineEnd();
  return key;
}

void PauseWithRule(TextScreen& screen) {
  PrintRule(screen);
  PressAnyKey(screen);
}

void PrintRule(TextScreen& screen) {
  // Ends the current line first so that the rule starts in column 1. Its 26 characters are as long
  // as the prompt of PressAnyKey.
  screen.LineEnd();
  screen.PrintText(std::string(26, static_cast<char>(kHorizontalLine)));
  screen.LineEnd();
}

void PrintPointer(TextScreen& screen) {
  screen.SetColours(kCyan + kBlinking);
  screen.PrintText(std::string(1, static_cast<char>(kPointer)), true);
  // Drops the blinking so that text printed next is steady cyan.
  screen.SetColours(kCyan);
}

void ClearPromptRows(TextScreen& screen) {
  // Clears rows 23 to 25 and 1 to 3, leaving columns 39 and 40 alone. Each print stays on its
  // line, since a line end on row 24 or 25 would scroll the screen.
  for (int i = 1; i <= 3; ++i) {
    screen.MoveCursor(22 + i, 1);
    screen.PrintBlanks(38, true);
    screen.MoveCursor(i, 1);
    screen.PrintBlanks(38, true);
  }
}

}  // namespace display
