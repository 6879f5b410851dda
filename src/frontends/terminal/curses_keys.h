#pragma once
// The PC keyboard's codes for what curses reads from the terminal: the keys it
// names (cursor keys, F1-F10, ...) and the characters typed.
#include <cwchar>
#include <optional>

#include "machine/keys.h"

namespace platform {

// A key curses names by its code (KEY_UP, KEY_F(1), ...), as the PC's key: code 0 and a
// scan code, or Backspace or Enter; nothing for a key the PC has not.
std::optional<Key> FunctionKey(wint_t code);

// A typed character as the PC's key: Enter for CR and LF, Backspace for BS and DEL, a
// character the PC's keyboard types by its code page 437 code; nothing for the others.
// (Ctrl-C and Esc are the front end's to handle.)
std::optional<Key> CharacterKey(wchar_t character);

}  // namespace platform
