#pragma once
// The terminal benchmark's anchor: a frame encoder of its own, apart from the
// front end's, that does what a good encoder of these frames does. It keeps
// the terminal cells it believes shown; a frame's changed cells go colour by
// colour across the whole frame, each colour's cells in screen order, and the
// cheapest of a few orders of the colours is kept. Between two cells of a
// colour it sends the cells in between where they already show that colour
// or a later colour redraws them, when that is cheaper than a cursor move. A
// run of one ASCII character goes as a repeat (rep) and a run of blanks as an
// erase (ech, with bce) where terminfo has them. Colour codes that change
// together go in one control sequence.
//
// The cells are given as the terminal shows them: a blank (or a full block
// that a background shows as well) as its background alone, in any ink.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Last, for its macros.
#include "frontends/terminal/curses_headers.h"

namespace bench {

struct TermCell {
  std::string text = " ";
  int foreground = -1;
  int background = -1;
  bool any_ink = false;  // a blank: only its background shows
};

class FrameEncoder {
 public:
  // The terminfo entry curses has loaded gives the strings.
  FrameEncoder(int rows, int columns)
      : rows_(rows),
        columns_(columns),
        shown_(static_cast<std::size_t>(rows) * columns),
        known_(shown_.size(), false) {
    auto cap = [](const char* name) {
      const char* value = tigetstr(name);
      return value != nullptr && value != reinterpret_cast<const char*>(-1) ? std::string(value)
                                                                            : std::string();
    };
    for (const char* name : {"cup", "hpa", "vpa", "cuf", "cub", "cuu", "cud", "cuf1", "cub1",
                             "cuu1", "cr", "setaf", "setab", "rep", "ech"})
      caps_[name] = cap(name);
    if (tigetflag("bce") <= 0) caps_["ech"].clear();
  }

  // The bytes that take the terminal from what it shows to `wanted` (every
  // cell of the terminal; cells that are `unused` stay as they are).
  long long Encode(const std::vector<TermCell>& wanted, const std::vector<bool>& used) {
    used_ = &used;
    std::vector<int> changed;
    for (int i = 0; i < rows_ * columns_; ++i)
      if (used[i] && !(known(i) && Matches(shown_[i], wanted[i]))) changed.push_back(i);
    if (changed.empty()) return 0;
    // The colours, each with its cells; a blank joins the largest colour of
    // its background.
    std::map<std::pair<int, int>, std::vector<int>> by_colour;
    std::vector<int> blanks;
    for (int i : changed) {
      if (wanted[i].any_ink)
        blanks.push_back(i);
      else
        by_colour[{wanted[i].background, wanted[i].foreground}].push_back(i);
    }
    for (int i : blanks) {
      std::pair<int, int> key{wanted[i].background, kAnyInk};
      std::size_t most = 0;
      for (auto& [colour, cells] : by_colour)
        if (colour.first == wanted[i].background && colour.second != kAnyInk && cells.size() > most)
          key = colour, most = cells.size();
      by_colour[key].push_back(i);
    }
    std::vector<std::vector<int>> groups;
    for (auto& [colour, cells] : by_colour) {
      std::sort(cells.begin(), cells.end());
      groups.push_back(cells);
    }
    // Orders tried: the screen's, the largest colour first, the smallest first.
    std::vector<std::vector<std::vector<int>>> orders;
    orders.push_back({changed});
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    orders.push_back(groups);
    std::reverse(groups.begin(), groups.end());
    orders.push_back(groups);
    State start = state_;
    std::vector<TermCell> start_shown = shown_;
    std::vector<bool> start_known = known_;
    std::string best;
    State best_state;
    std::vector<TermCell> best_shown;
    std::vector<bool> best_known;
    for (std::size_t k = 0; k < orders.size(); ++k) {
      state_ = start, shown_ = start_shown, known_ = start_known;
      out_.clear();
      for (const std::vector<int>& group : orders[k])
        for (int i : group)
          if (!(known(i) && Matches(shown_[i], wanted[i]))) Put(i, wanted);
      EndRun(-1, -1);
      if (k == 0 || out_.size() < best.size()) {
        best = out_, best_state = state_, best_shown = shown_, best_known = known_;
      }
    }
    state_ = best_state, shown_ = best_shown, known_ = best_known;
    return static_cast<long long>(best.size());
  }

