#pragma once
// The font of the text mode: one bitmap glyph for each of the 256 codes, taken
// from the console fonts a Debian system installs, by way of code page 437.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kMaxGlyphHeight = 32;

// Glyphs of up to 8 columns: one byte a row, the leftmost column in bit 7.
struct Glyph {
  std::array<uint8_t, kMaxGlyphHeight> rows{};
};

// A bitmap font as a file gives it: its glyphs by Unicode code point.
struct BitmapFont {
  int width = 8;
  int height = 16;
  std::map<char32_t, Glyph> glyphs;
  std::string source;  // the file it came from
};

// Reads a PSF1 or PSF2 console font, plain or gzip-compressed, with its Unicode
// table. Fonts wider than 8 columns are refused. Throws std::runtime_error.
BitmapFont ReadPsfFont(const std::filesystem::path& path);
// Reads the 8-column glyphs of a .hex font (code point, colon, 32 hex digits)
// whose height is 16. Throws std::runtime_error.
BitmapFont ReadHexFont(const std::filesystem::path& path);

// The glyph of every code, all of one size.
struct CodeFont {
  int width = 8;
  int height = 16;
  std::array<Glyph, 256> glyphs{};
  // Where each code's glyph came from: a font's file, or "drawn".
  std::array<std::string, 256> origin;
};

// The glyphs of the block and shade codes (176-178, 219-223), drawn to fill
// the cell exactly; nullopt for other codes.
std::optional<Glyph> DrawnGlyph(uint8_t code, int height);

// Builds the 256 glyphs from the fonts in order of preference: the first that
// has the code point of a code gives it; the block and shade codes are drawn.
// Fonts of another size than the first are passed over. The codes none of them
// has are listed in `missing`.
CodeFont MakeCodeFont(const std::vector<BitmapFont>& fonts, std::vector<int>& missing);

// The font of the text mode from the packaged console fonts under these
// directories (the system's own when empty). Throws std::runtime_error naming
// the package to install when they are missing or lack a glyph.
CodeFont LoadTextModeFont(const std::vector<std::filesystem::path>& roots = {});

}  // namespace platform
