#pragma once
#include <string>

#include "display/text_screen.h"

namespace display {

// The short text entry: the typed text and the key that ended it (Enter or Esc).
struct TypedText {
  std::string text;
  int key;
};
// Names fold small letters to capitals and take codes 32..90; file names keep
// their case and take any printable character; a field takes every code from
// 32 up but 127, and Esc does not end it.
enum class TextKind { Name, FileName, Field };
// Reads typed text of up to limit characters at the cursor, echoing it and
// editable with Backspace; Enter ends it, and so does Esc while nothing is
// typed (but in a field). The limit keeps the echo in its field. A number (and a
// field, which always holds one) is a line of digits to a front end that offers a
// keyboard for it.
TypedText ReadText(TextScreen& screen, int limit, TextKind kind = TextKind::Name,
                   bool number = false);

}  // namespace display
