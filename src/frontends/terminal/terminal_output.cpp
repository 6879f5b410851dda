#include "frontends/terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "frontends/terminal/terminfo.h"

namespace platform {

namespace {

// The longest run of unchanged cells that may be sent again to move the
// cursor past them, when that is cheaper than a cursor move.
constexpr int kLongestRewrite = 8;

// The ink of a cell erased: none that a colour number names.
constexpr int kUnknownInk = -2;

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

// A move by `n` with the parameter form or the one-step form repeated.
std::function<std::string(int)> Steps(const char* parametric, std::string one) {
  return [parametric = terminfo::Raw(parametric), one = std::move(one)](int n) {
    if (n == 0) return std::string();
    return Shorter(terminfo::Filled(parametric, n), n <= kLongestRewrite ? Repeated(one, n) : "");
  };
}

}  // namespace

bool TerminalCell::Shows(const TerminalCell& wanted) const {
  return length == wanted.length && std::memcmp(text, wanted.text, length) == 0 &&
         background == wanted.background && reverse == wanted.reverse &&
         (wanted.ink_unseen || (foreground == wanted.foreground && bold == wanted.bold));
}

TerminalOutput::TerminalOutput(int fd, int rows, int columns) : fd_(fd) {
  cursor_address_ = terminfo::Raw("cup");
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
  clear_ = terminfo::Sent("clear");
  original_colours_ = terminfo::Sent("op");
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
  repeat_ = terminfo::Raw("rep");
  // An erase leaves the current background only where the terminal says so.
  if (terminfo::Flag("bce")) erase_ = terminfo::Raw("ech");
  wrap_scrolls_ = terminfo::Flag("am") && !terminfo::Flag("xenl");
  if (margins_on_.empty()) margins_off_.clear();
  Forget(rows, columns);
}

void TerminalOutput::Forget(int rows, int columns) {
  if (rows != rows_ || columns != columns_ || !tables_made_) {
    rows_ = rows;
    columns_ = columns;
    tables_made_ = true;
    column_address_.Reset(columns + 1, [form = terminfo::Raw("hpa"), columns](int c) {
      return c < columns ? terminfo::Filled(form, c) : std::string();
    });
    row_address_.Reset(rows + 1, [form = terminfo::Raw("vpa"), rows](int r) {
      return r < rows ? terminfo::Filled(form, r) : std::string();
    });
    right_.Reset(columns + 1, Steps("cuf", right_one_));
    left_.Reset(columns + 1, Steps("cub", left_one_));
    // A line feed may also return the carriage: only the parameter form goes down.
    down_.Reset(rows + 1, Steps("cud", ""));
    up_.Reset(rows + 1, Steps("cuu", up_one_));
    cursor_addresses_.clear();
    erases_.Reset(columns + 1,
                  [this](int n) { return n == 0 ? std::string() : terminfo::Filled(erase_, n); });
  }
  FlushRun();
  shown_.assign(static_cast<std::size_t>(rows) * columns, Known{});
  wanted_.assign(static_cast<std::size_t>(rows) * columns, Known{});
  changed_rows_.assign(static_cast<std::size_t>(rows), {});
  // Room for a whole row at once, rather than grown a column at a time.
  for (std::vector<int>& columns_put : changed_rows_) columns_put.reserve(columns);
  cursor_known_ = false;
  look_known_ = false;
  cursor_shown_ = -1;
}

bool TerminalOutput::DrawnInLook(const TerminalCell& drawn) const {
  return drawn.background == look_.background && drawn.reverse == look_.reverse &&
         (drawn.ink_unseen || (drawn.foreground == look_.foreground && drawn.bold == look_.bold));
}

bool TerminalOutput::Erasable(const TerminalCell& cell) const {
  return cell.ink_unseen && !cell.reverse && !look_.reverse && cell.length == 1 &&
         cell.text[0] == ' ';
}

bool TerminalOutput::Pending(std::size_t index) const {
  return wanted_[index].known &&
         !(shown_[index].known && shown_[index].cell.Shows(wanted_[index].cell));
}

bool TerminalOutput::Rewrite(int row, int from, int to, std::string* text) const {
  if (!look_known_) return false;
  for (int c = from; c < to; ++c) {
    std::size_t index = static_cast<std::size_t>(row) * columns_ + c;
    const Known& known = shown_[index];
    const TerminalCell* sent = nullptr;
    if (Pending(index)) {
      // Drawn now where the current look is its own, else painted over with
      // a blank that its own pass draws again.
      static const TerminalCell kBlank{};
      sent = DrawnInLook(wanted_[index].cell) ? &wanted_[index].cell : &kBlank;
    } else if (known.known && DrawnInLook(known.cell)) {
      sent = &known.cell;
    } else {
      return false;
    }
    if (text != nullptr) text->append(sent->text, sent->length);
  }
  return true;
}

bool TerminalOutput::ColumnMove(int row, int from, int to, bool may_rewrite, std::string& move,
                                bool& rewrite) const {
  move.clear();
  rewrite = false;
  if (from == to) return true;
  std::string best = column_address_[to];
  if (to > from) {
    best = Shorter(best, right_[to - from]);
    // Sending the cells in between again moves as well.
    std::string again;
    if (may_rewrite && to - from <= kLongestRewrite && Rewrite(row, from, to, &again) &&
        Shorter(best, again) == again) {
      best = again;
      rewrite = true;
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

std::string TerminalOutput::BestMove(int row, int column, bool may_rewrite, bool& rewrite,
                                     std::size_t* vertical_length) const {
  rewrite = false;
  if (cursor_known_ && cursor_row_ == row && cursor_column_ == column) return {};
  auto [address, made] = cursor_addresses_.try_emplace(row * columns_ + column);
  if (made) address->second = terminfo::Filled(cursor_address_, row, column);
  std::string best = address->second;
  if (row == 0 && column == 0) best = Shorter(best, home_);
  if (cursor_known_) {
    std::string vertical;
    if (row != cursor_row_) {
      vertical = Shorter(row_address_[row],
                         row > cursor_row_ ? down_[row - cursor_row_] : up_[cursor_row_ - row]);
    }
    std::string along;
    bool again = false;
    if ((row == cursor_row_ || !vertical.empty()) &&
        ColumnMove(row, cursor_column_, column, may_rewrite, along, again) &&
        vertical.size() + along.size() < best.size()) {
      best = vertical + along;
      rewrite = again;
      if (vertical_length != nullptr) *vertical_length = vertical.size();
    }
  }
  return best;
}

void TerminalOutput::MoveTo(int row, int column) {
  if (cursor_known_ && cursor_row_ == row && cursor_column_ == column) return;
  FlushRun(true, row, column);
  bool rewrite = false;
  std::size_t vertical = 0;
  std::string best = BestMove(row, column, true, rewrite, &vertical);
  if (rewrite) {
    // The cells in between are sent again in the current look.
    Code(best.substr(0, vertical));
    cursor_row_ = row;
    for (int c = cursor_column_; c < column; ++c) {
      std::size_t index = static_cast<std::size_t>(row) * columns_ + c;
      Known& known = shown_[index];
      if (Pending(index)) {
        TerminalCell sent = DrawnInLook(wanted_[index].cell) ? wanted_[index].cell : TerminalCell{};
        if (!DrawnInLook(sent)) {
          sent.background = look_.background;
          sent.reverse = look_.reverse;
          sent.ink_unseen = true;
        }
        Text(sent.text, sent.length, Erasable(sent));
        Remember(known, sent);
      } else {
        Text(known.cell.text, known.cell.length, Erasable(known.cell));
        Remember(known, known.cell);
      }
      cursor_column_ = c + 1;
    }
    return;
  }
  Code(best);
  cursor_known_ = true;
  cursor_row_ = row;
  cursor_column_ = column;
}

void TerminalOutput::Code(const std::string& code) {
  if (code.empty()) return;
  FlushRun();
  pending_ += code;
}

void TerminalOutput::Text(const char* text, int length, bool erasable) {
  if (run_count_ > 0 && (length != run_text_length_ || std::memcmp(text, run_text_, length) != 0))
    FlushRun();
  if (run_count_ == 0) {
    std::memcpy(run_text_, text, length);
    run_text_length_ = length;
    run_row_ = cursor_row_;
    run_column_ = cursor_column_;
    run_erasable_ = true;
  }
  ++run_count_;
  run_erasable_ = run_erasable_ && erasable;
}

void TerminalOutput::FlushRun(bool may_erase, int next_row, int next_column) {
  if (run_count_ == 0) return;
  int count = run_count_;
  run_count_ = 0;
  // As it is, or as the character and a repeat of it.
  std::string text;
  bool ascii = run_text_length_ == 1 && run_text_[0] > ' ' - 1 && run_text_[0] < 127;
  if (!repeat_.empty() && ascii && count > 4) {
    auto [repeat, made] = repeats_.try_emplace(run_text_[0] * 4096 + count);
    if (made) repeat->second = terminfo::Filled(repeat_, run_text_[0], count);
    text = repeat->second;
  }
  if (text.empty() || static_cast<int>(text.size()) >= count * run_text_length_) {
    text.clear();
    for (int i = 0; i < count; ++i) text.append(run_text_, run_text_length_);
  }
  // Blanks erased leave the cursor where they start: cheaper where the
  // move that follows costs no more from there.
  if (may_erase && run_erasable_ && !erase_.empty() && count > 1) {
    const std::string& erase = erases_[static_cast<std::size_t>(count)];
    bool rewrite = false;
    std::size_t after = erase.size(), before = text.size();
    if (next_row >= 0) {
      before += BestMove(next_row, next_column, false, rewrite, nullptr).size();
      bool known = cursor_known_;
      int row = cursor_row_, column = cursor_column_;
      cursor_known_ = true, cursor_row_ = run_row_, cursor_column_ = run_column_;
      after += BestMove(next_row, next_column, false, rewrite, nullptr).size();
      cursor_known_ = known, cursor_row_ = row, cursor_column_ = column;
    }
    if (!erase.empty() && after < before) {
      pending_ += erase;
      // The erased cells show the background alone, in no known ink.
      for (int c = run_column_; c < run_column_ + count; ++c) {
        TerminalCell& cell = shown_[static_cast<std::size_t>(run_row_) * columns_ + c].cell;
        cell.foreground = kUnknownInk;
        cell.bold = false;
      }
      cursor_known_ = true;
      cursor_row_ = run_row_;
      cursor_column_ = run_column_;
      return;
    }
  }
  pending_ += text;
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
  code->second = terminfo::Filled(form, sent);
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
  // Most cells go in the look the one before them left.
  if (look_known_ && DrawnInLook(cell)) return;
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
  Code(codes);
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
  if (last_cell && wrap_scrolls_) Code(margins_off_);
  Text(cell.text, cell.length, Erasable(cell));
  if (last_cell && wrap_scrolls_) Code(margins_on_);
  Remember(known, cell);
  // At the right edge the cursor waits to wrap: where it is then differs by terminal.
  if (column + 1 >= columns_) {
    cursor_known_ = false;
  } else {
    cursor_column_ = column + 1;
  }
}

TerminalOutput::FrameState TerminalOutput::Save(const std::vector<int>& rows) const {
  FrameState state{cursor_known_,   cursor_row_, cursor_column_, look_known_, look_,
                   pending_.size(), {}};
  state.shown.reserve(rows.size() * columns_);
  for (int row : rows) {
    auto first = shown_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
    state.shown.insert(state.shown.end(), first, first + columns_);
  }
  return state;
}

void TerminalOutput::Load(const std::vector<int>& rows, const FrameState& state) {
  run_count_ = 0;  // a try that stopped may have left a run kept back
  cursor_known_ = state.cursor_known;
  cursor_row_ = state.cursor_row;
  cursor_column_ = state.cursor_column;
  look_known_ = state.look_known;
  look_ = state.look;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto first = state.shown.begin() + static_cast<std::ptrdiff_t>(i) * columns_;
    std::copy(first, first + columns_,
              shown_.begin() + static_cast<std::ptrdiff_t>(rows[i]) * columns_);
  }
}

bool TerminalOutput::DrawPasses(const std::vector<std::vector<int>>& passes, std::size_t limit) {
  std::size_t start = pending_.size();
  for (const std::vector<int>& pass : passes) {
    for (int index : pass) {
      Draw(index / columns_, index % columns_, wanted_[index].cell);
      if (pending_.size() - start >= limit) return false;
    }
  }
  FlushRun(true);
  return pending_.size() - start < limit;
}

std::vector<std::vector<int>> TerminalOutput::ColourPasses(const std::vector<int>& cells) const {
  // A pass a look: background and reverse, and the ink where it shows. A
  // blank whose ink is unseen joins the largest pass of glyphs of its
  // background, else a pass of blanks. The cells come in screen order and
  // keep it in their passes.
  std::vector<TerminalCell> looks;
  std::vector<std::size_t> sizes, pass_of(cells.size());
  auto same = [](const TerminalCell& a, const TerminalCell& b, bool ink) {
    return a.background == b.background && a.reverse == b.reverse &&
           (!ink || (a.foreground == b.foreground && a.bold == b.bold));
  };
  auto find = [&](const TerminalCell& cell, bool unseen) {
    std::size_t best = looks.size();
    for (std::size_t pass = 0; pass < looks.size(); ++pass) {
      if (looks[pass].ink_unseen != unseen || !same(looks[pass], cell, !unseen && !cell.ink_unseen))
        continue;
      if (best == looks.size() || sizes[pass] > sizes[best]) best = pass;
    }
    return best;
  };
  for (int unseen = 0; unseen < 2; ++unseen) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const TerminalCell& cell = wanted_[cells[i]].cell;
      if (cell.ink_unseen != (unseen == 1)) continue;
      std::size_t pass = find(cell, false);
      if (unseen == 1 && pass == looks.size()) pass = find(cell, true);
      if (pass == looks.size()) {
        looks.push_back(cell);
        looks.back().ink_unseen = unseen == 1;
        sizes.push_back(0);
      }
      // The blanks do not change which pass of glyphs is the largest.
      if (unseen == 0 || looks[pass].ink_unseen) ++sizes[pass];
      pass_of[i] = pass;
    }
  }
  std::vector<std::vector<int>> passes(looks.size());
  for (std::size_t i = 0; i < cells.size(); ++i) passes[pass_of[i]].push_back(cells[i]);
  return passes;
}

void TerminalOutput::DrawChanges() {
  // The cells put, in screen order.
  std::vector<int> cells, rows;
  std::size_t put = 0;
  for (const std::vector<int>& columns : changed_rows_) put += columns.size();
  cells.reserve(put);
  for (int row = 0; row < rows_; ++row) {
    if (changed_rows_[row].empty()) continue;
    rows.push_back(row);
    for (int column = 0; column < columns_; ++column) {
      std::size_t index = static_cast<std::size_t>(row) * columns_ + column;
      if (wanted_[index].known) cells.push_back(static_cast<int>(index));
    }
  }
  if (!cells.empty()) {
    FlushRun();
    // Colour by colour, the smallest pass first and then the largest first:
    // fewer colour codes for more cursor moves (the screen's own order is
    // the cheaper only now and then, and not by much). The cheaper is kept:
    // drawn again where it was not the last tried, so that only the terminal
    // as it was is kept aside. A try that grows past the best so far stops.
    // A frame that draws most of the terminal afresh (the first, or the
    // first after a resize) goes in the screen's order at once: its moves
    // are few, and it is drawn soonest so.
    std::size_t fresh = 0;
    for (int index : cells) fresh += shown_[index].known ? 0 : 1;
    bool most = fresh * 2 > static_cast<std::size_t>(rows_) * columns_;
    std::vector<std::vector<int>> passes;
    if (most)
      passes.push_back(std::move(cells));
    else
      passes = ColourPasses(cells);
    std::stable_sort(passes.begin(), passes.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    int orders = passes.size() > 1 && !most ? 2 : 1;
    bool smallest_first = true;
    auto draw = [&](int order, std::size_t limit) {
      if (((order == 0) && !most) != smallest_first) {
        std::reverse(passes.begin(), passes.end());
        smallest_first = !smallest_first;
      }
      return DrawPasses(passes, limit);
    };
    // Only where there is a choice is the terminal as it was kept aside.
    FrameState before = orders > 1 ? Save(rows) : FrameState{};
    std::size_t best_size = SIZE_MAX;
    int best = 0;
    for (int order = 0; order < orders; ++order) {
      if (order > 0) pending_.resize(before.pending_size), Load(rows, before);
      if (draw(order, best_size)) best_size = pending_.size() - before.pending_size, best = order;
    }
    if (best != orders - 1) {
      pending_.resize(before.pending_size);
      Load(rows, before);
      draw(best, SIZE_MAX);
    }
  }
  for (int row : rows) {
    for (int column : changed_rows_[row])
      wanted_[static_cast<std::size_t>(row) * columns_ + column].known = false;
    changed_rows_[row].clear();
  }
}

void TerminalOutput::PutLastCell(int row, int column, const TerminalCell& cell) {
  // Written one column to the left, then pushed into place by inserting the
  // cell that belongs there; without a way to insert it stays as it is.
  Known& left = shown_[static_cast<std::size_t>(row) * columns_ + column - 1];
  if (column == 0 || !left.known || (insert_one_.empty() && insert_on_.empty())) return;
  MoveTo(row, column - 1);
  SetLook(cell);
  Text(cell.text, cell.length, false);
  Known placed;
  Remember(placed, cell);
  cursor_column_ = column;
  MoveTo(row, column - 1);
  Code(insert_one_.empty() ? insert_on_ : insert_one_);
  SetLook(left.cell);
  Text(left.cell.text, left.cell.length, false);
  Remember(left, left.cell);
  if (insert_one_.empty()) Code(insert_off_);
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
  Code(reset_);
  look_ = TerminalCell{};
  look_known_ = true;
}

bool TerminalOutput::ClearAsCurses(bool in_colour) {
  // Curses' colour pair 0, white on black, where it has started colours;
  // without an erase in the current background it writes blanks instead.
  if (clear_.empty()) return false;
  if (in_colour) {
    if (!terminfo::Flag("bce")) return false;
    const std::string& white = Colour(true, 7);
    const std::string& black = Colour(false, 0);
    if (white.empty() || black.empty()) return false;
    Code(original_colours_);
    Code(white);
    Code(black);
  }
  Code(clear_);
  // What the terminal shows is unknown to the output still, as after a
  // clear by curses: the first frame draws all it covers.
  look_known_ = false;
  cursor_known_ = false;
  return true;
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
      Code(normal_cursor_);
      Code(very_visible_);
      cursor_shown_ = 1;
    }
  }
  FlushRun();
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
