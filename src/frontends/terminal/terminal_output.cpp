#include "frontends/terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "frontends/terminal/terminfo.h"

namespace platform {

namespace {

// The longest run of unchanged cells that may be sent again to move the
// cursor past them, when that is cheaper than a cursor move.
constexpr int kLongestRewrite = 8;

std::string Repeated(const std::string& text, int times) {
  std::string result;
  if (text.empty()) return result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The shorter of two ways, an empty one counting as none.
const std::string& Shorter(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return b.size() < a.size() ? b : a;
}

// Moves by `count` with the parameter form or the one-step form repeated.
std::vector<std::string> Steps(const char* parametric, const std::string& one, int most) {
  std::vector<std::string> steps(static_cast<std::size_t>(most) + 1);
  for (int n = 1; n <= most; ++n) {
    steps[n] = Shorter(terminfo::Sent(parametric, n), n <= kLongestRewrite ? Repeated(one, n) : "");
  }
  return steps;
}

}  // namespace

bool TerminalCell::Shows(const TerminalCell& wanted) const {
  return length == wanted.length && std::memcmp(text, wanted.text, length) == 0 &&
         background == wanted.background && reverse == wanted.reverse &&
         (wanted.ink_unseen || (foreground == wanted.foreground && bold == wanted.bold));
}

TerminalOutput::TerminalOutput(int fd, int rows, int columns) : fd_(fd) {
  home_ = terminfo::Sent("home");
  carriage_return_ = terminfo::Sent("cr");
  right_one_ = terminfo::Sent("cuf1");
  left_one_ = terminfo::Sent("cub1");
  up_one_ = terminfo::Sent("cuu1");
  reset_ = terminfo::Sent("sgr0");
  bold_ = terminfo::Sent("bold");
  reverse_ = terminfo::Sent("rev");
  hide_cursor_ = terminfo::Sent("civis");
  normal_cursor_ = terminfo::Sent("cnorm");
  very_visible_ = terminfo::Sent("cvvis");
  margins_off_ = terminfo::Sent("rmam");
  margins_on_ = terminfo::Sent("smam");
  insert_one_ = Shorter(terminfo::Sent("ich1"), terminfo::Sent("ich", 1));
  insert_on_ = terminfo::Sent("smir");
  insert_off_ = terminfo::Sent("rmir");
  if (insert_on_.empty() || insert_off_.empty()) insert_on_.clear(), insert_off_.clear();
  set_foreground_ = terminfo::Raw("setaf");
  set_background_ = terminfo::Raw("setab");
  if (set_foreground_.empty() || set_background_.empty()) {
    ansi_colours_ = false;
    set_foreground_ = terminfo::Raw("setf");
    set_background_ = terminfo::Raw("setb");
  }
  wrap_scrolls_ = terminfo::Flag("am") && !terminfo::Flag("xenl");
  if (margins_on_.empty()) margins_off_.clear();
  Forget(rows, columns);
}

void TerminalOutput::Forget(int rows, int columns) {
  if (rows != rows_ || columns != columns_ || column_address_.empty()) {
    rows_ = rows;
    columns_ = columns;
    column_address_.assign(static_cast<std::size_t>(columns) + 1, "");
    for (int c = 0; c < columns; ++c) column_address_[c] = terminfo::Sent("hpa", c);
    row_address_.assign(static_cast<std::size_t>(rows) + 1, "");
    for (int r = 0; r < rows; ++r) row_address_[r] = terminfo::Sent("vpa", r);
    right_ = Steps("cuf", right_one_, columns);
    left_ = Steps("cub", left_one_, columns);
    // A line feed may also return the carriage: only the parameter form goes down.
    down_ = Steps("cud", "", rows);
    up_ = Steps("cuu", up_one_, rows);
    cursor_address_.assign(static_cast<std::size_t>(rows) * columns, "");
    cursor_address_made_.assign(static_cast<std::size_t>(rows) * columns, false);
  }
  shown_.assign(static_cast<std::size_t>(rows) * columns, Known{});
  wanted_.assign(static_cast<std::size_t>(rows) * columns, Known{});
  changed_rows_.assign(static_cast<std::size_t>(rows), {});
  cursor_known_ = false;
  look_known_ = false;
  cursor_shown_ = -1;
}

const std::string& TerminalOutput::CursorAddress(int row, int column) {
  std::size_t index = static_cast<std::size_t>(row) * columns_ + column;
  if (!cursor_address_made_[index]) {
    cursor_address_[index] = terminfo::Sent("cup", row, column);
    cursor_address_made_[index] = true;
  }
  return cursor_address_[index];
}

bool TerminalOutput::DrawnInLook(const TerminalCell& drawn) const {
  return drawn.background == look_.background && drawn.reverse == look_.reverse &&
         (drawn.ink_unseen || (drawn.foreground == look_.foreground && drawn.bold == look_.bold));
}

bool TerminalOutput::ColumnMove(int row, int from, int to, std::string& move, bool& rewrite) const {
  move.clear();
  rewrite = false;
  if (from == to) return true;
  std::string best = column_address_[to];
  if (to > from) {
    best = Shorter(best, right_[to - from]);
    // Sending the cells in between again moves as well, where they are known
    // and drawn in the current look (or show only a background that is the
    // current one).
    if (look_known_ && to - from <= kLongestRewrite) {
      std::string again;
      bool usable = true;
      for (int c = from; c < to && usable; ++c) {
        const Known& known = shown_[static_cast<std::size_t>(row) * columns_ + c];
        usable = known.known && DrawnInLook(known.cell);
        again.append(known.cell.text, known.cell.length);
      }
      if (usable && Shorter(best, again) == again) {
        best = again;
        rewrite = true;
      }
    }
  } else {
    best = Shorter(best, left_[from - to]);
  }
  if (!carriage_return_.empty()) {
    const std::string* other = nullptr;
    std::string returned;
    if (to == 0) {
      other = &carriage_return_;
    } else if (!right_[to].empty()) {
      returned = carriage_return_ + right_[to];
      other = &returned;
    }
    if (other != nullptr && other->size() < best.size()) {
      best = *other;
      rewrite = false;
    }
  }
  move = best;
  return !move.empty();
}

void TerminalOutput::MoveTo(int row, int column) {
  if (cursor_known_ && cursor_row_ == row && cursor_column_ == column) return;
  std::string best = CursorAddress(row, column);
  if (row == 0 && column == 0) best = Shorter(best, home_);
  if (cursor_known_) {
    std::string vertical;
    if (row != cursor_row_) {
      vertical = Shorter(row_address_[row],
                         row > cursor_row_ ? down_[row - cursor_row_] : up_[cursor_row_ - row]);
    }
    std::string along;
    bool rewrite = false;
    if ((row == cursor_row_ || !vertical.empty()) &&
        ColumnMove(row, cursor_column_, column, along, rewrite) &&
        vertical.size() + along.size() < best.size()) {
      best = vertical + along;
      if (rewrite) {
        // The cells sent again now have the current ink.
        for (int c = cursor_column_; c < column; ++c) {
          TerminalCell& drawn = shown_[static_cast<std::size_t>(row) * columns_ + c].cell;
          drawn.foreground = look_.foreground;
          drawn.bold = look_.bold;
        }
      }
    }
  }
  pending_ += best;
  cursor_known_ = true;
  cursor_row_ = row;
  cursor_column_ = column;
}

const std::string& TerminalOutput::Colour(bool foreground, int number) {
  static const std::string kNone;
  const std::string& form = foreground ? set_foreground_ : set_background_;
  if (form.empty() || number < 0) return kNone;
  auto [code, made] = colour_codes_[foreground ? 0 : 1].try_emplace(number);
  if (!made) return code->second;
  int sent = number;
  if (!ansi_colours_ && number < 16) {
    // The older codes number the colours with red and blue swapped.
    static constexpr int kSwapped[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    sent = kSwapped[number & 7] | (number & 8);
  }
  code->second = terminfo::Sent(
      foreground ? (ansi_colours_ ? "setaf" : "setf") : (ansi_colours_ ? "setab" : "setb"), sent);
  return code->second;
}

void TerminalOutput::AddRendition(std::string& codes, const std::string& code) const {
  // ESC [ parameters m, the parameters digits and semicolons.
  auto rendition = [](const std::string& text, std::size_t from) {
    if (text.size() < from + 3 || text.back() != 'm') return false;
    if (text.compare(from, 2, "\x1b[") != 0) return false;
    for (std::size_t i = from + 2; i + 1 < text.size(); ++i)
      if (!((text[i] >= '0' && text[i] <= '9') || text[i] == ';')) return false;
    return true;
  };
  if (code.empty()) return;
  std::size_t last = codes.rfind('\x1b');
  if (last != std::string::npos && rendition(codes, last) && rendition(code, 0) &&
      codes.size() > last + 3 && code.size() > 3) {
    codes.back() = ';';
    codes.append(code, 2, std::string::npos);
    return;
  }
  codes += code;
}

void TerminalOutput::SetLook(const TerminalCell& cell) {
  // Attributes are only switched off all together, colours with them. A
  // blank whose ink is unseen keeps whatever foreground and boldness there are.
  bool ink = !cell.ink_unseen;
  bool reset =
      !look_known_ || (look_.reverse && !cell.reverse) ||
      (cell.background < 0 && look_.background >= 0) ||
      (ink && ((look_.bold && !cell.bold) || (cell.foreground < 0 && look_.foreground >= 0)));
  std::string codes;
  if (reset) {
    codes += reset_;
    look_ = TerminalCell{};
    look_known_ = true;
  }
  if (ink && cell.bold && !look_.bold) AddRendition(codes, bold_);
  if (cell.reverse && !look_.reverse) AddRendition(codes, reverse_);
  if (ink && cell.foreground != look_.foreground)
    AddRendition(codes, Colour(true, cell.foreground));
  if (cell.background != look_.background) AddRendition(codes, Colour(false, cell.background));
  pending_ += codes;
  if (ink) {
    look_.bold = cell.bold;
    look_.foreground = cell.foreground;
  }
  look_.reverse = cell.reverse;
  look_.background = cell.background;
}

void TerminalOutput::Remember(Known& known, const TerminalCell& cell) const {
  known.cell = cell;
  known.cell.foreground = look_.foreground;
  known.cell.bold = look_.bold;
  known.known = true;
}

void TerminalOutput::Put(int row, int column, const TerminalCell& cell) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  std::size_t index = static_cast<std::size_t>(row) * columns_ + column;
  const Known& known = shown_[index];
  if (known.known && known.cell.Shows(cell)) {
    wanted_[index].known = false;
    return;
  }
  if (!wanted_[index].known) changed_rows_[row].push_back(column);
  wanted_[index] = {cell, true};
}

void TerminalOutput::Draw(int row, int column, const TerminalCell& cell) {
  Known& known = shown_[static_cast<std::size_t>(row) * columns_ + column];
  if (known.known && known.cell.Shows(cell)) return;
  bool last_cell = row == rows_ - 1 && column == columns_ - 1;
  if (last_cell && wrap_scrolls_ && margins_off_.empty()) {
    PutLastCell(row, column, cell);
    return;
  }
  MoveTo(row, column);
  SetLook(cell);
  if (last_cell && wrap_scrolls_) pending_ += margins_off_;
  pending_.append(cell.text, cell.length);
  if (last_cell && wrap_scrolls_) pending_ += margins_on_;
  Remember(known, cell);
  // At the right edge the cursor waits to wrap: where it is then differs by terminal.
  if (column + 1 >= columns_) {
    cursor_known_ = false;
  } else {
    cursor_column_ = column + 1;
  }
}

TerminalOutput::RowState TerminalOutput::SaveRow(int row) const {
  auto first = shown_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
  return {cursor_known_,
          cursor_row_,
          cursor_column_,
          look_known_,
          look_,
          pending_.size(),
          std::vector<Known>(first, first + columns_)};
}

void TerminalOutput::LoadRow(int row, const RowState& state) {
  cursor_known_ = state.cursor_known;
  cursor_row_ = state.cursor_row;
  cursor_column_ = state.cursor_column;
  look_known_ = state.look_known;
  look_ = state.look;
  std::copy(state.shown.begin(), state.shown.end(),
            shown_.begin() + static_cast<std::ptrdiff_t>(row) * columns_);
}

void TerminalOutput::DrawRow(int row) {
  std::vector<int>& columns = changed_rows_[row];
  if (columns.empty()) return;
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  std::erase_if(columns, [&](int column) {
    return !wanted_[static_cast<std::size_t>(row) * columns_ + column].known;
  });
  auto wanted = [&](int column) -> const TerminalCell& {
    return wanted_[static_cast<std::size_t>(row) * columns_ + column].cell;
  };
  // The cells in the order of the row.
  RowState before = SaveRow(row);
  for (int column : columns) Draw(row, column, wanted(column));
  // Then, where there are several colours, colour by colour, each along the
  // row: fewer colour codes for more cursor moves. The cheaper order is kept.
  std::vector<int> by_colour;
  std::vector<bool> taken(columns.size(), false);
  auto same_colours = [](const TerminalCell& a, const TerminalCell& b) {
    return a.background == b.background && a.reverse == b.reverse &&
           (a.ink_unseen || b.ink_unseen || (a.foreground == b.foreground && a.bold == b.bold));
  };
  int groups = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (taken[i]) continue;
    ++groups;
    TerminalCell first = wanted(columns[i]);
    for (std::size_t j = i; j < columns.size(); ++j) {
      if (taken[j] || !same_colours(first, wanted(columns[j]))) continue;
      // A cell whose ink shows fixes the group's ink.
      if (first.ink_unseen && !wanted(columns[j]).ink_unseen) first = wanted(columns[j]);
      taken[j] = true;
      by_colour.push_back(columns[j]);
    }
  }
  if (groups > 1 && by_colour.size() > 2) {
    std::string in_order = pending_.substr(before.pending_size);
    RowState after = SaveRow(row);
    pending_.resize(before.pending_size);
    LoadRow(row, before);
    for (int column : by_colour) Draw(row, column, wanted(column));
    if (pending_.size() - before.pending_size >= in_order.size()) {
      pending_.resize(before.pending_size);
      pending_ += in_order;
      LoadRow(row, after);
    }
  }
  for (int column : columns)
    wanted_[static_cast<std::size_t>(row) * columns_ + column].known = false;
  columns.clear();
}

void TerminalOutput::DrawChanges() {
  for (int row = 0; row < rows_; ++row) DrawRow(row);
}

void TerminalOutput::PutLastCell(int row, int column, const TerminalCell& cell) {
  // Written one column to the left, then pushed into place by inserting the
  // cell that belongs there; without a way to insert it stays as it is.
  Known& left = shown_[static_cast<std::size_t>(row) * columns_ + column - 1];
  if (column == 0 || !left.known || (insert_one_.empty() && insert_on_.empty())) return;
  MoveTo(row, column - 1);
  SetLook(cell);
  pending_.append(cell.text, cell.length);
  Known placed;
  Remember(placed, cell);
  cursor_column_ = column;
  MoveTo(row, column - 1);
  pending_ += insert_one_.empty() ? insert_on_ : insert_one_;
  SetLook(left.cell);
  pending_.append(left.cell.text, left.cell.length);
  Remember(left, left.cell);
  if (insert_one_.empty()) pending_ += insert_off_;
  cursor_column_ = column;
  shown_[static_cast<std::size_t>(row) * columns_ + column] = placed;
}

void TerminalOutput::PlaceCursor(int row, int column) {
  want_row_ = row;
  want_column_ = column;
}

void TerminalOutput::ShowCursor(bool shown) {
  want_cursor_ = shown;
}

void TerminalOutput::ResetAttributes() {
  DrawChanges();
  pending_ += reset_;
  look_ = TerminalCell{};
  look_known_ = true;
}

void TerminalOutput::Flush() {
  DrawChanges();
  if (!want_cursor_ && cursor_shown_ != 0) {
    // Hidden before the cells are drawn, so that it is not seen moving.
    pending_.insert(0, hide_cursor_);
    cursor_shown_ = 0;
  }
  if (want_cursor_) {
    if (want_row_ >= 0 && want_row_ < rows_ && want_column_ >= 0 && want_column_ < columns_)
      MoveTo(want_row_, want_column_);
    if (cursor_shown_ != 1) {
      // Normal first: some terminals' very visible form only adds blinking to
      // a cursor that must already be on.
      pending_ += normal_cursor_;
      pending_ += very_visible_;
      cursor_shown_ = 1;
    }
  }
  std::size_t sent = 0;
  while (sent < pending_.size()) {
    ssize_t n = ::write(fd_, pending_.data() + sent, pending_.size() - sent);
    ++writes_;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A terminal left non-blocking by another program: wait until it takes more.
        pollfd ready{fd_, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0) continue;
      }
      // The terminal is gone; what it shows no longer matters.
      break;
    }
    sent += static_cast<std::size_t>(n);
    bytes_sent_ += n;
  }
  pending_.clear();
}

}  // namespace platform
