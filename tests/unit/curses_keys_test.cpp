// The terminal's keys as the PC's: what curses names, and the characters typed.
#include "frontends/terminal/curses_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/curses_headers.h"

namespace {

using platform::Key;
namespace scan = platform::scan;

// A key and the lack of one both become text, so a failed comparison prints something readable: F5
// shows as 0/63.
std::string Shown(std::optional<Key> key) {
  if (!key) return "nothing";
  return std::to_string(key->character) + "/" + std::to_string(key->scan);
}

// Keys without a character carry 0 and a scan code; Backspace and Enter carry their character and
// scan code 0. Several curses codes lead to one PC key: home, keypad home and find all become
// Home. The PC's scan codes run on from 59 at F1, so F5 is 59 + 4 = 63. F0 and F11 lie just
// outside the range and give nothing.
TEST(CursesKeys, NamedKeysBecomeThePcsKeys) {
  const struct {
    const char* name;
    int code;
    std::optional<Key> key;
  } cases[] = {
      {"up", KEY_UP, Key{0, scan::kUp}},
      {"down", KEY_DOWN, Key{0, scan::kDown}},
      {"left", KEY_LEFT, Key{0, scan::kLeft}},
      {"right", KEY_RIGHT, Key{0, scan::kRight}},
      {"insert", KEY_IC, Key{0, scan::kInsert}},
      {"delete", KEY_DC, Key{0, scan::kDelete}},
      {"home", KEY_HOME, Key{0, scan::kHome}},
      {"keypad home", KEY_A1, Key{0, scan::kHome}},
      {"find", KEY_FIND, Key{0, scan::kHome}},
      {"end", KEY_END, Key{0, scan::kEnd}},
      {"keypad end", KEY_C1, Key{0, scan::kEnd}},
      {"select", KEY_SELECT, Key{0, scan::kEnd}},
      {"page up", KEY_PPAGE, Key{0, scan::kPageUp}},
      {"keypad page up", KEY_A3, Key{0, scan::kPageUp}},
      {"page down", KEY_NPAGE, Key{0, scan::kPageDown}},
      {"keypad page down", KEY_C3, Key{0, scan::kPageDown}},
      {"backspace", KEY_BACKSPACE, Key{platform::kBackspace, 0}},
      {"keypad enter", KEY_ENTER, Key{platform::kEnter, 0}},
      {"F1", KEY_F(1), Key{0, scan::kF1}},
      {"F5", KEY_F(5), Key{0, 63}},
      {"F10", KEY_F(10), Key{0, scan::kF10}},
      {"F11", KEY_F(11), std::nullopt},
      {"F0", KEY_F(0), std::nullopt},
      {"keypad centre", KEY_B2, std::nullopt},
      {"resize", KEY_RESIZE, std::nullopt},
      {"mouse", KEY_MOUSE, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Shown(platform::FunctionKey(static_cast<wint_t>(c.code))), Shown(c.key)) << c.name;
}

// Typed characters come back with scan code 0. Byte 127 means the Backspace key here, not the
// glyph that code 127 has in code page 437. The smiling face gives nothing although it is the
// glyph of code 1: as code 1 it could not be told from a control letter.
TEST(CursesKeys, TypedCharactersBecomeTheirCodePage437Codes) {
  const struct {
    const char* name;
    wchar_t character;
    std::optional<Key> key;
  } cases[] = {
      {"letter", L'a', Key{'a', 0}},
      {"capital", L'Z', Key{'Z', 0}},
      {"digit", L'7', Key{'7', 0}},
      {"blank", L' ', Key{' ', 0}},
      {"carriage return", L'\r', Key{platform::kEnter, 0}},
      {"line feed", L'\n', Key{platform::kEnter, 0}},
      {"backspace", L'\b', Key{platform::kBackspace, 0}},
      {"delete byte", 127, Key{platform::kBackspace, 0}},
      {"tab", L'\t', Key{'\t', 0}},
      {"control letter", 1, Key{1, 0}},
      {"e acute", L'\u00e9', Key{130, 0}},
      {"pound sign", L'\u00a3', Key{156, 0}},
      {"full block", L'\u2588', Key{219, 0}},
      {"euro sign", L'\u20ac', std::nullopt},
      {"smiling face", L'\u263a', std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Shown(platform::CharacterKey(c.character)), Shown(c.key)) << c.name;
}

}  // namespace
