/*
 * Translates SDL keyboard input into the program's key codes along two paths. KeyPressFor handles
 * presses by key symbol and modifiers, testing window commands first, then fixed keys, function
 * keys, the keypad and control letters. A press it reports as nothing is left to text input, which
 * KeysForText turns into queued character keys.
 */
#include "frontends/window/sdl_keys.h"

#include <optional>

#include "machine/cp437.h"
#include "system/utf8.h"

namespace platform {

namespace {

struct Mapping {
  SDL_Keycode sym;
  Key key;
};

// Keys that mean the same whatever the modifiers.
constexpr Mapping kPlainKeys[] = {
    {SDLK_UP, {0, scan::kUp}},
    {SDLK_DOWN, {0, scan::kDown}},
    {SDLK_LEFT, {0, scan::kLeft}},
    {SDLK_RIGHT, {0, scan::kRight}},
    {SDLK_INSERT, {0, scan::kInsert}},
    {SDLK_DELETE, {0, scan::kDelete}},
    {SDLK_HOME, {0, scan::kHome}},
    {SDLK_END, {0, scan::kEnd}},
    {SDLK_PAGEUP, {0, scan::kPageUp}},
    {SDLK_PAGEDOWN, {0, scan::kPageDown}},
    {SDLK_ESCAPE, {kEsc, 0}},
    {SDLK_BACKSPACE, {kBackspace, 0}},
    {SDLK_TAB, {9, 0}},
    {SDLK_RETURN, {kEnter, 0}},
    {SDLK_KP_ENTER, {kEnter, 0}},
};

// The keypad without Num Lock: its cursor and editing keys.
constexpr Mapping kKeypadKeys[] = {
    {SDLK_KP_8, {0, scan::kUp}},     {SDLK_KP_2, {0, scan::kDown}},
    {SDLK_KP_4, {0, scan::kLeft}},   {SDLK_KP_6, {0, scan::kRight}},
    {SDLK_KP_0, {0, scan::kInsert}}, {SDLK_KP_PERIOD, {0, scan::kDelete}},
    {SDLK_KP_7, {0, scan::kHome}},   {SDLK_KP_1, {0, scan::kEnd}},
    {SDLK_KP_9, {0, scan::kPageUp}}, {SDLK_KP_3, {0, scan::kPageDown}},
};

// Returns the first match; nullopt lets KeyPressFor go on to its next test.
template <std::size_t N>
std::optional<Key> Find(const Mapping (&mappings)[N], SDL_Keycode sym) {
  for (const Mapping& mapping : mappings) {
    if (mapping.sym == sym) return mapping.key;
  }
  return std::nullopt;
}

KeyPress Pressed(Key key) {
  return {KeyPress::Kind::kKey, key};
}

}  // namespace

KeyPress KeyPressFor(const SDL_Keysym& keysym) {
  SDL_Keycode sym = keysym.sym;
  bool alt = (keysym.mod & KMOD_ALT) != 0;
  bool control = (keysym.mod & KMOD_CTRL) != 0;
  // Has to come before the plain keys, or Alt+Enter would be taken as Enter.
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))
    return {KeyPress::Kind::kToggleFullScreen, {}};
  if (sym == SDLK_F12) return {KeyPress::Kind::kToggleFit, {}};
  if (std::optional<Key> key = Find(kPlainKeys, sym)) return Pressed(*key);
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return Pressed(ExtendedKey(static_cast<uint8_t>(scan::kF1 + (sym - SDLK_F1))));
  // With Num Lock on, the keypad falls through to nothing here and its digits come as text.
  if ((keysym.mod & KMOD_NUM) == 0) {
    if (std::optional<Key> key = Find(kKeypadKeys, sym)) return Pressed(*key);
  }
  if (control && !alt && sym >= SDLK_a && sym <= SDLK_z) {
    // Ctrl and a letter types the control code, as raw terminal input does;
    // Ctrl-C ends the program.
    if (sym == SDLK_c) return {KeyPress::Kind::kInterrupt, {}};
    // Ctrl-A gives 1 and Ctrl-Z gives 26.
    return Pressed(CharKey(static_cast<uint8_t>(sym - SDLK_a + 1)));
  }
  return {};
}

void KeysForText(const char* utf8, std::deque<Key>& queue) {
  const auto* at = reinterpret_cast<const uint8_t*>(utf8);
  const uint8_t* end = at + SDL_strlen(utf8);
  while (at < end) {
    // The loop ends because NextUtf8 moves `at` past what it has decoded.
    char32_t code_point = NextUtf8(at, end);
    // Printable ASCII keeps its value. Other characters pass only with a code from 128 up, such as
    // é (U+00E9), which is 130; control characters are dropped.
    if (code_point >= 32 && code_point < 127) {
      queue.push_back(CharKey(static_cast<uint8_t>(code_point)));
    } else if (std::optional<uint8_t> code = Cp437FromUnicode(code_point); code && *code >= 128) {
      queue.push_back(CharKey(*code));
    }
  }
}

}  // namespace platform
