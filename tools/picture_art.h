#pragma once
// The readable sources of the picture screens (art/*.txt) and the picture files made from
// them. Shared by tools/make_pictures.cpp and the test that checks the committed files.
// art/README.md describes the source format.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/terminal_look.h"
#include "machine/cp437.h"
#include "machine/machine.h"
#include "machine/text_mode.h"

namespace picture_art {

using platform::kColumns;
using platform::kRows;
inline constexpr int kPageBytes = platform::kPageSize;
inline constexpr int kScreenBytes = 2 * kRows * kColumns;  // 2000; the rest of a page is not shown
inline constexpr uint16_t kTextSegment = 0xB800;
inline constexpr uint8_t kPictureMarker = 0xFD;

// One screen in the text memory's layout: character, attribute, for each cell row by row.
using Screen = std::array<uint8_t, kScreenBytes>;

inline std::size_t CellIndex(int row, int column) {
  return static_cast<std::size_t>(2 * (kColumns * (row - 1) + (column - 1)));
}

// The character code of a glyph written in a source; -1 when there is none. The no-break
// space (255) is refused so that every blank in a source is the plain blank 32.
inline int CodeOfGlyph(char32_t glyph) {
  std::optional<uint8_t> code = platform::Cp437FromUnicode(glyph);
  return code && *code != 255 ? *code : -1;
}

// The colour names used in the sources, by colour number.
inline constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",  "cyan",        "red",         "magenta",
    "brown",     "white",         "grey",   "light-blue",  "light-green", "light-cyan",
    "light-red", "light-magenta", "yellow", "bright-white"};

using platform::Utf8;

class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

inline int ColourNumber(std::string_view name) {
  for (std::size_t i = 0; i < kColourNames.size(); ++i)
    if (kColourNames[i] == name) return static_cast<int>(i);
  return -1;
}

// "colour X FOREGROUND on BACKGROUND [blinking]" gives the attribute byte of code X.
inline uint8_t ParseLegend(const std::string& line, char& code, const std::string& where) {
  std::istringstream words(line);
  std::string keyword, code_word, foreground, on, background, blinking, extra;
  words >> keyword >> code_word >> foreground >> on >> background >> blinking >> extra;
  if (code_word.size() != 1 || code_word[0] == '|' || on != "on" || !extra.empty() ||
      (!blinking.empty() && blinking != "blinking"))
    throw ArtError(where + ": expected \"colour X FOREGROUND on BACKGROUND [blinking]\"");
  int fg = ColourNumber(foreground);
  if (fg < 0) throw ArtError(where + ": no colour named \"" + foreground + "\"");
  int bg = ColourNumber(background);
  if (bg < 0 || bg > 7)
    throw ArtError(where + ": \"" + background + "\" cannot be a background (black to white only)");
  code = code_word[0];
  return platform::PackAttribute(fg + (blinking.empty() ? 0 : 16), bg);
}

}  // namespace detail

// Reads one screen source. `name` names it in error messages ("NAME:LINE: what is wrong").
inline Screen ParseScreen(std::string_view source, const std::string& name) {
  std::map<char, uint8_t> legend;
  std::vector<std::pair<std::u32string, std::string>> rows;  // glyphs, colour codes
  std::vector<int> row_lines;
  std::istringstream lines{std::string(source)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = name + ":" + std::to_string(number);
    if (line.empty() || line[0] == '#' || line.find_first_not_of(' ') == std::string::npos)
      continue;
    if (line.rfind("colour ", 0) == 0) {
      char code = 0;
      uint8_t attribute = detail::ParseLegend(line, code, where);
      if (!legend.emplace(code, attribute).second)
        throw ArtError(where + ": colour code '" + std::string(1, code) + "' defined twice");
      continue;
    }
    if (line[0] != '|') throw ArtError(where + ": neither a row, a colour nor a comment");
    const std::optional<std::u32string> decoded = platform::DecodeUtf8(line);
    if (!decoded) throw ArtError(where + ": not UTF-8");
    const std::u32string& text = *decoded;
    // |40 glyphs|  |40 colour codes|  anything after (a row number) is a comment
    if (text.size() < 2 + kColumns || text[1 + kColumns] != U'|')
      throw ArtError(where + ": the characters of a row are 40 glyphs between two '|'");
    std::size_t open = text.find_first_not_of(U' ', 2 + kColumns);
    std::size_t close = open == std::u32string::npos ? open : text.find(U'|', open + 1);
    if (open == std::u32string::npos || text[open] != U'|' || close == std::u32string::npos ||
        close - open - 1 != static_cast<std::size_t>(kColumns))
      throw ArtError(where + ": the colours of a row are 40 codes between two '|'");
    std::string codes;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (text[i] >= 0x80) throw ArtError(where + ": colour codes are ASCII characters");
      codes += static_cast<char>(text[i]);
    }
    rows.emplace_back(text.substr(1, kColumns), codes);
    row_lines.push_back(number);
  }
  if (rows.size() != static_cast<std::size_t>(kRows))
    throw ArtError(name + ": " + std::to_string(rows.size()) + " rows, not 25");

  Screen screen{};
  for (int r = 0; r < kRows; ++r) {
    const auto& [glyphs, codes] = rows[static_cast<std::size_t>(r)];
    const std::string where = name + ":" + std::to_string(row_lines[static_cast<std::size_t>(r)]);
    for (int c = 0; c < kColumns; ++c) {
      int code = CodeOfGlyph(glyphs[static_cast<std::size_t>(c)]);
      if (code < 0)
        throw ArtError(where + ": column " + std::to_string(c + 1) + ": '" +
                       Utf8(glyphs[static_cast<std::size_t>(c)]) + "' is not in the character set");
      auto found = legend.find(codes[static_cast<std::size_t>(c)]);
      if (found == legend.end())
        throw ArtError(where + ": column " + std::to_string(c + 1) + ": colour code '" +
                       codes[static_cast<std::size_t>(c)] + "' is not defined");
      std::size_t at = CellIndex(r + 1, c + 1);
      screen[at] = static_cast<uint8_t>(code);
      screen[at + 1] = found->second;
    }
  }
  return screen;
}

