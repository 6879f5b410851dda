// The bytes the terminal front end sends for small changes, against what the
// terminal's terminfo entry gives for them: only the changed cells, the
// cheapest cursor move, and only the colour codes that differ.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "frontends/terminal/curses_front_end.h"
#include "frontends/terminal/terminal_look.h"
#include "machine/cp437.h"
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
  std::string Present(const Page& page, bool cursor_visible = false, int row = 1, int column = 1,
                      int border = 0, bool colour_signal = true) {
    Frame frame;
    frame.page0 = page.data();
    frame.display.border = static_cast<uint8_t>(border);
    frame.display.colour_signal = colour_signal;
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
  // What reading the keys sends (there are none: the input is empty).
  std::string TakeKeys() {
    std::fflush(out_);
    off_t before = lseek(fileno(out_), 0, SEEK_END);
    std::deque<Key> keys;
    front_end_->TakeKeys(keys);
    std::fflush(out_);
    off_t after = lseek(fileno(out_), 0, SEEK_END);
    return std::to_string(after - before) + " bytes";
  }
  // Everything sent from the start.
  std::string All() {
    std::fflush(out_);
    off_t size = lseek(fileno(out_), 0, SEEK_END);
    std::string sent(static_cast<std::size_t>(size), '\0');
    if (pread(fileno(out_), sent.data(), sent.size(), 0) != size) sent.clear();
    return sent;
  }

 private:
  FILE* out_;
  FILE* in_;
  std::unique_ptr<CursesFrontEnd> front_end_;
};

