#pragma once
// How a PC text cell looks on a Unicode colour terminal: the PC's colours in the
// terminal's terms, and the glyphs that draw a cell in one or two columns. Kept
// free of curses so that it can be tested on its own.
#include <array>
#include <cstdint>

#include "machine/palette.h"

namespace platform {

// What colours a terminal offers, from the colour count of its terminfo entry.
enum class ColourDepth { kNone, kEight, kSixteen, kPalette256, kDirect };
ColourDepth DepthForColourCount(int colours);

// A colour as the terminal takes it: a palette index, or an RGB value 0xRRGGBB
// for kDirect. `bold` brightens a foreground where only eight colours exist.
struct TerminalColour {
  int number = 0;
  bool bold = false;
  constexpr bool operator==(const TerminalColour&) const = default;
};

// The nearest colour of the 256-colour palette among its colour cube and grey
// ramp (16..255); the first sixteen are left out, as users often change them.
int NearestPalette256(Rgb colour);
TerminalColour ToTerminalColour(Rgb colour, ColourDepth depth, bool foreground);
// ToTerminalColour of the colour a PC colour shows, from a table made as the
// program is built.
TerminalColour PcTerminalColour(int pc_colour, bool colour_signal, ColourDepth depth,
                                bool foreground);

// True for the codes that show nothing: 0, the blank and the no-break space.
constexpr bool IsBlankCode(uint8_t code) {
  return code == 0 || code == 32 || code == 255;
}

// The glyph of a cell drawn in one terminal column.
char32_t NarrowGlyph(uint8_t code);

// The two terminal columns of a cell drawn two columns wide, as a 40-column
// screen looks: the glyph, then a blank; but block, shade and inverse glyphs
// (a lit cell with a dark mark) fill both, and a line that reaches the cell's
// right edge runs on through the second column, so that blocks stay solid and
// lines unbroken.
struct WideGlyphs {
  char32_t left;
  char32_t right;
};
WideGlyphs WideGlyphsFor(uint8_t code);

// A plain ASCII stand-in for a glyph the terminal cannot draw in one column.
char PlainGlyph(char32_t glyph);

}  // namespace platform
