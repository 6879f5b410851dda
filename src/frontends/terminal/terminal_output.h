#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// One terminal column as drawn: its bytes (one glyph one column wide, in the
// terminal's character encoding) and its colours and attributes. Colours are
// the terminal's numbers; -1 leaves the terminal's default. A blank whose ink
// is unseen shows only its background: it may go in whatever foreground and
// boldness the terminal has at the time.
struct TerminalCell {
  char text[4] = {' ', 0, 0, 0};
  uint8_t length = 1;
  bool bold = false;
  bool reverse = false;
  bool ink_unseen = false;
  int foreground = -1;
  int background = -1;
  // Whether this cell, as drawn, already shows what `wanted` asks for.
  bool Shows(const TerminalCell& wanted) const;
};

// Writes frames to the terminal from its terminfo strings, sending only what
// differs from what the terminal is believed to show: changed cells only, the
// cheapest cursor move to each, and only the colour and attribute codes that
// differ from the terminal's current ones. A frame goes colour by colour
// across the whole screen, the smallest colour first or the largest first,
// whichever is cheaper (a first frame, that draws most of the terminal
// afresh, in the screen's order, which is drawn soonest); a colour's pass may
// paint over cells that a later pass draws anyway, to get past them.
// Runs of one character go as a repeat and runs of blanks as an erase where
// the terminal has them. A frame is gathered in one buffer and leaves in one
// write().
class TerminalOutput {
 public:
  // Uses the terminfo entry curses has loaded; writes to the descriptor.
  TerminalOutput(int fd, int rows, int columns);

  // The terminal's size changed or its contents were drawn by others: nothing
  // of what it shows, nor its colours or cursor position, is known.
  void Forget(int rows, int columns);
  void Forget() { Forget(rows_, columns_); }

  // Shows the cell at the terminal position (0-based), at the next Flush.
  void Put(int row, int column, const TerminalCell& cell);
  // Where the cursor is left, and whether it shows (as the terminal's very
  // visible cursor); applied at the next Flush.
  void PlaceCursor(int row, int column);
  void ShowCursor(bool shown);
  // Back to the terminal's plain attributes, as before the program drew.
  void ResetAttributes();
  // Sends the bytes as they are at the next Flush, before what it draws; they
  // change nothing the output knows of the terminal.
  void Send(const std::string& bytes) { Code(bytes); }
  // Clears the terminal at the next Flush as curses clears it on its first
  // refresh: in white on black where curses has started colours (given as
  // `in_colour`) and the terminal erases in them, else in its own colours.
  // False, and nothing sent, where curses would clear in another way.
  bool ClearAsCurses(bool in_colour);

  // Sends what was gathered in one write(); nothing when nothing changed.
  void Flush();

  // Counters of what was sent, for measurements.
  long long bytes_sent() const { return bytes_sent_; }
  long long writes() const { return writes_; }

 private:
  // Strings by number, each made on its first use: a start makes only those
  // its first frames send.
  class MadeOnUse {
   public:
    void Reset(int count, std::function<std::string(int)> make) {
      values_.assign(static_cast<std::size_t>(count), std::string());
      made_.assign(static_cast<std::size_t>(count), false);
      make_ = std::move(make);
    }
    const std::string& operator[](std::size_t n) const {
      if (!made_[n]) values_[n] = make_(static_cast<int>(n)), made_[n] = true;
      return values_[n];
    }