// A small terminal that takes what the front end sends: text (UTF-8, with
// the wrap a terminal of am and xenl makes), cursor moves, graphic renditions
// of up to 256 colours or direct ones, repeat (REP) and erase (ECH, in the
// current background), insert, and whole screen erases. Other sequences
// change nothing that is seen.
class ModelTerminal {
 public:
  struct Cell {
    char32_t glyph = U' ';
    int foreground = -1, background = -1;
    bool reverse = false;
  };
  ModelTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows) {}

  void Take(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = Escape(bytes, i + 1);
      } else if (c == '\r') {
        column_ = 0, wrap_ = false, ++i;
      } else if (c == '\b') {
        column_ = std::max(0, column_ - 1), wrap_ = false, ++i;
      } else if (c == '\n') {
        row_ = std::min(rows_ - 1, row_ + 1), ++i;
      } else if (c < 0x20) {
        ++i;
      } else {
        // One UTF-8 character.
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t glyph = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) glyph = glyph << 6 | (bytes[i + k] & 0x3F);
        Print(glyph);
        i += length;
      }
    }
  }
  const Cell& At(int row, int column) const {
    return cells_[static_cast<std::size_t>(row) * columns_ + column];
  }
  std::vector<std::string> unknown;  // sequences the model does not know

 private:
  Cell& CellAt(int row, int column) {
    return cells_[static_cast<std::size_t>(row) * columns_ + column];
  }
  void Print(char32_t glyph) {
    if (wrap_) {
      column_ = 0, row_ = std::min(rows_ - 1, row_ + 1);
      wrap_ = false;
    }
    CellAt(row_, column_) = {glyph, foreground_, background_, reverse_};
    last_ = glyph;
    if (column_ == columns_ - 1)
      wrap_ = true;
    else
      ++column_;
  }
  Cell Erased() const { return {U' ', -1, background_, false}; }
  // Past the escape; gives where the sequence ends.
  std::size_t Escape(const std::string& bytes, std::size_t i) {
    if (i >= bytes.size()) return i;
    if (bytes[i] == '(' || bytes[i] == ')') return i + 2;
    if (bytes[i] == ']') {  // up to BEL or ST
      while (i < bytes.size() && bytes[i] != '\a' && bytes.compare(i, 2, "\x1b\\") != 0) ++i;
      return i + (i < bytes.size() && bytes[i] == '\a' ? 1 : 2);
    }
    if (bytes[i] == 'M') {  // reverse index: up a row (never at the top here)
      row_ = std::max(0, row_ - 1);
      return i + 1;
    }
    if (bytes[i] != '[') {
      if (bytes[i] != '=' && bytes[i] != '>') unknown.push_back(std::string("\x1b") + bytes[i]);
      return i + 1;
    }
    std::size_t start = ++i;
    while (i < bytes.size() && (bytes[i] < 0x40 || bytes[i] > 0x7e)) ++i;
    std::string parameters = bytes.substr(start, i - start);
    Control(parameters, bytes[i]);
    return i + 1;
  }
  void Control(const std::string& parameters, char final) {
    if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>' ||
                                parameters.back() == ' ' || parameters.back() == '!'))
      return;  // modes, the cursor's shape
    std::vector<std::string> fields{""};
    for (char c : parameters) {
      if (c == ';')
        fields.emplace_back();
      else
        fields.back().push_back(c);
    }
    auto number = [&](std::size_t k, int otherwise) {
      return k < fields.size() && !fields[k].empty() ? std::stoi(fields[k]) : otherwise;
    };
    int n = number(0, 1);
    switch (final) {
      case 'H':
      case 'f':
        row_ = std::clamp(n - 1, 0, rows_ - 1),
        column_ = std::clamp(number(1, 1) - 1, 0, columns_ - 1);
        break;
      case 'G':
      case '`':
        column_ = std::clamp(n - 1, 0, columns_ - 1);
        break;
      case 'd':
        row_ = std::clamp(n - 1, 0, rows_ - 1);
        break;
      case 'C':
        column_ = std::min(columns_ - 1, column_ + n);
        break;
      case 'D':
        column_ = std::max(0, column_ - n);
        break;
      case 'A':
        row_ = std::max(0, row_ - n);
        break;
      case 'B':
        row_ = std::min(rows_ - 1, row_ + n);
        break;
      case 'b':
        for (int k = 0; k < n; ++k) Print(last_);
        return;  // the wrap stays pending
      case 'X':
        for (int k = column_; k < std::min(columns_, column_ + n); ++k) CellAt(row_, k) = Erased();
        return;
      case '@': {
        for (int k = columns_ - 1; k >= column_ + n; --k) CellAt(row_, k) = CellAt(row_, k - n);
        for (int k = column_; k < std::min(columns_, column_ + n); ++k) CellAt(row_, k) = Erased();
        return;
      }
      case 'J': {
        // From the cursor, or all.
        std::size_t from =
            number(0, 0) == 2 ? 0 : static_cast<std::size_t>(row_) * columns_ + column_;
        for (std::size_t k = from; k < cells_.size(); ++k) cells_[k] = Erased();
        return;
      }
      case 'm':
        Rendition(fields);
        return;
      case 'r':
      case 't':
      case 'l':
      case 'h':
        return;
      default:
        unknown.push_back(parameters + final);
        return;
    }
    wrap_ = false;
  }
  void Rendition(const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const std::string& field = fields[k];
      if (field.rfind("38:2:", 0) == 0 || field.rfind("48:2:", 0) == 0) {
        // 38:2::R:G:B, a direct colour.
        std::vector<int> parts;
        std::size_t at = 5;
        while (at <= field.size()) {
          std::size_t next = field.find(':', at);
          if (next == std::string::npos) next = field.size();
          if (next > at) parts.push_back(std::stoi(field.substr(at, next - at)));
          at = next + 1;
        }
        int value = parts.size() == 3 ? parts[0] << 16 | parts[1] << 8 | parts[2] : -1;
        (field[0] == '3' ? foreground_ : background_) = value;
        continue;
      }
      int code = field.empty() ? 0 : std::stoi(field);
      if ((code == 38 || code == 48) && k + 2 < fields.size() && fields[k + 1] == "5") {
        (code == 38 ? foreground_ : background_) = std::stoi(fields[k + 2]);
        k += 2;
      } else if (code == 0) {
        foreground_ = background_ = -1, reverse_ = false;
      } else if (code == 7) {
        reverse_ = true;
      } else if (code == 27) {
        reverse_ = false;
      } else if (code >= 30 && code <= 37) {
        foreground_ = code - 30;
      } else if (code >= 40 && code <= 47) {
        background_ = code - 40;
      } else if (code >= 90 && code <= 97) {
        foreground_ = code - 82;
      } else if (code >= 100 && code <= 107) {
        background_ = code - 92;
      } else if (code == 39) {
        foreground_ = -1;
      } else if (code == 49) {
        background_ = -1;
      } else if (code != 1 && code != 22) {
        unknown.push_back("m" + field);
      }
    }
  }

  int columns_, rows_;
  std::vector<Cell> cells_;
  int row_ = 0, column_ = 0;
  bool wrap_ = false;
  int foreground_ = -1, background_ = -1;
  bool reverse_ = false;
  char32_t last_ = U' ';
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
      // One unchanged blank column between letters is cheaper sent again than
      // moved over. The first frame leaves the cursor in the frame's left
      // column: a row address and the frame's blank sent again get there.
      {"xterm-256color", "one row",
       [](Page& p) {
         for (int i = 0; i < 3; ++i) SetCell(p, 10, i, static_cast<char>('A' + i), 0x07);
       },
       [](const char*) { return Cap("vpa", kTop + 10) + " A B C"; }},
      // Five columns are cheaper moved over.
      {"xterm-256color", "two cells of a row",
       [](Page& p) {
         SetCell(p, 5, 0, 'X', 0x07);
         SetCell(p, 5, 3, 'Y', 0x07);
       },
       [](const char*) { return Cap("vpa", kTop + 5) + " X" + Cap("cuf", 5) + "Y"; }},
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
         return Cap("vpa", kTop + 5) + " H" + Cap("setab", Colour(t, 14, false)) + " ";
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
         return Cap("vpa", kTop + 5) + " " + Cap("setab", Colour(t, 1, false)) + "    ";
       }},
      // Two colours taking turns along a row: one colour, then the other, is
      // cheaper. The first paints over the second's blanks to get past them,
      // and erases what it painted in its own background; the erase leaves
      // the cursor where the second's cells start.
      {"xterm-256color", "colour by colour",
       [](Page& p) {
         SetCell(p, 10, 0, ' ', 0x10);
         SetCell(p, 10, 1, ' ', 0x40);
         SetCell(p, 10, 2, ' ', 0x10);
       },
       [](const char* t) {
         return Cap("vpa", kTop + 10) + " " + Cap("setab", Colour(t, 1, false)) + "  " +
                Cap("ech", 4) + Cap("setab", Colour(t, 4, false)) + "  ";
       }},
      // Without an erase, the blanks painted over are drawn again.
      {"tmux-256color", "colour by colour",
       [](Page& p) {
         SetCell(p, 10, 0, ' ', 0x10);
         SetCell(p, 10, 1, ' ', 0x40);
         SetCell(p, 10, 2, ' ', 0x10);
       },
       [](const char* t) {
         return Cap("cup", kTop + 10, kLeft) + Cap("setab", Colour(t, 1, false)) + "      " +
                Cap("cub", 4) + Cap("setab", Colour(t, 4, false)) + "  ";
       }},
      // A run of blanks at the end of a frame goes as an erase in the
      // background; a run of one character as the character and a repeat.
      {"xterm-256color", "a run of blanks",
       [](Page& p) {
         for (int i = 0; i < 6; ++i) SetCell(p, 10, i, ' ', 0x10);
       },
       [](const char* t) {
         return Cap("vpa", kTop + 10) + " " + Cap("setab", Colour(t, 1, false)) + Cap("ech", 12);
       }},
      {"xterm-256color", "a run of letters, one column a cell",
       [](Page& p) {
         for (int i = 0; i < 6; ++i) SetCell(p, 10, i, 'X', 0x07);
       },
       [](const char*) { return Cap("vpa", kTop + 10) + " " + Cap("rep", 'X', 6); }, false, 60},
      {"tmux-256color", "a run of blanks",
       [](Page& p) {
         for (int i = 0; i < 6; ++i) SetCell(p, 10, i, ' ', 0x10);
       },
       [](const char* t) {
         return Cap("cup", kTop + 10, kLeft) + Cap("setab", Colour(t, 1, false)) +
                std::string(12, ' ');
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

// Curses only reads the keys: reading them, before the first frame or after
// it, draws nothing over what the output drew.
TEST(TerminalOutput, ReadingKeysSendsNothing) {
  for (const char* term : {"xterm-256color", "tmux-256color", "xterm"}) {
    FileTerminal terminal(term);
    EXPECT_EQ(terminal.TakeKeys(), "0 bytes") << term << ", before the first frame";
    Page page = BasePage();
    terminal.Present(page);
    EXPECT_EQ(terminal.TakeKeys(), "0 bytes") << term << ", after it";
    SetCell(page, 5, 1, 'A', 0x07);
    terminal.Present(page);
    EXPECT_EQ(terminal.TakeKeys(), "0 bytes") << term << ", after another";
  }
}

TEST(TerminalOutput, BoldLeavesWithAllAttributesAndTheColoursComeBack) {
  FileTerminal terminal("xterm");
  Page page = BasePage();
  terminal.Present(page);
  // A bold yellow cell, then a grey one right after it: bold goes off only by a reset.
  SetCell(page, 5, 1, 'E', 0x0E);
  terminal.Present(page);
  SetCell(page, 5, 2, 'Z', 0x07);
  std::string sent = terminal.Present(page);
  std::string expected =
      " " + Cap("sgr0") +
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

// Seeded random frames (scattered cells, runs along rows, blocks, now and
// then the border, the colour signal or the cursor), each read back by the
// model terminal after it is sent: every cell of the screen and its frame
// shows its glyph in its colours, whatever order, repeats and erases the
// output chose.
TEST(TerminalOutput, TheModelTerminalShowsEveryFrame) {
  struct Case {
    const char* term;
    ColourDepth depth;
    int columns;
  };
  const Case cases[] = {{"xterm-256color", ColourDepth::kPalette256, 100},
                        {"xterm-256color", ColourDepth::kPalette256, 60},
                        {"tmux-256color", ColourDepth::kPalette256, 100},
                        {"tmux-direct", ColourDepth::kDirect, 100}};
  for (const Case& c : cases) {
    FileTerminal terminal(c.term, c.columns);
    ModelTerminal model(c.columns, 30);
    std::mt19937 random(29);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Page page = BasePage();
    int border = 0;
    bool signal = true;
    int width = c.columns >= 80 ? 2 : 1;
    model.Take(terminal.All());
    for (int f = 0; f < 150; ++f) {
      for (int k = pick(60); k > 0; --k) {
        int i = pick(1000);
        page[2 * i] = static_cast<uint8_t>(pick(256));
        page[2 * i + 1] = static_cast<uint8_t>(pick(128));
      }
      int start = pick(1000), length = pick(60);
      auto attribute = static_cast<uint8_t>(pick(128));
      int kind = pick(3);
      for (int i = start; i < std::min(1000, start + length); ++i) {
        page[2 * i] = static_cast<uint8_t>(kind == 0   ? ' '
                                           : kind == 1 ? kFullBlock
                                                       : (pick(3) == 0 ? ' ' : 'A' + pick(26)));
        page[2 * i + 1] = attribute;
      }
      if (pick(10) == 0) border = pick(16);
      if (pick(40) == 0) signal = !signal;
      bool cursor = pick(4) == 0;
      int cursor_row = 1 + pick(25), cursor_column = 1 + pick(40);
      std::string sent = terminal.Present(page, cursor, cursor_row, cursor_column, border, signal);
      model.Take(sent);
      ASSERT_TRUE(model.unknown.empty()) << c.term << ": " << Visible(model.unknown.front());
      int numbers[2][16];
      for (int pc = 0; pc < 16; ++pc)
        for (int back = 0; back < 2; ++back)
          numbers[back][pc] = ToTerminalColour(ShownColour(pc, signal), c.depth, back == 0).number;
      auto number = [&](int pc) { return numbers[0][pc]; };
      // As the eye takes a column: a blank shows its background, a full block its foreground.
      auto seen = [](char32_t glyph, int fore, int back) {
        if (glyph == U' ') return std::tuple(U' ', back, back);
        if (glyph == kFullBlockGlyph) return std::tuple(U' ', fore, fore);
        return std::tuple(glyph, fore, back);
      };
      int wrong = 0;
      for (int row = -1; row <= 25; ++row) {
        for (int column = -1; column <= 40 * width; ++column) {
          char32_t glyph = U' ';
          int fore = number(border), back = number(border);
          if (row >= 0 && row < 25 && column >= 0 && column < 40 * width) {
            int i = row * 40 + column / width;
            uint8_t code = page[2 * i];
            Attribute colours = UnpackAttribute(page[2 * i + 1]);
            glyph = width == 1        ? NarrowGlyph(code)
                    : column % 2 == 0 ? WideGlyphsFor(code).left
                                      : WideGlyphsFor(code).right;
            fore = number(colours.foreground);
            back = numbers[1][colours.background];
          }
          const ModelTerminal::Cell& shown = model.At(kTop + row, kLeft + column);
          auto [got_glyph, got_fore, got_back] =
              seen(shown.glyph, shown.reverse ? shown.background : shown.foreground,
                   shown.reverse ? shown.foreground : shown.background);
          auto [want_glyph, want_fore, want_back] = seen(glyph, fore, back);
          // A glyph the terminal cannot draw in one column goes as a stand-in.
          bool drawable = want_glyph == U' ' || ::wcwidth(static_cast<wchar_t>(want_glyph)) == 1;
          if ((drawable && got_glyph != want_glyph) || got_fore != want_fore ||
              got_back != want_back) {
            if (++wrong <= 3)
              ADD_FAILURE() << c.term << " " << c.columns << " frame " << f << ": cell " << row
                            << "," << column << " shows U+" << std::hex << int(got_glyph)
                            << std::dec << " " << got_fore << "/" << got_back << ", not U+"
                            << std::hex << int(want_glyph) << std::dec << " " << want_fore << "/"
                            << want_back;
          }
        }
      }
      ASSERT_EQ(wrong, 0);
    }
  }
}

}  // namespace
}  // namespace platform
