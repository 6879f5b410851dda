/*
 * Turns a font into one flat run of bytes and back, the reader checking the size bytes and the
 * total length before it copies any row.
 */
#include "frontends/web/packed_font.h"

#include <stdexcept>

namespace platform {

CodeFont ReadPackedFont(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 2) throw std::runtime_error("the page's font is missing");
  CodeFont font;
  font.width = bytes[0];
  font.height = bytes[1];
  // A row is one byte, hence the width of 8; a height of 16 needs exactly 2 + 256 * 16 = 4098
  // bytes.
  if (font.width != 8 || font.height < 8 || font.height > kMaxGlyphHeight ||
      bytes.size() != 2 + 256 * static_cast<std::size_t>(font.height))
    throw std::runtime_error("the page's font is damaged");
  for (int code = 0; code < 256; ++code) {
    for (int row = 0; row < font.height; ++row)
      font.glyphs[code].rows[row] = bytes[2 + code * font.height + row];
    font.origin[code] = "packed";
  }
  return font;
}

std::vector<uint8_t> PackFont(const CodeFont& font) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(font.width), static_cast<uint8_t>(font.height)};
  for (const Glyph& glyph : font.glyphs)
    bytes.insert(bytes.end(), glyph.rows.begin(), glyph.rows.begin() + font.height);
  return bytes;
}

}  // namespace platform