 private:
  static constexpr int kAnyInk = -100;
  static constexpr int kUnknownInk = -200;
  static constexpr int kLongestGap = 12;
  struct State {
    bool at_known = false;
    int row = 0, column = 0;
    int foreground = -1000, background = -1000;  // unknown at first
    // The run of one text kept back: where it starts, how long.
    std::string run_text;
    int run_row = 0, run_column = 0, run_length = 0;
    bool run_blank = false;
  };

  bool known(int i) const { return !known_.empty() && known_[i]; }
  static bool Matches(const TermCell& shown, const TermCell& wanted) {
    return shown.text == wanted.text && shown.background == wanted.background &&
           (wanted.any_ink || shown.foreground == wanted.foreground);
  }
  std::string Param(const char* name, int a) const {
    const std::string& form = caps_.at(name);
    return form.empty() ? std::string() : std::string(tiparm(form.c_str(), a));
  }
  std::string Param(const char* name, int a, int b) const {
    const std::string& form = caps_.at(name);
    return form.empty() ? std::string() : std::string(tiparm(form.c_str(), a, b));
  }
  static void Keep(std::string& best, const std::string& other) {
    if (!other.empty() && other.size() < best.size()) best = other;
  }
  // The cheapest pure cursor move from (row, column), known or not.
  std::string Move(bool from_known, int row, int column, int to_row, int to_column) const {
    if (from_known && row == to_row && column == to_column) return {};
    std::string best = Param("cup", to_row, to_column);
    if (!from_known) return best;
    auto along = [&](int from, int to) -> std::string {
      if (from == to) return {};
      std::string way = Param("hpa", to);
      if (to > from) {
        Keep(way, Param("cuf", to - from));
        if (to - from <= 4) {
          std::string steps;
          for (int k = from; k < to; ++k) steps += caps_.at("cuf1");
          Keep(way, steps);
        }
      } else {
        Keep(way, Param("cub", from - to));
        if (from - to <= 4) {
          std::string steps;
          for (int k = to; k < from; ++k) steps += caps_.at("cub1");
          Keep(way, steps);
        }
      }
      Keep(way, caps_.at("cr") + (to > 0 ? Param("cuf", to) : std::string()));
      return way;
    };
    std::string down;
    if (to_row != row) {
      down = Param("vpa", to_row);
      Keep(down, to_row > row ? Param("cud", to_row - row) : Param("cuu", row - to_row));
      if (to_row == row - 1) Keep(down, caps_.at("cuu1"));
    }
    if (to_row == row || !down.empty()) {
      std::string way = down + along(column, to_column);
      if (to_column == column && down.empty()) way.clear();
      if (way.size() < best.size()) best = way;
    }
    return best;
  }
  bool InLook(const TermCell& cell) const {
    return cell.background == state_.background &&
           (cell.any_ink || cell.foreground == state_.foreground);
  }
  // Sends the text at the cursor, kept back while it repeats.
  void Text(const std::string& text, bool blank) {
    if (state_.run_length > 0 && text != state_.run_text) EndRun(-1, -1, false);
    if (state_.run_length == 0) {
      state_.run_text = text;
      state_.run_row = state_.row, state_.run_column = state_.column;
      state_.run_blank = true;
    }
    ++state_.run_length;
    state_.run_blank = state_.run_blank && blank;
    ++state_.column;
    state_.at_known = state_.column < columns_;
  }
  // Sends the run kept back; an erase leaves the cursor at the run's start,
  // so it is weighed with the move to (to_row, to_column) that follows.
  void EndRun(int to_row, int to_column, bool may_erase = true) {
    if (state_.run_length == 0) return;
    int n = state_.run_length;
    state_.run_length = 0;
    std::string plain;
    for (int k = 0; k < n; ++k) plain += state_.run_text;
    std::string text = plain;
    if (state_.run_text.size() == 1 && state_.run_text[0] >= ' ' && state_.run_text[0] < 127 &&
        !caps_.at("rep").empty())
      Keep(text, Param("rep", state_.run_text[0], n));
    if (may_erase && state_.run_blank && state_.run_text == " " && !caps_.at("ech").empty()) {
      std::string erase = Param("ech", n);
      std::size_t after_text = text.size(), after_erase = erase.size();
      if (to_row >= 0) {
        after_text += Move(state_.at_known, state_.row, state_.column, to_row, to_column).size();
        after_erase += Move(true, state_.run_row, state_.run_column, to_row, to_column).size();
      }
      if (after_erase < after_text) {
        out_ += erase;
        // Blanks in the background, in no ink that is known.
        for (int c = state_.run_column; c < state_.run_column + n; ++c) {
          TermCell& erased = shown_[state_.run_row * columns_ + c];
          erased.foreground = kUnknownInk;
          erased.any_ink = true;
        }
        state_.at_known = true;
        state_.row = state_.run_row, state_.column = state_.run_column;
        return;
      }
    }
    out_ += text;
  }
  void Look(const TermCell& cell) {
    std::string fore, back;
    if (!cell.any_ink && cell.foreground != state_.foreground)
      fore = Param("setaf", cell.foreground), state_.foreground = cell.foreground;
    if (cell.background != state_.background)
      back = Param("setab", cell.background), state_.background = cell.background;
    if (fore.empty() && back.empty()) return;
    EndRun(-1, -1, false);
    auto rendition = [](const std::string& code) {
      return code.size() > 3 && code.compare(0, 2, "\x1b[") == 0 && code.back() == 'm' &&
             code.find_first_not_of("0123456789;:", 2) == code.size() - 1;
    };
    if (!fore.empty() && !back.empty() && rendition(fore) && rendition(back))
      out_ += fore.substr(0, fore.size() - 1) + ";" + back.substr(2);
    else
      out_ += fore + back;
  }
  // Draws the cell `i`, getting there the cheapest way.
  void Put(int i, const std::vector<TermCell>& wanted) {
    int row = i / columns_, column = i % columns_;
    if (!(state_.at_known && state_.row == row && state_.column == column)) {
      std::string move = Move(state_.at_known, state_.row, state_.column, row, column);
      // Or the cells in between sent again: those that show the current
      // colours, and those still to be drawn (later colours draw them again).
      std::vector<const TermCell*> gap;
      bool usable = state_.at_known && state_.row == row && column > state_.column &&
                    column - state_.column <= kLongestGap;
      static const TermCell kBlank{" ", -1, -1, true};
      std::size_t gap_bytes = 0;
      for (int c = state_.column; usable && c < column; ++c) {
        int k = row * columns_ + c;
        bool pending = (*used_)[k] && !(known(k) && Matches(shown_[k], wanted[k]));
        const TermCell* sent = nullptr;
        if (pending)
          sent = InLook(wanted[k]) ? &wanted[k] : &kBlank;
        else if (known(k) && InLook(shown_[k]))
          sent = &shown_[k];
        usable = sent != nullptr;
        if (usable) gap.push_back(sent), gap_bytes += sent->text.size();
      }
      if (usable && gap_bytes < move.size()) {
        for (int c = state_.column, g = 0; c < column; ++c, ++g) {
          TermCell drawn = *gap[g];
          drawn.background = state_.background;
          if (!drawn.any_ink) drawn.foreground = state_.foreground;
          Text(drawn.text, drawn.any_ink);
          shown_[row * columns_ + c] = drawn;
          known_[row * columns_ + c] = true;
        }
      } else {
        EndRun(row, column);
        move = Move(state_.at_known, state_.row, state_.column, row, column);
        out_ += move;
        state_.at_known = true, state_.row = row, state_.column = column;
      }
    }
    Look(wanted[i]);
    TermCell drawn = wanted[i];
    if (drawn.any_ink) drawn.foreground = state_.foreground;
    Text(drawn.text, wanted[i].any_ink);
    shown_[i] = drawn;
    known_[i] = true;
  }
  int rows_, columns_;
  std::map<std::string, std::string> caps_;
  std::vector<TermCell> shown_;
  std::vector<bool> known_;
  const std::vector<bool>* used_ = nullptr;
  State state_;
  std::string out_;
};

}  // namespace bench
