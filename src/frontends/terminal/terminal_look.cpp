#include "frontends/terminal/terminal_look.h"

#include <algorithm>

#include "machine/cp437.h"

namespace platform {

namespace {

// The sixteen ANSI colours as most terminals first set them up (the VGA values):
// the PC's eight with red and blue swapped in the numbering.
constexpr std::array<Rgb, 16> kAnsiColours = {{{0x00, 0x00, 0x00},
                                               {0xAA, 0x00, 0x00},
                                               {0x00, 0xAA, 0x00},
                                               {0xAA, 0x55, 0x00},
                                               {0x00, 0x00, 0xAA},
                                               {0xAA, 0x00, 0xAA},
                                               {0x00, 0xAA, 0xAA},
                                               {0xAA, 0xAA, 0xAA},
                                               {0x55, 0x55, 0x55},
                                               {0xFF, 0x55, 0x55},
                                               {0x55, 0xFF, 0x55},
                                               {0xFF, 0xFF, 0x55},
                                               {0x55, 0x55, 0xFF},
                                               {0xFF, 0x55, 0xFF},
                                               {0x55, 0xFF, 0xFF},
                                               {0xFF, 0xFF, 0xFF}}};

// The six levels of each primary in the 6 x 6 x 6 colour cube (indices 16..231).
constexpr std::array<int, 6> kCubeLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

constexpr int Distance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

constexpr Rgb Palette256(int index) {
  if (index >= 232) {
    auto level = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  int cube = index - 16;
  return {static_cast<uint8_t>(kCubeLevels[cube / 36]),
          static_cast<uint8_t>(kCubeLevels[(cube / 6) % 6]),
          static_cast<uint8_t>(kCubeLevels[cube % 6])};
}

constexpr int NearestOf(Rgb colour, int first, int count) {
  int best = first;
  int best_distance = Distance(colour, kAnsiColours[first]);
  for (int i = first + 1; i < first + count; ++i) {
    int distance = Distance(colour, kAnsiColours[i]);
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

constexpr int Palette256Nearest(Rgb colour) {
  int best = 16;
  int best_distance = Distance(colour, Palette256(16));
  for (int index = 17; index < 256; ++index) {
    int distance = Distance(colour, Palette256(index));
    if (distance < best_distance) best = index, best_distance = distance;
  }
  return best;
}

constexpr TerminalColour TerminalColourOf(Rgb colour, ColourDepth depth, bool foreground) {
  switch (depth) {
    case ColourDepth::kDirect: {
      int value = (colour.r << 16) | (colour.g << 8) | colour.b;
      // Direct-colour terminfo entries send numbers below 8 as palette
      // indices, so black goes as the nearest value that is a colour.
      return {value < 8 ? 0x010101 : value, false};
    }
    case ColourDepth::kPalette256:
      return {Palette256Nearest(colour), false};
    case ColourDepth::kSixteen:
      return {NearestOf(colour, 0, 16), false};
    case ColourDepth::kEight: {
      if (!foreground) return {NearestOf(colour, 0, 8), false};
      int ansi = NearestOf(colour, 0, 16);
      return {ansi & 7, ansi >= 8};
    }
    case ColourDepth::kNone:
      break;
  }
  return {0, false};
}

// The PC colours in every depth, worked out as the program is built: by
// depth, colour signal, foreground (0) or background (1), and colour.
using PcColourTable = std::array<std::array<std::array<std::array<TerminalColour, 16>, 2>, 2>, 5>;
constexpr PcColourTable kPcTerminalColours = [] {
  PcColourTable table{};
  for (int depth = 0; depth < 5; ++depth)
    for (int signal = 0; signal < 2; ++signal)
      for (int back = 0; back < 2; ++back)
        for (int pc = 0; pc < 16; ++pc)
          table[depth][signal][back][pc] = TerminalColourOf(
              ShownColour(pc, signal == 1), static_cast<ColourDepth>(depth), back == 0);
  return table;
}();

}  // namespace

ColourDepth DepthForColourCount(int colours) {
  if (colours >= 0x1000000) return ColourDepth::kDirect;
  if (colours >= 256) return ColourDepth::kPalette256;
  if (colours >= 16) return ColourDepth::kSixteen;
  if (colours >= 8) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

int NearestPalette256(Rgb colour) {
  return Palette256Nearest(colour);
}

TerminalColour ToTerminalColour(Rgb colour, ColourDepth depth, bool foreground) {
  return TerminalColourOf(colour, depth, foreground);
}

TerminalColour PcTerminalColour(int pc_colour, bool colour_signal, ColourDepth depth,
                                bool foreground) {
  return kPcTerminalColours[static_cast<int>(depth)][colour_signal ? 1 : 0][foreground ? 0 : 1]
                           [pc_colour & 0x0F];
}

char32_t NarrowGlyph(uint8_t code) {
  return IsBlankCode(code) ? U' ' : kCp437[code];
}

WideGlyphs WideGlyphsFor(uint8_t code) {
  // Line glyphs whose line leaves the cell on the right, by the kind of line.
  constexpr std::array<uint8_t, 13> kSingleArm = {192, 193, 194, 195, 196, 197, 199,
                                                  208, 210, 211, 214, 215, 218};
  constexpr std::array<uint8_t, 13> kDoubleArm = {198, 200, 201, 202, 203, 204, 205,
                                                  206, 207, 209, 212, 213, 216};
  auto in = [code](const auto& codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  char32_t glyph = NarrowGlyph(code);
  if ((code >= 176 && code <= 178) || code == kFullBlock || code == 220 || code == 223)
    return {glyph, glyph};  // shades and blocks fill both columns
  // The inverse glyphs are a lit cell with a dark mark: the second column is lit too.
  if (code == 8 || code == 10) return {glyph, kFullBlockGlyph};
  if (code == 221) return {kFullBlockGlyph, U' '};  // the left half is the left column
  if (code == 222) return {U' ', kFullBlockGlyph};
  if (in(kSingleArm)) return {glyph, U'\u2500'};
  if (in(kDoubleArm)) return {glyph, U'\u2550'};
  return {glyph, U' '};
}

char PlainGlyph(char32_t glyph) {
  struct StandIn {
    char32_t glyph;
    char plain;
  };
  static constexpr StandIn kStandIns[] = {
      {U'\u2500', '-'}, {U'\u2550', '='}, {U'\u2502', '|'}, {U'\u2551', '|'}, {U'\u2591', ':'},
      {U'\u2592', '%'}, {U'\u2190', '<'}, {U'\u25C4', '<'}, {U'\u2192', '>'}, {U'\u25BA', '>'},
      {U'\u2191', '^'}, {U'\u25B2', '^'}, {U'\u2193', 'v'}, {U'\u25BC', 'v'}, {U'\u2195', '|'},
      {U'\u21A8', '|'}, {U'\u2194', '-'}, {U'\u263A', 'o'}, {U'\u263B', 'o'}, {U'\u25CB', 'o'},
      {U'\u25D8', 'o'}, {U'\u25D9', 'o'}, {U'\u2022', '.'}, {U'\u2219', '.'}, {U'\u00B7', '.'},
      {U'\u25A0', '#'}, {U'\u25AC', '#'}};
  for (const StandIn& stand_in : kStandIns) {
    if (stand_in.glyph == glyph) return stand_in.plain;
  }
  if (glyph >= U'\u2500' && glyph <= U'\u257F') return '+';  // corners and junctions
  if (glyph >= U'\u2580' && glyph <= U'\u259F') return '#';  // blocks
  return '*';
}

}  // namespace platform
