/*
 * Turns SDL's key presses and typed text into the keys the program reads, and compares them with
 * tables. A key press gives a key at once only if it types no character; one that does must give
 * nothing, because its character arrives separately as text and would otherwise count twice. Text
 * comes as UTF-8 and becomes one key per character that code page 437 has.
 */
#include "frontends/window/sdl_keys.h"

#include <gtest/gtest.h>

namespace {

using platform::Key;
using platform::KeyPress;
namespace scan = platform::scan;

// The other fields stay zero, the scancode among them, so the result can rest only on the key
// symbol and the modifiers.
SDL_Keysym Keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym keysym{};
  keysym.sym = sym;
  keysym.mod = mod;
  return keysym;
}

// A key is a character and a scan code, and the cases set one of them and leave the other 0: enter
// is {13, 0}, F1 is {0, 59}. The function keys count up from there, so F5 is 63 and F10 is 68.
// Ctrl with a letter gives its place in the alphabet, 1 for a and 26 for z, but ctrl-c interrupts
// and gives no 3. The key is left empty for kinds other than kKey.
struct PressCase {
  const char* name;
  SDL_Keycode sym;
  Uint16 mod;
  KeyPress::Kind kind;
  Key key;
};

// The keys without a character reach the program as the terminal delivers them.
const PressCase kPresses[] = {
    {"up", SDLK_UP, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kUp}},
    {"down", SDLK_DOWN, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kDown}},
    {"left", SDLK_LEFT, KMOD_SHIFT, KeyPress::Kind::kKey, {0, scan::kLeft}},
    {"right", SDLK_RIGHT, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kRight}},
    {"insert", SDLK_INSERT, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kInsert}},
    {"delete", SDLK_DELETE, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kDelete}},
    {"home", SDLK_HOME, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kHome}},
    {"end", SDLK_END, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kEnd}},
    {"page up", SDLK_PAGEUP, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kPageUp}},
    {"page down", SDLK_PAGEDOWN, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kPageDown}},
    {"F1", SDLK_F1, KMOD_NONE, KeyPress::Kind::kKey, {0, 59}},
    {"F5", SDLK_F5, KMOD_NONE, KeyPress::Kind::kKey, {0, 63}},
    {"F10", SDLK_F10, KMOD_NONE, KeyPress::Kind::kKey, {0, 68}},
    {"enter", SDLK_RETURN, KMOD_NONE, KeyPress::Kind::kKey, {13, 0}},
    {"keypad enter", SDLK_KP_ENTER, KMOD_NUM, KeyPress::Kind::kKey, {13, 0}},
    {"esc", SDLK_ESCAPE, KMOD_NONE, KeyPress::Kind::kKey, {27, 0}},
    {"backspace", SDLK_BACKSPACE, KMOD_NONE, KeyPress::Kind::kKey, {8, 0}},
    {"tab", SDLK_TAB, KMOD_NONE, KeyPress::Kind::kKey, {9, 0}},
    {"keypad 8 without num lock", SDLK_KP_8, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kUp}},
    {"keypad 2 without num lock", SDLK_KP_2, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kDown}},
    {"keypad 4 without num lock", SDLK_KP_4, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kLeft}},
    {"keypad 6 without num lock", SDLK_KP_6, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kRight}},
    {"keypad 7 without num lock", SDLK_KP_7, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kHome}},
    {"keypad 1 without num lock", SDLK_KP_1, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kEnd}},
    {"keypad 9 without num lock", SDLK_KP_9, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kPageUp}},
    {"keypad 3 without num lock", SDLK_KP_3, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kPageDown}},
    {"keypad 0 without num lock", SDLK_KP_0, KMOD_NONE, KeyPress::Kind::kKey, {0, scan::kInsert}},
    {"keypad . without num lock",
     SDLK_KP_PERIOD,
     KMOD_NONE,
     KeyPress::Kind::kKey,
     {0, scan::kDelete}},
    // With Num Lock the keypad types digits, which come as text.
    {"keypad 8 with num lock", SDLK_KP_8, KMOD_NUM, KeyPress::Kind::kNothing, {}},
    {"ctrl-a", SDLK_a, KMOD_LCTRL, KeyPress::Kind::kKey, {1, 0}},
    {"ctrl-z", SDLK_z, KMOD_RCTRL, KeyPress::Kind::kKey, {26, 0}},
    {"ctrl-c", SDLK_c, KMOD_LCTRL, KeyPress::Kind::kInterrupt, {}},
    {"alt-enter", SDLK_RETURN, KMOD_LALT, KeyPress::Kind::kToggleFullScreen, {}},
    {"F11", SDLK_F11, KMOD_NONE, KeyPress::Kind::kToggleFullScreen, {}},
    // Keys that type are left to the text that follows them.
    {"letter", SDLK_y, KMOD_NONE, KeyPress::Kind::kNothing, {}},
    {"shifted digit", SDLK_3, KMOD_SHIFT, KeyPress::Kind::kNothing, {}},
    {"space", SDLK_SPACE, KMOD_NONE, KeyPress::Kind::kNothing, {}},
    {"F12", SDLK_F12, KMOD_NONE, KeyPress::Kind::kToggleFit, {}},
};

TEST(WindowKeys, KeyPressesGiveTheTerminalsCodes) {
  for (const PressCase& c : kPresses) {
    KeyPress press = platform::KeyPressFor(Keysym(c.sym, c.mod));
    EXPECT_EQ(press.kind, c.kind) << c.name;
    // For the other kinds the key has no meaning, so it is not compared.
    if (c.kind != KeyPress::Kind::kKey) continue;
    EXPECT_EQ(press.key.character, c.key.character) << c.name;
    EXPECT_EQ(press.key.scan, c.key.scan) << c.name;
  }
}

TEST(WindowKeys, TypedTextGivesCodePage437Codes) {
  // The codes expected, in the order of the text; an empty list means that nothing may be typed.
  struct TextCase {
    const char* utf8;
    std::vector<uint8_t> codes;
  };
  // The number of keys follows the characters and not the bytes: Ü and ß are four bytes but two
  // keys. In the last case the literal is split because b would be read as a hex digit after \xFF.
  const TextCase kTexts[] = {
      {"y", {'y'}},
      {"Y3 ", {'Y', '3', ' '}},
      {"\xC3\xA9", {130}},               // é from a French layout
      {"\xC3\x9C\xC3\x9F", {154, 225}},  // Ü and ß from a German one
      {"\xC2\xA3", {156}},               // £
      {"\xE2\x82\xAC", {}},              // € has no code
      {"\xD0\x96", {}},                  // nor has Cyrillic Zhe
      {"a\xFF"
       "b",
       {'a', 'b'}},  // a stray byte is dropped
  };
  for (const TextCase& c : kTexts) {
    // KeysForText adds to a queue it is given, so each text gets a new one and the count belongs
    // to that text alone.
    std::deque<Key> keys;
    platform::KeysForText(c.utf8, keys);
    // This has to be an ASSERT: the loop below uses the index of each key in the expected codes,
    // and an extra key would read past their end.
    ASSERT_EQ(keys.size(), c.codes.size()) << c.utf8;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].character, c.codes[i]) << c.utf8;
      // Typed characters carry no scan code, the same form as enter or esc above.
      EXPECT_EQ(keys[i].scan, 0) << c.utf8;
    }
  }
}

}  // namespace
