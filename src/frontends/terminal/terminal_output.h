#pragma once
#include <cstdint>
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
// differ from the terminal's current ones. Each row goes in the cheaper of
// its order and colour by colour. A frame is gathered in one buffer and
// leaves in one write().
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

  // Sends what was gathered in one write(); nothing when nothing changed.
  void Flush();

  // Counters of what was sent, for measurements.
  long long bytes_sent() const { return bytes_sent_; }
  long long writes() const { return writes_; }

 private:
  struct Known {
    TerminalCell cell;
    bool known = false;
  };
  // What a row of the terminal was, to try another order of drawing it.
  struct RowState {
    bool cursor_known;
    int cursor_row, cursor_column;
    bool look_known;
    TerminalCell look;
    std::size_t pending_size;
    std::vector<Known> shown;
  };
  RowState SaveRow(int row) const;
  void LoadRow(int row, const RowState& state);
  // Draws the cells put since the last flush, row by row, each row in the
  // cheaper of two orders.
  void DrawChanges();
  void DrawRow(int row);
  void Draw(int row, int column, const TerminalCell& cell);
  void MoveTo(int row, int column);
  // Keeps the cell as just drawn, in the ink the terminal drew it in.
  void Remember(Known& known, const TerminalCell& cell) const;
  // Writes the screen's last cell where writing it would scroll the screen.
  void PutLastCell(int row, int column, const TerminalCell& cell);
  // The cheapest bytes that move the cursor along its row; `rewrite` tells
  // whether they send the cells in between again.
  bool ColumnMove(int row, int from, int to, std::string& move, bool& rewrite) const;
  // Whether the cell as drawn may be sent again in the current look.
  bool DrawnInLook(const TerminalCell& drawn) const;
  void SetLook(const TerminalCell& cell);
  // Adds a code to those of one change of look, joining control sequences
  // of graphic rendition into one.
  void AddRendition(std::string& codes, const std::string& code) const;
  const std::string& Colour(bool foreground, int number);
  const std::string& CursorAddress(int row, int column);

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
  std::string home_, carriage_return_, right_one_, left_one_, up_one_;
  std::string reset_, bold_, reverse_, hide_cursor_, normal_cursor_, very_visible_;
  std::string margins_off_, margins_on_;
  std::string insert_one_, insert_on_, insert_off_;
  std::string set_foreground_, set_background_;
  bool ansi_colours_ = true;  // setaf/setab rather than setf/setb
  // The colour codes made so far, as foreground (0) or background (1), by number.
  std::unordered_map<int, std::string> colour_codes_[2];
  bool wrap_scrolls_ = false;  // writing the last cell of the screen scrolls it
  std::vector<std::string> column_address_, row_address_;
  std::vector<std::string> right_, left_, down_, up_;
  std::vector<std::string> cursor_address_;
  std::vector<bool> cursor_address_made_;

  long long bytes_sent_ = 0;
  long long writes_ = 0;
};

}  // namespace platform
