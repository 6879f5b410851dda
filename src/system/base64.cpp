/*
 * Converts bytes to base64 digits and back by passing them through a 32-bit accumulator, where
 * `held` counts the low bits not yet given out. Bits already used stay above those and are masked
 * or cast away.
 */
#include "system/base64.h"

namespace platform {

namespace {

const char* DigitsOf(Base64Alphabet alphabet) {
  return alphabet == Base64Alphabet::kUrl
             ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

}  // namespace

std::string Base64(const std::vector<uint8_t>& bytes, Base64Alphabet alphabet) {
  const char* digits = DigitsOf(alphabet);
  std::string text;
  uint32_t bits = 0;
  int held = 0;
  for (uint8_t byte : bytes) {
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += digits[(bits >> held) & 63];
    }
  }
  // One byte 255 first gives digit 63 and leaves two bits; shifted left by four they make digit
  // 48, so the standard text is "/w".
  if (held > 0) text += digits[(bits << (6 - held)) & 63];
  return text;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view text, Base64Alphabet alphabet) {
  const std::string_view digits = DigitsOf(alphabet);
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  int held = 0;
  for (char c : text) {
    const std::size_t digit = digits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(digit);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> held));
    }
  }
  // Fewer than eight bits left over are dropped unchecked, so a single digit decodes to no bytes.
  return bytes;
}

}  // namespace platform
