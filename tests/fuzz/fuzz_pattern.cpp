// An RLE pattern file, as the editor's import reads it: the pattern, its seed and values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/pattern_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  editor::Pattern pattern;
  if (editor::ParsePattern(std::string(data, data + size), pattern)) return 0;
  std::array<int16_t, 16> rows{};
  editor::PlaceSeed(pattern, rows);
  editor::ReadPatternValues(pattern);
  editor::NormalRule(pattern.rule);
  return 0;
}
