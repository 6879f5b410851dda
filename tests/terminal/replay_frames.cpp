// Shows a seeded random series of frames on the terminal through the terminal
// front end, then writes what every terminal cell of the screen and its frame
// must show (glyph, foreground and background colour numbers) to a file, and
// waits for a key so that the terminal can be read.
// Usage: replay_frames EXPECTED-FILE SEED FRAMES; REPLAY_NARROW set for a
// terminal of one column a cell, REPLAY_DIRECT for one of direct colour,
// REPLAY_TERMINATE to end by std::terminate instead of waiting for a key,
// REPLAY_SOLID for frames of blanks and full blocks only, as a growth is drawn,
// whose expectations are then each screen cell's one colour.
#include <cwchar>
#include <deque>
#include <exception>
#include <fstream>
#include <random>
#include <string>

#include "frontends/terminal/curses_front_end.h"
#include "frontends/terminal/row_fit.h"
#include "frontends/terminal/terminal_look.h"
#include "machine/cp437.h"
#include "machine/front_end.h"
#include "machine/text_mode.h"

namespace {

using platform::ColourDepth;

// A colour as capture-pane shows it: 5;N for a palette index, 2;R;G;B for a direct colour.
std::string Shown(int pc, bool signal, bool foreground, bool direct) {
  platform::TerminalColour colour = platform::ToTerminalColour(
      platform::ShownColour(pc, signal), direct ? ColourDepth::kDirect : ColourDepth::kPalette256,
      foreground);
  if (!direct) return "5;" + std::to_string(colour.number);
  return "2;" + std::to_string(colour.number >> 16) + ";" +
         std::to_string((colour.number >> 8) & 0xFF) + ";" + std::to_string(colour.number & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::mt19937 random(static_cast<unsigned>(std::stoul(argv[2])));
  int frames = std::stoi(argv[3]);
  std::array<uint8_t, 2000> page{};
  for (int i = 0; i < 1000; ++i) page[2 * i] = ' ', page[2 * i + 1] = 0x07;
  platform::Frame frame;
  frame.page0 = page.data();
  frame.display.colour_signal = true;
  int columns = 0;
  bool solid = std::getenv("REPLAY_SOLID") != nullptr;
  {
    platform::CursesFrontEnd front_end;
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int f = 0; f < frames; ++f) {
      // Scattered cells, a run along a row, now and then the border or the colour signal.
      int scattered = pick(60);
      for (int k = 0; k < scattered; ++k) {
        int i = pick(1000);
        page[2 * i] = static_cast<uint8_t>(solid ? (pick(2) == 0 ? ' ' : 219) : pick(256));
        page[2 * i + 1] = static_cast<uint8_t>(pick(128));
      }
      int start = pick(1000), length = pick(40);
      auto attribute = static_cast<uint8_t>(pick(128));
      for (int i = start; i < std::min(1000, start + length); ++i) {
        page[2 * i] = static_cast<uint8_t>(pick(3) == 0 ? ' ' : solid ? 219 : 'A' + pick(26));
        page[2 * i + 1] = attribute;
      }
      if (pick(20) == 0) frame.display.border = static_cast<uint8_t>(pick(16));
      if (pick(40) == 0) frame.display.colour_signal = !frame.display.colour_signal;
      front_end.Present(frame);
    }
    std::ofstream expected(argv[1]);
    if (solid) {
      // One line a screen cell: row and column from 0, the colour it shows
      // as a foreground and as a background.
      for (int i = 0; i < 1000; ++i) {
        int colour = platform::SolidColour(page[2 * i], page[2 * i + 1]);
        expected << i / 40 << ' ' << i % 40 << ' '
                 << Shown(colour, frame.display.colour_signal, true, false) << ' '
                 << Shown(colour, frame.display.colour_signal, false, false) << '\n';
      }
    }
    // One line a terminal cell: row and column from the screen's top left
    // corner (the frame's at -1), the glyph (or ? where the terminal is free
    // to draw a stand-in) and the two colour numbers.
    int width = 2;  // the tests use a terminal wide enough for two columns a cell
    if (std::getenv("REPLAY_NARROW") != nullptr) width = 1;
    bool direct = std::getenv("REPLAY_DIRECT") != nullptr;
    columns = 40 * width;
    std::string border = Shown(frame.display.border, frame.display.colour_signal, false, direct);
    for (int row = -1; row <= 25 && !solid; ++row) {
      for (int column = -1; column <= columns; ++column) {
        if (row < 0 || row == 25 || column < 0 || column == columns) {
          expected << row << ' ' << column << " SP "
                   << Shown(frame.display.border, frame.display.colour_signal, true, direct) << ' '
                   << border << '\n';
          continue;
        }
        int i = row * 40 + column / width;
        uint8_t code = page[2 * i];
        platform::Attribute colours = platform::UnpackAttribute(page[2 * i + 1]);
        char32_t glyph = width == 1        ? platform::NarrowGlyph(code)
                         : column % 2 == 0 ? platform::WideGlyphsFor(code).left
                                           : platform::WideGlyphsFor(code).right;
        std::string shown = glyph == U' '                                 ? "SP"
                            : ::wcwidth(static_cast<wchar_t>(glyph)) == 1 ? platform::Utf8(glyph)
                                                                          : "?";
        expected << row << ' ' << column << ' ' << shown << ' '
                 << Shown(colours.foreground, frame.display.colour_signal, true, direct) << ' '
                 << Shown(colours.background, frame.display.colour_signal, false, direct) << '\n';
      }
    }
    expected.close();
    // An unhandled failure of the program, for the test that the terminal comes back.
    if (std::getenv("REPLAY_TERMINATE") != nullptr) std::terminate();
    std::deque<platform::Key> keys;
    while (keys.empty()) front_end.WaitKeys(keys, platform::Clock::time_point::max());
    front_end.Restore();
  }
  return 0;
}
