#pragma once
// Text from files and failures made safe to show in a report on the terminal.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace platform {

// The bytes as printable text: bytes below 32, 127 and bytes that are not part of
// valid UTF-8 become escapes such as \x1b, and text longer
// than max_chars is cut, with "..." to show it.
std::string EscapedText(std::string_view bytes, std::size_t max_chars = 24);
// The most of a path a report shows, and of a whole report line.
inline constexpr std::size_t kLongestPath = 200;
inline constexpr std::size_t kLongestReport = 400;

// The line an error report shows for a failure: the error's own text for the
// program's errors, made printable; plain words, never an internal type name, for
// anything else.
std::string ReportOf(const std::exception& error);

}  // namespace platform