inline Screen LoadScreen(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScreen(text.str(), file.string());
}

// A picture file: marker, segment, offset and length (little-endian), then the data.
inline std::vector<uint8_t> PictureFile(uint16_t segment, uint16_t offset,
                                        const std::vector<uint8_t>& data) {
  auto length = static_cast<uint16_t>(data.size());
  std::vector<uint8_t> bytes = {kPictureMarker,
                                static_cast<uint8_t>(segment & 0xFF),
                                static_cast<uint8_t>(segment >> 8),
                                static_cast<uint8_t>(offset & 0xFF),
                                static_cast<uint8_t>(offset >> 8),
                                static_cast<uint8_t>(length & 0xFF),
                                static_cast<uint8_t>(length >> 8)};
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// The source of each page, page 0 (the title) first.
inline constexpr std::array<std::string_view, 8> kArtFiles = {
    "page0-title.txt", "page1-neighbours.txt", "page2-colour-chain.txt", "page3-habitat.txt",
    "page4-rule.txt",  "page5-seed.txt",       "page6-own-colours.txt",  "page7-zoo.txt"};

inline constexpr std::string_view kPagesFile = "KZ-PAGES.PIC";
inline constexpr std::string_view kTitleFile = "KZ-TITLE.PIC";

inline std::array<Screen, 8> LoadScreens(const std::filesystem::path& art_dir) {
  std::array<Screen, 8> screens{};
  for (std::size_t page = 0; page < kArtFiles.size(); ++page)
    screens[page] = LoadScreen(art_dir / kArtFiles[page]);
  return screens;
}

// The two picture files, by file name: pages 1 to 7 whole (their unshown tails zero) into
// text memory bytes 2048-16383, and the title's 2000 shown bytes into page 0.
inline std::map<std::string, std::vector<uint8_t>> MakePictureFiles(
    const std::array<Screen, 8>& screens) {
  std::vector<uint8_t> pages(7 * kPageBytes, 0);
  for (int page = 1; page <= 7; ++page)
    std::copy(screens[static_cast<std::size_t>(page)].begin(),
              screens[static_cast<std::size_t>(page)].end(),
              pages.begin() + (page - 1) * kPageBytes);
  std::vector<uint8_t> title(screens[0].begin(), screens[0].end());
  return {{std::string(kPagesFile), PictureFile(kTextSegment, kPageBytes, pages)},
          {std::string(kTitleFile), PictureFile(kTextSegment, 0, title)}};
}

// The screen in a 256-colour terminal, each cell two columns wide, as the program shows it.
inline std::string AnsiPreview(const Screen& screen) {
  auto colour = [](int pc_colour) {
    return std::to_string(platform::NearestPalette256(platform::kPcPalette[pc_colour]));
  };
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      std::size_t at = CellIndex(r, c);
      uint8_t code = screen[at];
      uint8_t attribute = screen[at + 1];
      out += "\x1b[" + std::string(attribute & 0x80 ? "5;" : "25;") + "38;5;" +
             colour(attribute & 0x0F) + ";48;5;" + colour((attribute >> 4) & 0x07) + "m";
      platform::WideGlyphs glyphs = platform::WideGlyphsFor(code);
      out += Utf8(glyphs.left) + Utf8(glyphs.right);
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace picture_art
