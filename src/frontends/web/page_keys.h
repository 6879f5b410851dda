#pragma once
// The PC keyboard's codes for the page's keydown events, the same codes as the
// terminal and the window give.
#include <optional>
#include <string>

#include "machine/keys.h"

namespace platform {

// The key of a keydown event: `key` is the event's key name ("ArrowUp", "Enter",
// "a", "é"), with its Ctrl and Alt state. Nothing for a key the PC has not.
std::optional<Key> KeyForPageKey(const std::string& key, bool control, bool alt);

}  // namespace platform