   private:
    mutable std::vector<std::string> values_;
    mutable std::vector<bool> made_;
    std::function<std::string(int)> make_;
  };
  struct Known {
    TerminalCell cell;
    bool known = false;
  };
  // What the terminal was before a frame's changes, to try another order of
  // drawing them: the rows they touch.
  struct FrameState {
    bool cursor_known;
    int cursor_row, cursor_column;
    bool look_known;
    TerminalCell look;
    std::size_t pending_size;
    std::vector<Known> shown;
  };
  FrameState Save(const std::vector<int>& rows) const;
  void Load(const std::vector<int>& rows, const FrameState& state);
  // Draws the cells put since the last flush in the cheapest of a few orders.
  void DrawChanges();
  // The passes' cells, pass by pass; false where that sends `limit` bytes
  // or more, and then it stops.
  bool DrawPasses(const std::vector<std::vector<int>>& passes, std::size_t limit);
  // The changed cells grouped by the colours they are drawn in.
  std::vector<std::vector<int>> ColourPasses(const std::vector<int>& cells) const;
  void Draw(int row, int column, const TerminalCell& cell);
  // Whether the cell was put and is not yet shown as it was put.
  bool Pending(std::size_t index) const;
  void MoveTo(int row, int column);
  // The cheapest move from the cursor; `rewrite` tells whether it sends the
  // cells in between again (only where `may_rewrite`).
  // `vertical_length` is the length of its first part, the move along the column.
  std::string BestMove(int row, int column, bool may_rewrite, bool& rewrite,
                       std::size_t* vertical_length) const;
  // A blank that shows only the current background, which an erase leaves.
  bool Erasable(const TerminalCell& cell) const;
  // Sends a control string: the run of text before it goes first.
  void Code(const std::string& code);
  // Sends a cell's text at the cursor; runs of one character are kept back
  // to go as a repeat. `erasable`: the cell is a blank that shows only the
  // current background.
  void Text(const char* text, int length, bool erasable);
  // Sends the run kept back, as it is or repeated; or erased, where the
  // cursor may be left at its start (`may_erase`), and that is the cheapest
  // with the move to the destination that follows (none: -1).
  void FlushRun(bool may_erase = false, int next_row = -1, int next_column = -1);
  // Keeps the cell as just drawn, in the ink the terminal drew it in.
  void Remember(Known& known, const TerminalCell& cell) const;
  // Writes the screen's last cell where writing it would scroll the screen.
  void PutLastCell(int row, int column, const TerminalCell& cell);
  // The cheapest bytes that move the cursor along its row; `rewrite` tells
  // whether they send the cells in between again: cells shown in the current
  // look, and cells still to be drawn, which a later pass draws again.
  bool ColumnMove(int row, int from, int to, bool may_rewrite, std::string& move,
                  bool& rewrite) const;
  // The text that sends the cells again, or false where one of them cannot be.
  bool Rewrite(int row, int from, int to, std::string* text) const;
  // Whether the cell as drawn may be sent again in the current look.
  bool DrawnInLook(const TerminalCell& drawn) const;
  void SetLook(const TerminalCell& cell);
  // Adds a code to those of one change of look, joining control sequences
  // of graphic rendition into one.
  void AddRendition(std::string& codes, const std::string& code) const;
  const std::string& Colour(bool foreground, int number);

  int fd_;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<Known> shown_;
  // The cells put and not yet drawn, and their columns by row.
  std::vector<Known> wanted_;
  std::vector<std::vector<int>> changed_rows_;
  std::string pending_;

  // The terminal's state as last sent.
  bool cursor_known_ = false;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  bool look_known_ = false;
  TerminalCell look_;
  int cursor_shown_ = -1;  // -1 unknown, 0 hidden, 1 shown

  // The cursor as the next flush leaves it.
  bool want_cursor_ = false;
  int want_row_ = 0;
  int want_column_ = 0;

  // Terminfo strings, sent as they are or with their parameter filled in.
  std::string cursor_address_;
  std::string home_, carriage_return_, right_one_, left_one_, up_one_;
  std::string reset_, bold_, reverse_, hide_cursor_, normal_cursor_, very_visible_;
  std::string margins_off_, margins_on_;
  std::string clear_, original_colours_;
  std::string insert_one_, insert_on_, insert_off_;
  std::string set_foreground_, set_background_;
  // Repeat the last character (rep) and erase characters in the current
  // background (ech where the terminal erases in it, bce).
  std::string repeat_, erase_;
  std::unordered_map<int, std::string> repeats_;
  MadeOnUse erases_;
  // The run of one character sent but not yet written out: its text, where
  // it starts and its length in cells; erasable when each is a blank that
  // shows only the current background.
  char run_text_[4] = {};
  int run_text_length_ = 0;
  int run_row_ = 0, run_column_ = 0, run_count_ = 0;
  bool run_erasable_ = false;
  bool ansi_colours_ = true;  // setaf/setab rather than setf/setb
  // The colour codes made so far, as foreground (0) or background (1), by number.
  std::unordered_map<int, std::string> colour_codes_[2];
  bool wrap_scrolls_ = false;  // writing the last cell of the screen scrolls it
  MadeOnUse column_address_, row_address_;
  MadeOnUse right_, left_, down_, up_;
  // Those of the cursor addresses made so far, by row * columns + column.
  mutable std::unordered_map<int, std::string> cursor_addresses_;
  bool tables_made_ = false;

  long long bytes_sent_ = 0;
  long long writes_ = 0;
};

}  // namespace platform
