#pragma once
// Names and keys compared in capitals: a disk may not tell capitals from small letters,
// and a pattern file's keys and rules are read in either.
#include <cctype>
#include <string>

namespace platform {

inline std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace platform
