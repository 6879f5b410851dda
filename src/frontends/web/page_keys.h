#pragma once
// The PC keyboard's codes for the page's keydown events, the same codes as the
// terminal and the window give.
#include <optional>
#include <string>
#include <vector>

#include "machine/front_end.h"
#include "machine/keys.h"

namespace platform {

// The key of a keydown event: `key` is the event's key name ("ArrowUp", "Enter",
// "a", "é"), with its Ctrl and Alt state. Nothing for a key the PC has not.
std::optional<Key> KeyForPageKey(const std::string& key, bool control, bool alt);

// The names of the keys that type no character but have a PC code ("ArrowUp", "F1"):
// the page passes these on, and every key that types one character.
std::vector<std::string> PageKeyNames();

// A key as a button of the page: the keydown name that gives it back through
// KeyForPageKey (with Ctrl where `control`), the label as on the PC's keycap,
// and a name for a screen reader.
struct PageButton {
  std::string key;
  bool control = false;
  std::string label;
  std::string name;
};
PageButton ButtonOf(Key key);

// The expectation as the page reads it, in JSON:
// {"kind":"keys"|"any"|"text"|"nothing","line":"words"|"number"|"file",
//  "longest":N,"cells":bool,"keys":[{"key":..,"ctrl":..,"label":..,"name":..}]}.
std::string ExpectationJson(const InputExpectation& expectation);

}  // namespace platform
