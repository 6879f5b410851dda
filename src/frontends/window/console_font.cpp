/*
 * Loads bitmap fonts from disk and turns them into one table of 256 glyphs indexed by character
 * code. LoadTextModeFont looks for font files by name, reads them with ReadPsfFont or ReadHexFont
 * into maps from Unicode code point to glyph, and hands them in order of preference to
 * MakeCodeFont. That function draws the block and shade codes itself and finds the rest through
 * the code page 437 table. Failures come out as std::runtime_error, so the caller gets a full set
 * of glyphs or an exception.
 */
#include "frontends/window/console_font.h"

#include <zlib.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "machine/cp437.h"
#include "system/utf8.h"

namespace platform {

namespace {

// The whole file, uncompressed when it is gzip (zlib reads plain files as they are).
std::vector<uint8_t> ReadMaybeCompressed(const std::filesystem::path& path) {
  gzFile file = ::gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open the font " + path.string());
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  while (true) {
    int count = ::gzread(file, buffer, sizeof buffer);
    // The handle is a plain pointer, so it has to be closed by hand before the throw.
    if (count < 0) {
      ::gzclose(file);
      throw std::runtime_error("cannot read the font " + path.string());
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  ::gzclose(file);
  return bytes;
}

// Little-endian: the bytes 72 B5 4A 86 give 0x864AB572. The top byte is made unsigned first
// because a shift by 24 reaches the sign bit of an int. The caller checks that four bytes are
// there.
uint32_t Little32(const std::vector<uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

[[noreturn]] void BadFont(const std::filesystem::path& path, const std::string& why) {
  throw std::runtime_error("the font " + path.string() + " " + why);
}

// Rows below `height` stay zero. The height must not exceed kMaxGlyphHeight and the bytes must
// exist; ReadPsfFont checks both before its first call.
Glyph GlyphAt(const std::vector<uint8_t>& bytes, std::size_t at, int height) {
  Glyph glyph;
  std::memcpy(glyph.rows.data(), bytes.data() + at, static_cast<std::size_t>(height));
  return glyph;
}

}  // namespace

BitmapFont ReadPsfFont(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = ReadMaybeCompressed(path);
  BitmapFont font;
  font.source = path.string();
  std::size_t glyph_count = 0, glyph_bytes = 0, first = 0;
  bool has_table = false, utf8_table = false;
  // PSF1 has a four-byte header and one byte a row, so the height is also the glyph's size in
  // bytes and the width keeps its default of 8.
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    glyph_count = (bytes[2] & 0x01) ? 512 : 256;
    has_table = (bytes[2] & 0x06) != 0;
    font.height = bytes[3];
    glyph_bytes = bytes[3];
    first = 4;
  } else if (bytes.size() >= 32 && Little32(bytes, 0) == 0x864AB572u) {
    // PSF2 states its own header length, so the glyphs are found even behind a header longer than
    // 32 bytes.
    first = Little32(bytes, 8);
    has_table = (Little32(bytes, 12) & 1) != 0;
    utf8_table = true;
    glyph_count = Little32(bytes, 16);
    glyph_bytes = Little32(bytes, 20);
    // A value too large for an int turns negative here and fails the range check below.
    font.height = static_cast<int>(Little32(bytes, 24));
    font.width = static_cast<int>(Little32(bytes, 28));
  } else {
    BadFont(path, "is not a PSF console font");
  }
  if (font.width < 1 || font.width > 8 || font.height < 1 || font.height > kMaxGlyphHeight ||
      glyph_bytes != static_cast<std::size_t>(font.height) || glyph_count > 65536)
    BadFont(path, "has glyphs of a size this program does not draw");
  // A four-byte header and 512 glyphs of 16 bytes put the table at 4 + 512 * 16 = 8196. Once that
  // offset is known to lie within the file, every glyph does too.
  std::size_t table = first + glyph_count * glyph_bytes;
  if (table > bytes.size()) BadFont(path, "is cut short");
  if (!has_table) BadFont(path, "has no Unicode table");
  // The table: for each glyph its code points, then a terminator; sequences
  // of combining characters follow a separator and are passed over.
  std::size_t at = table;
  // The table carries no glyph numbers: the nth entry belongs to the nth glyph. If it ends early,
  // the remaining glyphs get no code point and that is no error.
  for (std::size_t glyph = 0; glyph < glyph_count && at < bytes.size(); ++glyph) {
    bool in_sequence = false;
    while (at < bytes.size()) {
      char32_t code_point = 0;
      if (utf8_table) {
        // 0xFF and 0xFE never occur in UTF-8, so they can be tested before decoding.
        if (bytes[at] == 0xFF) {
          ++at;
          break;
        }
        if (bytes[at] == 0xFE) {
          in_sequence = true;
          ++at;
          continue;
        }
        const uint8_t* next = bytes.data() + at;
        code_point = NextUtf8(next, bytes.data() + bytes.size());
        at = static_cast<std::size_t>(next - bytes.data());
      } else {
        // A lone last byte cannot form a 16-bit unit; moving to the end stops the outer loop as
        // well.
        if (at + 1 >= bytes.size()) {
          at = bytes.size();
          break;
        }
        code_point = bytes[at] | (bytes[at + 1] << 8);
        at += 2;
        if (code_point == 0xFFFF) break;
        if (code_point == 0xFFFE) {
          in_sequence = true;
          continue;
        }
      }
      // The first glyph to claim a code point keeps it.
      if (!in_sequence && !font.glyphs.contains(code_point))
        font.glyphs[code_point] = GlyphAt(bytes, first + glyph * glyph_bytes, font.height);
    }
  }
  return font;
}

BitmapFont ReadHexFont(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open the font " + path.string());
  BitmapFont font;
  font.source = path.string();
  std::string line;
  while (std::getline(in, line)) {
    std::size_t colon = line.find(':');
    // Only the 8-column glyphs: 16 rows of two hex digits.
    if (colon == std::string::npos || line.size() - colon - 1 < 32) continue;
    std::string digits = line.substr(colon + 1, 32);
    // A further hex digit means a wider glyph, such as the 64 digits of a 16-column one. A
    // trailing carriage return is let through.
    if (line.size() - colon - 1 > 32 && std::isxdigit(static_cast<unsigned char>(line[colon + 33])))
      continue;
    try {
      auto code_point = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
      Glyph glyph;
      // Row 1 of "0018..." takes digits 2 and 3, "18", and becomes 0x18.
      for (int row = 0; row < 16; ++row)
        glyph.rows[row] = static_cast<uint8_t>(std::stoul(digits.substr(2 * row, 2), nullptr, 16));
      // Reached only when all the numbers parsed, so a bad line leaves no half-filled glyph. A
      // later line for the same code point replaces the earlier one.
      font.glyphs[code_point] = glyph;
    } catch (const std::exception&) {
      // A line that is no glyph.
    }
  }
  if (font.glyphs.empty()) BadFont(path, "has no glyphs of 8 x 16");
  return font;
}

std::optional<Glyph> DrawnGlyph(uint8_t code, int height) {
  Glyph glyph;
  int half = height / 2;
  for (int row = 0; row < height; ++row) {
    uint8_t& bits = glyph.rows[row];
    bool even = row % 2 == 0;
    switch (code) {
      case 176:
        // 0x22 and 0x88 each light two dots of eight, two columns apart from row to row.
        bits = even ? 0x22 : 0x88;
        break;  // light shade: a quarter of the dots
      case 177:
        bits = even ? 0x55 : 0xAA;
        break;  // medium shade: half
      case 178:
        bits = even ? 0xDD : 0x77;
        break;  // dark shade: three quarters
      case 219:
        bits = 0xFF;
        break;
      case 220:
        // Codes 220 and 223 split at the same row, so they complement each other at odd heights
        // too: of 15 rows the upper half gets 7 and the lower 8.
        bits = row >= half ? 0xFF : 0x00;
        break;
      case 221:
        bits = 0xF0;
        break;
      case 222:
        bits = 0x0F;
        break;
      case 223:
        bits = row < half ? 0xFF : 0x00;
        break;
      default:
        return std::nullopt;
    }
  }
  return glyph;
}

CodeFont MakeCodeFont(const std::vector<BitmapFont>& fonts, std::vector<int>& missing) {
  CodeFont result;
  missing.clear();
  // Without a font there is no cell size to draw for, so even the block codes count as missing.
  if (fonts.empty()) {
    for (int code = 0; code < 256; ++code) missing.push_back(code);
    return result;
  }
  result.width = fonts.front().width;
  result.height = fonts.front().height;
  for (int code = 0; code < 256; ++code) {
    auto byte = static_cast<uint8_t>(code);
    // Drawn glyphs go before those of the fonts.
    if (std::optional<Glyph> drawn = DrawnGlyph(byte, result.height)) {
      result.glyphs[code] = *drawn;
      result.origin[code] = "drawn";
      continue;
    }
    char32_t code_point = kCp437[code];
    bool found = false;
    for (const BitmapFont& font : fonts) {
      if (font.width != result.width || font.height != result.height) continue;
      auto glyph = font.glyphs.find(code_point);
      if (glyph == font.glyphs.end()) continue;
      result.glyphs[code] = glyph->second;
      result.origin[code] = font.source;
      found = true;
      break;
    }
    // A missing code keeps a blank glyph and an empty origin.
    if (!found) missing.push_back(code);
  }
  return result;
}

CodeFont LoadTextModeFont(const std::vector<std::filesystem::path>& roots) {
  std::vector<std::filesystem::path> dirs = roots;
  if (dirs.empty()) dirs = {"/usr/share/consolefonts", "/usr/share/unifont"};
  // The VGA-style 8 x 16 console fonts first, then a font of many glyphs for
  // the few they lack.
  static const char* const kConsoleFonts[] = {"Uni2-VGA16.psf.gz", "Lat15-VGA16.psf.gz",
                                              "Uni1-VGA16.psf.gz"};
  static const char* const kSecondFonts[] = {"unifont.hex", "Unifont-APL8x16.psf.gz"};
  std::vector<BitmapFont> fonts;
  auto load_first = [&](const auto& names) {
    // Names are the outer loop, so a preferred font in a later directory beats a lesser one in the
    // first. A file that exists but cannot be read throws instead of giving way to the next name.
    for (const char* name : names) {
      for (const auto& dir : dirs) {
        std::filesystem::path path = dir / name;
        if (!std::filesystem::exists(path)) continue;
        fonts.push_back(path.extension() == ".hex" ? ReadHexFont(path) : ReadPsfFont(path));
        return true;
      }
    }
    return false;
  };
  if (!load_first(kConsoleFonts))
    throw std::runtime_error(
        "no console font found in /usr/share/consolefonts: install the Debian package "
        "console-setup-linux");
  // The result is ignored because the second font is optional: its absence matters only if codes
  // are still missing below.
  load_first(kSecondFonts);
  std::vector<int> missing;
  CodeFont font = MakeCodeFont(fonts, missing);
  if (!missing.empty())
    throw std::runtime_error("the console font lacks " + std::to_string(missing.size()) +
                             " of the 256 glyphs: install the Debian package unifont");
  return font;
}

}  // namespace platform
