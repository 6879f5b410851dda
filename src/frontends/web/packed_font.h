#pragma once
// The text mode's font as the page carries it, made at build time from the
// console fonts of the build machine: its width and height, then 256 glyphs of
// `height` rows, one byte a row.
#include <cstdint>
#include <vector>

#include "frontends/window/console_font.h"

namespace platform {

std::vector<uint8_t> PackFont(const CodeFont& font);
// Throws std::runtime_error for bytes that are not a packed font.
CodeFont ReadPackedFont(const std::vector<uint8_t>& bytes);

}  // namespace platform
