#pragma once
// Base64, the one codec of bytes as text: the standard alphabet for the rule maps of the
// pattern files, the URL-safe one for the link codes of life forms. Neither pads with '='.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Base64Alphabet {
  kStandard,  // A-Z a-z 0-9 + /
  kUrl,       // A-Z a-z 0-9 - _
};

// The bytes as base64 digits, six bits a digit; the last digit's spare bits are 0.
std::string Base64(const std::vector<uint8_t>& bytes, Base64Alphabet alphabet);

// The bytes of base64 digits (the whole bytes they hold), or nothing when a character is
// not a digit of the alphabet.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text, Base64Alphabet alphabet);

}  // namespace platform
