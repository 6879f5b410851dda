// The code page 437 table and the terminal look built on it: colours and glyphs.
#include "machine/cp437.h"

#include <gtest/gtest.h>

#include <set>

#include "frontends/terminal/terminal_look.h"

namespace platform {
namespace {

// Codes 0x00 and 0x20 both give a plain blank, while 0xFF gives the no-break space U+00A0, so a
// cell that looks blank can come from three codes.
TEST(Cp437, GlyphsTheProgramDrawsWith) {
  struct Case {
    int code;
    char32_t glyph;
  };
  for (Case c :
       {Case{0x00, U' '}, Case{0x01, U'\u263A'}, Case{0x08, U'\u25D8'}, Case{0x10, U'\u25BA'},
        Case{0x1D, U'\u2194'}, Case{0x20, U' '}, Case{0x41, U'A'}, Case{0x7F, U'\u2302'},
        Case{0x80, U'\u00C7'}, Case{0x9E, U'\u20A7'}, Case{0xB0, U'\u2591'}, Case{0xC4, U'\u2500'},
        Case{0xCD, U'\u2550'}, Case{0xDB, U'\u2588'}, Case{0xDC, U'\u2584'}, Case{0xDF, U'\u2580'},
        Case{0xE1, U'\u00DF'}, Case{0xFE, U'\u25A0'}, Case{0xFF, U'\u00A0'}}) {
    EXPECT_EQ(kCp437[c.code], c.glyph) << "code " << c.code;
  }
}

// Code 0 is left out because it shares the blank with code 32. A lookup from a blank must
// therefore give 32, and codes 1 to 255 must each be found again from their own glyph.
TEST(Cp437, EveryCodeButZeroHasItsOwnGlyphAndIsFoundFromIt) {
  std::set<char32_t> glyphs;
  for (int code = 1; code < 256; ++code) {
    glyphs.insert(kCp437[code]);
    // The lookup returns an optional, and an empty one is unequal to any code, so a glyph that is
    // not found fails here without being dereferenced.
    EXPECT_EQ(Cp437FromUnicode(kCp437[code]), code) << "code " << code;
  }
  EXPECT_EQ(glyphs.size(), 255u);
  EXPECT_EQ(Cp437FromUnicode(U'\u20AC'), std::nullopt);  // the euro sign is not in it
}

TEST(TerminalLook, PcColoursOnEachKindOfTerminal) {
  struct Case {
    int pc_colour;
    int palette256;
    // PC and ANSI numbers have the red and blue bits swapped, with green and brightness in the
    // same place: PC 1 (blue) is ANSI 4, and PC 14 (binary 1110) is ANSI 11 (1011).
    int ansi16;
  };
  // Brown is #AA5500: 130 (#AF5F00) in the 256 palette, not the olive of 100;
  // greys come from the grey ramp.
  for (Case c : {Case{0, 16, 0}, Case{1, 19, 4}, Case{2, 34, 2}, Case{3, 37, 6}, Case{4, 124, 1},
                 Case{5, 127, 5}, Case{6, 130, 3}, Case{7, 248, 7}, Case{8, 240, 8},
                 Case{9, 63, 12}, Case{10, 83, 10}, Case{11, 87, 14}, Case{12, 203, 9},
                 Case{13, 207, 13}, Case{14, 227, 11}, Case{15, 231, 15}}) {
    Rgb rgb = ShownColour(c.pc_colour, true);
    // Entries 16 to 231 are a 6 x 6 x 6 cube numbered 16 + 36r + 6g + b. Brown takes the levels 3,
    // 1 and 0, so it is 16 + 108 + 6 = 130.
    EXPECT_EQ(ToTerminalColour(rgb, ColourDepth::kPalette256, true).number, c.palette256)
        << "colour " << c.pc_colour;
    EXPECT_EQ(ToTerminalColour(rgb, ColourDepth::kSixteen, true).number, c.ansi16)
        << "colour " << c.pc_colour;
    // Eight colours: bright foregrounds go bold, bright backgrounds lose their brightness.
    TerminalColour eight = ToTerminalColour(rgb, ColourDepth::kEight, true);
    // Keeping the low three bits drops the brightness, which moves to the second member: PC 9 is
    // ANSI 12, so it becomes colour 4 in bold.
    EXPECT_EQ(eight, (TerminalColour{c.ansi16 & 7, c.ansi16 >= 8})) << "colour " << c.pc_colour;
    EXPECT_LT(ToTerminalColour(rgb, ColourDepth::kEight, false).number, 8);
  }
  EXPECT_EQ(ToTerminalColour(ShownColour(6, true), ColourDepth::kDirect, true).number, 0xAA5500);
  EXPECT_EQ(ToTerminalColour(ShownColour(9, true), ColourDepth::kDirect, true).number, 0x5555FF);
  // Numbers below 8 would pick the terminal's own palette: black stays black.
  EXPECT_EQ(ToTerminalColour(ShownColour(0, true), ColourDepth::kDirect, false).number, 0x010101);
}

TEST(TerminalLook, ColourSignalOffShowsGreysInOrderOfBrightness) {
  int previous = -1;
  // From darkest to lightest: black, blue, red, magenta, dark grey, green, brown, ...
  for (int colour : {0, 1, 4, 5, 8, 2, 6, 9, 3, 12, 13, 7, 10, 11, 14, 15}) {
    Rgb grey = ShownColour(colour, false);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Equal greys may follow each other, but no colour may be darker than the one before it.
    // Starting at -1 lets black pass.
    EXPECT_GE(grey.r, previous) << "colour " << colour;
    previous = grey.r;
  }
  EXPECT_EQ(ShownColour(15, false), (Rgb{255, 255, 255}));
  // On a 16-colour terminal the greys are the four ANSI greys.
  EXPECT_EQ(ToTerminalColour(ShownColour(1, false), ColourDepth::kSixteen, true).number, 0);
  EXPECT_EQ(ToTerminalColour(ShownColour(7, false), ColourDepth::kSixteen, true).number, 7);
  EXPECT_EQ(ToTerminalColour(ShownColour(15, false), ColourDepth::kSixteen, true).number, 15);
}

TEST(TerminalLook, TerminalDepthFromColourCount) {
  EXPECT_EQ(DepthForColourCount(-1), ColourDepth::kNone);
  EXPECT_EQ(DepthForColourCount(8), ColourDepth::kEight);
  EXPECT_EQ(DepthForColourCount(16), ColourDepth::kSixteen);
  // A count between two depths takes the lower one, since 88 colours do not have the numbering of
  // the 256 palette.
  EXPECT_EQ(DepthForColourCount(88), ColourDepth::kSixteen);
  EXPECT_EQ(DepthForColourCount(256), ColourDepth::kPalette256);
  EXPECT_EQ(DepthForColourCount(0x1000000), ColourDepth::kDirect);
}

// Each PC cell fills two terminal columns. The right one carries a line on only where the glyph
// reaches its right edge: corner 218 goes on with a line, corner 191 with a blank. The half blocks
// 221 and 222 become one full and one blank column.
TEST(TerminalLook, TwoColumnCellsKeepBlocksSolidAndLinesUnbroken) {
  struct Case {
    int code;
    char32_t left, right;
  };
  for (Case c : {Case{'A', U'A', U' '},           Case{0, U' ', U' '},
                 Case{255, U' ', U' '},           Case{219, U'\u2588', U'\u2588'},
                 Case{220, U'\u2584', U'\u2584'}, Case{223, U'\u2580', U'\u2580'},
                 Case{177, U'\u2592', U'\u2592'}, Case{221, U'\u2588', U' '},
                 Case{222, U' ', U'\u2588'},      Case{196, U'\u2500', U'\u2500'},
                 Case{205, U'\u2550', U'\u2550'}, Case{218, U'\u250C', U'\u2500'},
                 Case{201, U'\u2554', U'\u2550'}, Case{197, U'\u253C', U'\u2500'},
                 Case{191, U'\u2510', U' '},      Case{179, U'\u2502', U' '},
                 Case{186, U'\u2551', U' '},      Case{16, U'\u25BA', U' '},
                 Case{8, U'\u25D8', U'\u2588'},   Case{10, U'\u25D9', U'\u2588'}}) {
    WideGlyphs glyphs = WideGlyphsFor(static_cast<uint8_t>(c.code));
    EXPECT_EQ(glyphs.left, c.left) << "code " << c.code;
    EXPECT_EQ(glyphs.right, c.right) << "code " << c.code;
  }
  EXPECT_EQ(NarrowGlyph(0), U' ');
  EXPECT_EQ(NarrowGlyph(219), U'\u2588');
}

TEST(TerminalLook, PlainStandInsForGlyphsATerminalCannotDraw) {
  struct Case {
    int code;
    char plain;
  };
  for (Case c : {Case{196, '-'}, Case{205, '='}, Case{179, '|'}, Case{218, '+'}, Case{206, '+'},
                 Case{176, ':'}, Case{178, '#'}, Case{220, '#'}, Case{16, '>'}, Case{17, '<'},
                 Case{24, '^'}, Case{25, 'v'}, Case{1, 'o'}, Case{3, '*'}, Case{130, '*'}}) {
    EXPECT_EQ(PlainGlyph(kCp437[c.code]), c.plain) << "code " << c.code;
  }
}

}  // namespace
}  // namespace platform
