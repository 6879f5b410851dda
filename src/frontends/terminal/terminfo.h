#pragma once
// The terminal's terminfo strings, ready to send: parameters filled in and
// padding applied. The entry is the one curses loaded for the current screen.
#include <string>

namespace platform::terminfo {

// The capability's raw string, or empty when the entry has none.
std::string Raw(const char* name);
bool Flag(const char* name);
// The capability as sent, with up to two parameters; empty when the entry has none.
std::string Sent(const char* name);
std::string Sent(const char* name, int first);
std::string Sent(const char* name, int first, int second);
// A raw capability string (from Raw) as sent with its parameters; empty for an
// empty one.
std::string Filled(const std::string& form, int first, int second = 0);

}  // namespace platform::terminfo
