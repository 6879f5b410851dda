/*
 * Reads a short line of text key by key, echoing what it accepts at the cursor. The kind of text
 * decides which codes are taken and whether Esc can end the entry. The cursor is visible only
 * while the entry runs.
 */
#include "display/text_entry.h"

#include <vector>

namespace display {

TypedText ReadText(TextScreen& screen, int limit, TextKind kind, bool number) {
  using Line = platform::InputExpectation::Line;
  const Line line = kind == TextKind::FileName          ? Line::kFileName
                    : number || kind == TextKind::Field ? Line::kNumber
                                                        : Line::kWords;
  std::vector<platform::Key> ending;
  if (kind != TextKind::Field) ending.push_back(platform::CharKey(platform::kEsc));
  platform::Expecting expecting(screen.machine(), platform::ExpectText(limit, line, ending));
  screen.ShowCursor(true);
  std::string text;
  while (true) {
    platform::Key key = screen.machine().WaitForKey();
    int c = key.IsExtended() ? 0 : key.character;
    // Esc ends only an empty entry, so a caller that gets Esc also gets an empty text. Otherwise
    // it is dropped below as a code under 32.
    bool esc_ends = kind != TextKind::Field && text.empty();
    if (c == platform::kEnter || (c == platform::kEsc && esc_ends)) {
      screen.ShowCursor(false);
      return {text, c};
    }
    // Handled before the limit test, so that a full text can still be shortened.
    if (c == platform::kBackspace) {
      if (!text.empty()) {
        int column = screen.column();
        screen.MoveCursor(-1, column - 1);
        screen.PrintText(" ", true);
        screen.MoveCursor(-1, column - 1);
        text.pop_back();
      }
      continue;
    }
    if (static_cast<int>(text.size()) >= limit) continue;
    if (kind == TextKind::Name) {
      // 'a' (97) becomes 'A' (65), but '{' (123) becomes 91 and is refused.
      if (c > 90) c -= 32;
      if (c < 32 || c > 90) continue;
    } else if (c < 32 || c == 127 || (kind == TextKind::FileName && c > 126)) {
      continue;
    }
    screen.PrintText(std::string(1, static_cast<char>(c)), true);
    text += static_cast<char>(c);
  }
}

}  // namespace display
