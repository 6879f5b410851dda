/*
 * Turns curses input into PC keys without keeping state: key codes go through a fixed table and a
 * range for the function keys, characters through a few special cases, then ASCII, then code page
 * 437. An empty result means the input gives no key.
 */
#include "frontends/terminal/curses_keys.h"

#include "machine/cp437.h"

// Last, for its macros.
#include "frontends/terminal/curses_headers.h"

namespace platform {

// (The keypad's corners are its Home, PgUp, End and PgDn; some terminals call Home and
// End Find and Select.)
std::optional<Key> FunctionKey(wint_t code) {
  struct Mapping {
    int curses_key;
    Key key;
  };
  static const Mapping kMappings[] = {
      {KEY_UP, Key{0, scan::kUp}},          {KEY_DOWN, Key{0, scan::kDown}},
      {KEY_LEFT, Key{0, scan::kLeft}},      {KEY_RIGHT, Key{0, scan::kRight}},
      {KEY_IC, Key{0, scan::kInsert}},      {KEY_DC, Key{0, scan::kDelete}},
      {KEY_HOME, Key{0, scan::kHome}},      {KEY_A1, Key{0, scan::kHome}},
      {KEY_FIND, Key{0, scan::kHome}},      {KEY_END, Key{0, scan::kEnd}},
      {KEY_C1, Key{0, scan::kEnd}},         {KEY_SELECT, Key{0, scan::kEnd}},
      {KEY_PPAGE, Key{0, scan::kPageUp}},   {KEY_A3, Key{0, scan::kPageUp}},
      {KEY_NPAGE, Key{0, scan::kPageDown}}, {KEY_C3, Key{0, scan::kPageDown}},
      {KEY_BACKSPACE, Key{kBackspace, 0}},  {KEY_ENTER, Key{kEnter, 0}}};
  for (const Mapping& mapping : kMappings) {
    if (static_cast<wint_t>(mapping.curses_key) == code) return mapping.key;
  }
  // KEY_F codes run in sequence, so the offset from F1 carries over to the scan codes: KEY_F(3)
  // gives kF1 + 2. F11 and above fall through to no key.
  if (code >= static_cast<wint_t>(KEY_F(1)) && code <= static_cast<wint_t>(KEY_F(10)))
    return ExtendedKey(static_cast<uint8_t>(scan::kF1 + (code - KEY_F(1))));
  return std::nullopt;
}

std::optional<Key> CharacterKey(wchar_t character) {
  switch (character) {
    case kBackspace:
    case 127:
      return CharKey(kBackspace);
    case L'\r':
    case L'\n':
      return CharKey(kEnter);
    default:
      break;
  }
  // Control codes pass here unchanged too. Where wchar_t is signed, the lower bound keeps a
  // negative value from being cut down to some byte.
  if (character >= 0 && character < 128) return CharKey(static_cast<uint8_t>(character));
  std::optional<uint8_t> code = Cp437FromUnicode(static_cast<char32_t>(character));
  // Code page 437 also has glyphs at control codes, such as U+263A at 1; without the bound, typing
  // one would act as a control key. U+00E9 gives 130 and passes.
  if (code && *code >= 128) return CharKey(*code);
  // Other characters have no key on the PC's keyboard.
  return std::nullopt;
}

}  // namespace platform
