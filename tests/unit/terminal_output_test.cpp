// The bytes the terminal front end sends for small changes, against what the
// terminal's terminfo entry gives for them: only the changed cells, the
// cheapest cursor move, and only the colour codes that differ.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "frontends/terminal/curses_front_end.h"
#include "frontends/terminal/terminal_look.h"
#include "machine/front_end.h"

// Last, for its macros.
#include "frontends/terminal/curses_headers.h"

namespace platform {
namespace {

using Page = std::array<uint8_t, 2000>;

// The screen sits at rows 2..26 and columns 10..89 of a 100 x 30 terminal.
constexpr int kTop = 2, kLeft = 10;

// Blanks in grey on black, and HELLO on row 5 (0-based).
Page BasePage() {
  Page page{};
  for (int i = 0; i < 1000; ++i) page[2 * i] = ' ', page[2 * i + 1] = 0x07;
  for (int i = 0; i < 5; ++i) page[2 * (5 * 40 + i)] = static_cast<uint8_t>("HELLO"[i]);
  return page;
}

void SetCell(Page& page, int row, int column, char code, uint8_t attribute) {
  page[2 * (row * 40 + column)] = static_cast<uint8_t>(code);
  page[2 * (row * 40 + column) + 1] = attribute;
}

std::string Cap(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1) ? value : "";
}
std::string Cap(const char* name, int a) {
  return tiparm(tigetstr(name), a);
}
std::string Cap(const char* name, int a, int b) {
  return tiparm(tigetstr(name), a, b);
}

// The terminal's number for a PC colour, as foreground or background.
int Colour(const char* term, int pc, bool foreground) {
  ColourDepth depth = std::string(term) == "xterm" ? ColourDepth::kEight : ColourDepth::kPalette256;
  return ToTerminalColour(ShownColour(pc, true), depth, foreground).number;
}

// A front end on a file that stands for a 100 x 30 terminal of the type.
class FileTerminal {
 public:
  explicit FileTerminal(const char* term, int columns = 100, int rows = 30) {
    setenv("COLUMNS", std::to_string(columns).c_str(), 1);
    setenv("LINES", std::to_string(rows).c_str(), 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    front_end_ = std::make_unique<CursesFrontEnd>(out_, in_, term);
  }
  ~FileTerminal() {
    front_end_->Restore();
    std::fclose(out_);
    std::fclose(in_);
  }
  // What presenting the frame sends.
  std::string Present(const Page& page, bool cursor_visible = false, int row = 1, int column = 1) {
    Frame frame;
    frame.page0 = page.data();
    frame.display.colour_signal = true;
    frame.display.cursor_visible = cursor_visible;
    frame.display.cursor_row = row;
    frame.display.cursor_column = column;
    std::fflush(out_);
    off_t before = lseek(fileno(out_), 0, SEEK_END);
    front_end_->Present(frame);
    off_t after = lseek(fileno(out_), 0, SEEK_END);
    std::string sent(static_cast<std::size_t>(after - before), '\0');
    if (pread(fileno(out_), sent.data(), sent.size(), before) != static_cast<ssize_t>(sent.size()))
      sent = "(unreadable)";
    return sent;
  }

 private:
  FILE* out_;
  FILE* in_;
  std::unique_ptr<CursesFrontEnd> front_end_;
};

// Two codes of graphic rendition as the one control sequence they join into.
std::string Joined(const std::string& first, const std::string& second) {
  return first.substr(0, first.size() - 1) + ";" + second.substr(2);
}

std::string Visible(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes)
    shown += c == 27  ? std::string("\\E")
             : c < 32 ? "^" + std::string(1, char(c + 64))
                      : std::string(1, char(c));
  return shown;
}

TEST(TerminalOutput, SendsOnlyTheChangeAsTheTerminfoEntryGivesIt) {
  struct Case {
    const char* term;
    const char* change;
    std::function<void(Page&)> edit;
    // What the entry must give, built once the entry is loaded.
    std::function<std::string(const char*)> expected;
    bool cursor = false;
    int columns = 100;  // 60: one column a cell
  };
  const Case cases[] = {
      {"xterm-256color", "nothing", [](Page&) {}, [](const char*) { return std::string(); }},
      // The colours stay as they are (blanks left the ink of HELLO); the cell's
      // blank second column is not sent.
      {"xterm-256color", "one cell", [](Page& p) { SetCell(p, 5, 1, 'A', 0x07); },
       [](const char*) { return Cap("cup", kTop + 5, kLeft + 2) + "A"; }},
      {"xterm-256color", "one colour", [](Page& p) { SetCell(p, 5, 1, 'E', 0x0E); },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 2) + Cap("setaf", Colour(t, 14, true)) + "E";
       }},
      {"xterm-256color", "one background", [](Page& p) { SetCell(p, 5, 1, 'E', 0x17); },
       [&](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 2) + Cap("setab", Colour(t, 1, false)) + "E ";
       }},
      // One unchanged blank column between letters is cheaper sent again than moved over.
      {"xterm-256color", "one row",
       [](Page& p) {
         for (int i = 0; i < 3; ++i) SetCell(p, 10, i, static_cast<char>('A' + i), 0x07);
       },
       [](const char*) { return Cap("cup", kTop + 10, kLeft) + "A B C"; }},
      // Five columns are cheaper moved over.
      {"xterm-256color", "two cells of a row",
       [](Page& p) {
         SetCell(p, 5, 0, 'X', 0x07);
         SetCell(p, 5, 3, 'Y', 0x07);
       },
       [](const char*) { return Cap("cup", kTop + 5, kLeft) + "X" + Cap("cuf", 5) + "Y"; }},
      // The blank under the cursor was drawn in no particular ink: it is sent again in its own.
      {"xterm-256color", "the cursor shown", [](Page&) {},
       [](const char*) {
         return Cap("cup", kTop + 2, kLeft + 6) + "  " + Cap("cub1") + Cap("cub1") + Cap("cnorm") +
                Cap("cvvis");
       },
       true},
      // With eight colours a light foreground is bold, and bold goes off only
      // with every attribute: the colours are then sent again.
      {"xterm", "a light colour", [](Page& p) { SetCell(p, 5, 1, 'E', 0x0E); },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 2) +
                Joined(Cap("bold"), Cap("setaf", Colour(t, 14, true))) + "E";
       }},
      {"xterm", "one cell", [](Page& p) { SetCell(p, 5, 1, 'A', 0x07); },
       [](const char*) { return Cap("cup", kTop + 5, kLeft + 2) + "A"; }},
      // A full block shows only its colour: it goes as blanks of that background.
      {"xterm-256color", "a full block", [](Page& p) { SetCell(p, 5, 1, '\xDB', 0x1E); },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 2) + Cap("setab", Colour(t, 14, false)) + "  ";
       }},
      {"xterm-256color", "a full block, one column a cell",
       [](Page& p) { SetCell(p, 5, 1, '\xDB', 0x1E); },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 1) + Cap("setab", Colour(t, 14, false)) + " ";
       },
       false, 60},
      // Eight colours have no light background: a light block stays a glyph.
      {"xterm", "a light full block", [](Page& p) { SetCell(p, 5, 1, '\xDB', 0x0E); },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 2) +
                Joined(Cap("bold"), Cap("setaf", Colour(t, 14, true))) + "\u2588\u2588";
       }},
      {"xterm", "a dark full block", [](Page& p) { SetCell(p, 5, 1, '\xDB', 0x04); },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 2) + Cap("setab", Colour(t, 4, false)) + "  ";
       }},
      // A blinking glyph keeps its form, so that its phases are the glyph and a blank.
      {"xterm-256color", "a blinking full block", [](Page& p) { SetCell(p, 5, 1, '\xDB', 0x8E); },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft + 2) + Cap("setaf", Colour(t, 14, true)) +
                "\u2588\u2588";
       }},
      // Blanks go in whatever ink there is; the one colour code is the background's.
      {"xterm-256color", "blanks of other inks",
       [](Page& p) {
         SetCell(p, 5, 0, ' ', 0x1E);
         SetCell(p, 5, 1, ' ', 0x13);
       },
       [](const char* t) {
         return Cap("cup", kTop + 5, kLeft) + Cap("setab", Colour(t, 1, false)) + "    ";
       }},
      // Two colours taking turns along a row: one colour, then the other, is cheaper.
      {"xterm-256color", "colour by colour",
       [](Page& p) {
         SetCell(p, 10, 0, ' ', 0x10);
         SetCell(p, 10, 1, ' ', 0x40);
         SetCell(p, 10, 2, ' ', 0x10);
       },
       [](const char* t) {
         return Cap("cup", kTop + 10, kLeft) + Cap("setab", Colour(t, 1, false)) + "  " +
                Cap("cuf", 2) + "  " + Cap("cub", 4) + Cap("setab", Colour(t, 4, false)) + "  ";
       }},
      // Terminals draw the cursor in the ink of the cell under it, so that cell keeps its ink.
      {"xterm-256color", "the cursor on a blank", [](Page& p) { SetCell(p, 2, 3, ' ', 0x1E); },
       [](const char* t) {
         return Cap("cup", kTop + 2, kLeft + 6) +
                Joined(Cap("setaf", Colour(t, 14, true)), Cap("setab", Colour(t, 1, false))) +
                "  " + Cap("cub1") + Cap("cub1") + Cap("cnorm") + Cap("cvvis");
       },
       true},
  };
  for (const Case& c : cases) {
    FileTerminal terminal(c.term, c.columns);
    Page page = BasePage();
    terminal.Present(page);
    c.edit(page);
    std::string sent = terminal.Present(page, c.cursor, 3, 4);
    std::string expected = c.expected(c.term);
    EXPECT_EQ(Visible(sent), Visible(expected)) << c.term << ", " << c.change;
  }
}

