#pragma once
#include <string>

#include "display/text_screen.h"

namespace display {

// The short text entry: the typed text and the key that ended it (13 or 27).
struct TypedText {
  std::string text;
  int key;
};
// Names fold small letters to capitals and take codes 32..90; file names keep
// their case and take any printable character.
enum class TextKind { Name, FileName };
// Reads typed text of up to limit characters at the cursor, echoing it; Enter
// ends it, and so does Esc while nothing is typed.
TypedText ReadText(TextScreen& screen, int limit, TextKind kind = TextKind::Name);

}  // namespace display
