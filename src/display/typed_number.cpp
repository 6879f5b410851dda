#include <algorithm>
#include <optional>
#include <string>

#include "display/prompts.h"

namespace display {

std::optional<int16_t> TypedNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Anything beyond 32768 is out of range, so the magnitude stops growing there.
  constexpr long kBeyond = 32769;
  long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min(kBeyond, magnitude * 10 + (text[i] - '0'));
  // Only the first decimal decides the rounding: half or more goes away from zero.
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '5' && text[i + 1] <= '9')
    magnitude = std::min(kBeyond, magnitude + 1);
  long value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

}  // namespace display