TEST(TerminalOutput, BoldLeavesWithAllAttributesAndTheColoursComeBack) {
  FileTerminal terminal("xterm");
  Page page = BasePage();
  terminal.Present(page);
  // A bold yellow cell, then a grey one right after it: bold goes off only by a reset.
  SetCell(page, 5, 1, 'E', 0x0E);
  SetCell(page, 5, 2, 'Z', 0x07);
  std::string sent = terminal.Present(page);
  std::string expected =
      Cap("cup", kTop + 5, kLeft + 2) +
      Joined(Cap("bold"), Cap("setaf", Colour("xterm", 14, true))) + "E " + Cap("sgr0") +
      Joined(Cap("setaf", Colour("xterm", 7, true)), Cap("setab", Colour("xterm", 0, false))) + "Z";
  EXPECT_EQ(Visible(sent), Visible(expected));
}

TEST(TerminalOutput, TheLastCellIsPushedIntoPlaceWhereWritingItWouldScroll) {
  // A screen as large as the terminal, which wraps at its right margin at
  // once: the last cell is written one column to the left, then the cell
  // that belongs there is inserted before it.
  FileTerminal terminal("ansi", 40, 25);
  Page page = BasePage();
  terminal.Present(page);
  SetCell(page, 24, 39, 'Z', 0x07);
  std::string sent = terminal.Present(page);
  std::string expected = Cap("cub1") + "Z" + Cap("cub1") + Cap("ich", 1) + " ";
  EXPECT_EQ(Visible(sent), Visible(expected));
}

}  // namespace
}  // namespace platform
