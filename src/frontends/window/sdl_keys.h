#pragma once
// The PC keyboard's codes for what SDL reports: keys without a character from
// key presses, everything that types from text input, so that every keyboard
// layout types its own letters.
#include <SDL.h>

#include <deque>

#include "machine/keys.h"

namespace platform {

struct KeyPress {
  enum class Kind { kNothing, kKey, kToggleFullScreen, kToggleFit, kInterrupt };
  Kind kind = Kind::kNothing;
  Key key{};
};

// What a key press means: a key without a character (cursor keys, Insert,
// Delete, Home, End, PgUp, PgDn, F1-F10, the keypad without Num Lock, Enter,
// Esc, Backspace, Tab, Ctrl and a letter), the full-screen switch (Alt+Enter,
// F11), the switch between whole multiples and the fit scale (F12, which the
// PC's keyboard had not), Ctrl-C, or nothing (keys that type arrive as text).
KeyPress KeyPressFor(const SDL_Keysym& keysym);

// The keys of typed UTF-8 text: each character the PC's keyboard can type,
// by its code page 437 code; others are dropped.
void KeysForText(const char* utf8, std::deque<Key>& queue);

}  // namespace platform
