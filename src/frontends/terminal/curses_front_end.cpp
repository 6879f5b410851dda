#include "frontends/terminal/curses_front_end.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "frontends/terminal/crash_restore.h"
#include "frontends/terminal/curses_keys.h"
#include "frontends/terminal/terminal_look.h"
#include "frontends/terminal/terminfo.h"
#include "machine/cp437.h"
#include "machine/local_time.h"
#include "machine/text_mode.h"
#include "system/errors.h"
#include "system/interrupts.h"
#include "system/process.h"

// Last, for its macros.
#include "frontends/terminal/curses_headers.h"

namespace platform {

namespace {

constexpr int kCells = platform::kPageCells;
// How long to rest when input is said to be ready but gives nothing (a
// closed terminal), rather than spin.
constexpr std::chrono::milliseconds kIdleInput{50};
// How long a lone Esc byte waits for the rest of a key sequence.
constexpr int kEscapeDelayMs = 25;
// Curses reads the mouse reports; for the moves it asks the terminal to
// report every move (any-event tracking), and only those with the button held
// are wanted here (button-event tracking).
constexpr char kReportDrags[] = "\033[?1003l\033[?1002h";
constexpr char kStopDrags[] = "\033[?1002l";
constexpr mmask_t kMouseReports = BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION;

// Marks an entry of the drawn-cells belief as known, and as drawn in a shared row.
constexpr uint32_t kKnown = 1u << 17;
constexpr uint32_t kShared = 1u << 19;

// A terminal of one row fewer than the screen still shows it (see RowFit).
constexpr int kShortRows = platform::kRows - 1;
constexpr wchar_t kUpperHalfGlyph = L'\u2580', kLowerHalfGlyph = L'\u2584';
constexpr wchar_t kMarkAbove = L'\u25B2', kMarkBelow = L'\u25BC';
// The terminal's window title saved on its stack, and back (xterm's window operations).
constexpr char kPushTitle[] = "\033[22;0t";
constexpr char kPopTitle[] = "\033[23;0t";

bool Usable(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

// The column's bytes in the terminal's character encoding; false when the
// glyph has none there.
bool Encode(wchar_t glyph, TerminalCell& cell) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t length = std::wcrtomb(bytes, glyph, &state);
  if (length == static_cast<std::size_t>(-1) || length > sizeof cell.text) return false;
  std::memcpy(cell.text, bytes, length);
  cell.length = static_cast<uint8_t>(length);
  return true;
}

// The time left until `until`, as a wait takes it: negative for no end.
std::chrono::nanoseconds Remaining(Clock::time_point until, Clock::time_point now) {
  if (until == Clock::time_point::max()) return std::chrono::nanoseconds(-1);
  return std::max(std::chrono::nanoseconds(0),
                  std::chrono::duration_cast<std::chrono::nanoseconds>(until - now));
}

// Splits the text into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

CursesFrontEnd::CursesFrontEnd(FILE* out, FILE* in, const char* term_type) : out_(out) {
  // The character type only: numbers and messages stay in the C locale.
  std::setlocale(LC_CTYPE, "");
  input_fd_ = fileno(in);
  SaveTerminalModes(input_fd_);
  CatchFatalSignals();
  screen_ = newterm(term_type, out, in);
  if (screen_ == nullptr) {
    const char* name = term_type != nullptr ? term_type : std::getenv("TERM");
    throw std::runtime_error(name != nullptr
                                 ? std::string("cannot use the terminal type ") + name
                                 : std::string("cannot find the terminal type: TERM is not set"));
  }
  set_term(screen_);
  active_ = true;
  WakeOnResize();
  // The program owns the keyboard, as on the PC: no echo, no line editing, and
  // no signals from keys (Ctrl-C arrives as a byte and is taken as an interrupt).
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);

  ColourDepth depth = ColourDepth::kNone;
  if (has_colors() && start_color() == OK) depth = DepthForColourCount(COLORS);
  colour_depth_ = static_cast<int>(depth);
  for (int signal = 0; signal < 2; ++signal) {
    for (int colour = 0; colour < 16; ++colour) {
      terminal_colours_[signal][0][colour] = PcTerminalColour(colour, signal == 1, depth, true);
      terminal_colours_[signal][1][colour] = PcTerminalColour(colour, signal == 1, depth, false);
      // Eight-colour terminals have no light backgrounds.
      const TerminalColour& fore = terminal_colours_[signal][0][colour];
      solid_as_blank_[signal][colour] = depth != ColourDepth::kNone && !fore.bold &&
                                        terminal_colours_[signal][1][colour].number == fore.number;
    }
  }

  // Hiding the cursor sends what curses has set the terminal up with so far.
  curs_set(0);
  if (!Usable(tigetstr("cup"))) {
    Restore();
    throw std::runtime_error(std::string("the terminal type ") +
                             (term_type != nullptr ? term_type : std::getenv("TERM")) +
                             " cannot place the cursor");
  }

  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  output_ = std::make_unique<TerminalOutput>(fileno(out_), rows, columns);
  title_start_ = terminfo::Raw("tsl");
  title_end_ = terminfo::Raw("fsl");
  if (title_start_.empty() && terminfo::Flag("XT")) {
    title_start_ = "\033]2;";
    title_end_ = "\007";
  }
  // The PC cursor is a blinking block; take that shape where terminfo says
  // how. It goes with the first frame.
  char* shape = tigetstr("Ss");
  char* normal = tigetstr("Se");
  if (Usable(shape) && Usable(normal)) {
    output_->Send(tiparm(shape, 1));
    cursor_normal_ = normal;
  }
  // The frames are written by the output alone, and curses only reads keys.
  // The output clears the terminal with its first frame, as curses would:
  // curses' own first refresh, which only clears it, costs more than the
  // frame. Its windows are left untouched, so that reading a key refreshes
  // nothing. Where the output cannot clear as curses does, curses clears.
  if (!output_->ClearAsCurses(depth != ColourDepth::kNone)) {
    werase(stdscr);
    wrefresh(stdscr);
    std::fflush(out_);
  }
  untouchwin(stdscr);
  Relayout();
  PrepareCrashRestore();
  blink_clock_ = BlinkClock(Now());
}

void CursesFrontEnd::PrepareCrashRestore() {
  // What leaving the screen would send, prepared now for a signal handler to
  // write as it is: plain colours, the cursor back, the keypad and the
  // alternate screen left.
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  std::string sequence = terminfo::Sent("sgr0") + terminfo::Sent("cnorm") + terminfo::Sent("Se") +
                         terminfo::Sent("cup", std::max(0, rows - 1), 0) + terminfo::Sent("rmkx") +
                         terminfo::Sent("rmcup");
  // The mouse reports off, where the terminal has them.
  if (Usable(tigetstr("kmous")))
    sequence += std::string(kStopDrags) + "\033[?1003l\033[?1006;1000l";
  if (title_saved_) sequence += kPopTitle;
  ArmTerminalRestore(fileno(out_), sequence);
}

CursesFrontEnd::~CursesFrontEnd() {
  Restore();
}

void CursesFrontEnd::SendToTerminal(const char* capability_string) {
  // Straight to the stream: curses has nothing of its own buffered at the
  // moments this is used (set-up, and after the last refresh).
  std::fputs(capability_string, out_);
  std::fflush(out_);
}

const CursesFrontEnd::Look& CursesFrontEnd::LookOf(uint8_t code, bool wide) {
  // Made on first use: a start asks only about the codes its first frames show.
  std::unique_ptr<std::array<Look, 256>>& looks = wide ? wide_looks_ : narrow_looks_;
  if (looks == nullptr) looks = std::make_unique<std::array<Look, 256>>();
  Look& look = (*looks)[code];
  std::bitset<256>& made = wide ? wide_looks_made_ : narrow_looks_made_;
  if (made[code]) return look;
  made[code] = true;
  // A glyph the terminal draws wider or narrower than one column would shift
  // the rest of the row; such glyphs are drawn as plain ones.
  // Each glyph is asked about once; printable ASCII is one column and its
  // own byte in every locale.
  auto column = [this](char32_t glyph, TerminalCell& cell, bool& solid) {
    cell = TerminalCell{};
    solid = glyph == kFullBlockGlyph;
    if (glyph == U' ') return;
    if (glyph > U' ' && glyph < 0x7F) {
      cell.text[0] = static_cast<char>(glyph);
      return;
    }
    auto [known, fresh] = glyph_cells_.try_emplace(glyph);
    if (fresh) {
      TerminalCell& drawn = known->second;
      if (::wcwidth(static_cast<wchar_t>(glyph)) != 1 ||
          !Encode(static_cast<wchar_t>(glyph), drawn)) {
        drawn = TerminalCell{};
        if (glyph == kFullBlockGlyph) {
          drawn.reverse = true;
        } else {
          drawn.text[0] = PlainGlyph(glyph);
        }
      }
    }
    cell = known->second;
  };
  if (wide) {
    WideGlyphs glyphs = WideGlyphsFor(code);
    column(glyphs.left, look.column[0], look.solid[0]);
    column(glyphs.right, look.column[1], look.solid[1]);
  } else {
    column(NarrowGlyph(code), look.column[0], look.solid[0]);
    look.column[1] = TerminalCell{};
    look.solid[1] = false;
  }
  return look;
}

void CursesFrontEnd::Relayout() {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  Layout layout;
  layout.too_small = rows < kShortRows || columns < platform::kColumns;
  layout.short_rows = rows == kShortRows;
  layout.cell_width = columns >= 2 * platform::kColumns ? 2 : 1;
  int width = platform::kColumns * layout.cell_width;
  layout.framed = rows >= platform::kRows + 2 && columns >= width + 2;
  layout.top = std::max(0, (rows - platform::kRows) / 2);
  layout.left = std::max(0, (columns - width) / 2);
  int status_row = layout.top + platform::kRows + (layout.framed ? 1 : 0);
  layout.status_row = status_row < rows ? status_row : -1;
  layout_ = layout;
  fit_ = RowFit{};
  drawn_mark_row_ = -1;
  // Whatever the terminal showed is gone or moved.
  drawn_.fill(0);
  frame_drawn_ = false;
  message_shown_ = false;
  // The terminal has just been cleared.
  drawn_status_.clear();
}

void CursesFrontEnd::Present(const Frame& frame) {
  if (frame.page0 == nullptr) return;
  // A short terminal fits its rows to what changed.
  for (int row = 0; row < platform::kRows && layout_.short_rows; ++row) {
    int first = 2 * row * platform::kColumns, length = 2 * platform::kColumns;
    if (!std::equal(page_.begin() + first, page_.begin() + first + length, frame.page0 + first))
      changed_rows_ |= 1u << row;
  }
  std::copy_n(frame.page0, page_.size(), page_.begin());
  shown_ = frame.display;
  shown_.border &= 0x0F;
  have_frame_ = true;
  Draw();
  TakeKeysAsKeys();
}

void CursesFrontEnd::TakeKeysAsKeys() {
  // Once the first frame is out: what curses learns of the terminal's keys
  // costs more than the frame. Keys read before it are only those a prompt
  // discards; every wait for a key presents first.
  if (keypad_on_ || !active_) return;
  keypad(stdscr, TRUE);
  keypad_on_ = true;
}

void CursesFrontEnd::Draw() {
  if (!active_ || !have_frame_) return;
  if (layout_.too_small) {
    if (!message_shown_) ShowSizeMessage();
    return;
  }
  if (shown_.colour_signal != drawn_signal_) {
    // Every colour changes with the signal.
    drawn_.fill(0);
    frame_drawn_ = false;
    drawn_signal_ = shown_.colour_signal;
  }
  if (layout_.short_rows) FitRowsToTerminal();
  changed_rows_ = 0;
  bool hidden_phase = blink_clock_.BlinkHidden(Now());
  blinking_ = false;
  int cursor_cell = -1;
  if (shown_.cursor_visible) {
    cursor_cell = (std::clamp(shown_.cursor_row, 1, platform::kRows) - 1) * platform::kColumns +
                  std::clamp(shown_.cursor_column, 1, platform::kColumns) - 1;
  }
  bool shared = fit_.kind == RowFit::Kind::kMerge;
  for (int i = 0; i < kCells; ++i) {
    int row = i / platform::kColumns + 1;
    int terminal_row = TerminalRowOf(fit_, row);
    if (terminal_row < 0) continue;
    uint8_t code = page_[2 * i];
    uint8_t attribute = page_[2 * i + 1];
    if (shared && (row == fit_.row || row == fit_.row + 1)) {
      // The pair is drawn with its upper row; both cells are solid.
      if (row != fit_.row) continue;
      int below = i + platform::kColumns;
      uint32_t upper_state = kKnown | kShared | code | (attribute << 8);
      uint32_t lower_state = kKnown | kShared | page_[2 * below] | (page_[2 * below + 1] << 8);
      if (drawn_[i] == upper_state && drawn_[below] == lower_state) continue;
      DrawSharedCell(i % platform::kColumns, terminal_row, SolidColour(code, attribute),
                     SolidColour(page_[2 * below], page_[2 * below + 1]));
      drawn_[i] = upper_state;
      drawn_[below] = lower_state;
      continue;
    }
    bool blinks = (attribute & kBlinkBit) != 0 && !IsBlankCode(code);
    blinking_ = blinking_ || blinks;
    bool hide = blinks && hidden_phase;
    bool exact = blinks || i == cursor_cell;
    uint32_t state =
        kKnown | code | (attribute << 8) | (hide ? 1u << 16 : 0u) | (exact ? 1u << 18 : 0u);
    if (drawn_[i] == state) continue;
    DrawCell(i, terminal_row, code, attribute, hide, exact);
    drawn_[i] = state;
  }
  drawn_blink_hidden_ = hidden_phase;
  if (!frame_drawn_ || drawn_border_ != shown_.border) {
    if (layout_.framed) DrawFrame();
    frame_drawn_ = true;
    drawn_border_ = shown_.border;
  }
  DrawMark();
  DrawStatus();
  PlaceCursor();
  output_->Flush();
  DrawTitle();
}

void CursesFrontEnd::FitRowsToTerminal() {
  int cursor_row = shown_.cursor_visible ? std::clamp(shown_.cursor_row, 1, platform::kRows) : 0;
  RowFit fit = FitRows(page_.data(), cursor_row, changed_rows_, fit_);
  if (fit == fit_) return;
  // Rows move: every cell is drawn again where it now goes.
  fit_ = fit;
  drawn_.fill(0);
}

void CursesFrontEnd::DrawSharedCell(int column, int terminal_row, int upper, int lower) {
  TerminalCell cell;
  int signal = shown_.colour_signal ? 1 : 0;
  bool in_colour = static_cast<ColourDepth>(colour_depth_) != ColourDepth::kNone;
  if (upper == lower || !Encode(kUpperHalfGlyph, cell)) {
    BlankInColour(upper, cell);
  } else if (!in_colour) {
    // Without colours a half is either lit or dark.
    bool upper_lit = upper != 0, lower_lit = lower != 0;
    if (upper_lit == lower_lit) {
      cell = TerminalCell{};
      cell.reverse = upper_lit;
    } else if (lower_lit) {
      Encode(kLowerHalfGlyph, cell);
    }
  } else {
    // The upper half in ink on the lower one's background; the other way up
    // where only the upper colour can be a background (no light ones on
    // eight-colour terminals).
    bool flip = !solid_as_blank_[signal][lower] && solid_as_blank_[signal][upper];
    if (flip) Encode(kLowerHalfGlyph, cell);
    ColoursFor(flip ? lower : upper, flip ? upper : lower, cell);
  }
  int x = layout_.left + column * layout_.cell_width;
  for (int k = 0; k < layout_.cell_width; ++k)
    output_->Put(layout_.top + terminal_row, x + k, cell);
}

void CursesFrontEnd::DrawMark() {
  // Beside the first or the last row, whichever has the row left out beyond it.
  int row = -1;
  if (fit_.lossy && layout_.left > 0) row = fit_.row == 1 ? 0 : kShortRows - 1;
  if (row == drawn_mark_row_) return;
  if (drawn_mark_row_ >= 0) output_->Put(layout_.top + drawn_mark_row_, layout_.left - 1, {});
  if (row >= 0) {
    TerminalCell mark;
    if (!Encode(fit_.row == 1 ? kMarkAbove : kMarkBelow, mark))
      mark.text[0] = fit_.row == 1 ? '^' : 'v';
    output_->Put(layout_.top + row, layout_.left - 1, mark);
  }
  drawn_mark_row_ = row;
}

void CursesFrontEnd::DrawTitle() {
  std::string title;
  if (layout_.status_row < 0) title = status_;
  if (fit_.lossy && layout_.left == 0)
    title += std::string(title.empty() ? "" : "  ") +
             (fit_.row == 1 ? "row 1 is above the terminal" : "row 25 is below the terminal");
  if (title == drawn_title_ || title_start_.empty()) return;
  drawn_title_ = title;
  if (title.empty()) {
    // The terminal's own title back from its stack.
    if (title_saved_) SendToTerminal(kPopTitle);
    title_saved_ = false;
    PrepareCrashRestore();
    return;
  }
  for (char& c : title)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  std::string sequence;
  if (!title_saved_) sequence += kPushTitle;
  sequence += title_start_ + "lifeforms - " + title + title_end_;
  SendToTerminal(sequence.c_str());
  if (!title_saved_) {
    title_saved_ = true;
    PrepareCrashRestore();
  }
}

void CursesFrontEnd::ColoursFor(int foreground, int background, TerminalCell& cell) const {
  int signal = shown_.colour_signal ? 1 : 0;
  const TerminalColour& fore = terminal_colours_[signal][0][foreground];
  cell.bold = fore.bold;
  if (static_cast<ColourDepth>(colour_depth_) == ColourDepth::kNone) {
    // Without colours, a light background shows as reverse video.
    cell.foreground = cell.background = -1;
    cell.reverse = Luminance(kPcPalette[background]) > Luminance(kPcPalette[foreground]);
    return;
  }
  cell.reverse = false;
  cell.foreground = fore.number;
  cell.background = terminal_colours_[signal][1][background].number;
}

void CursesFrontEnd::BlankInColour(int colour, TerminalCell& cell) const {
  ColoursFor(colour, colour, cell);
  cell.ink_unseen = static_cast<ColourDepth>(colour_depth_) != ColourDepth::kNone;
}

void CursesFrontEnd::DrawCell(int index, int terminal_row, uint8_t code, uint8_t attribute,
                              bool hide_glyph, bool exact) {
  static const Look kBlank{};
  platform::Attribute colours = platform::UnpackAttribute(attribute);
  TerminalCell look_colours;
  ColoursFor(colours.foreground, colours.background, look_colours);
  int signal = shown_.colour_signal ? 1 : 0;
  bool in_colour = static_cast<ColourDepth>(colour_depth_) != ColourDepth::kNone;
  int width = layout_.cell_width;
  const Look& look = hide_glyph ? kBlank : LookOf(code, width == 2);
  int row = terminal_row, column = index % platform::kColumns;
  for (int k = 0; k < width; ++k) {
    TerminalCell cell = look.column[k];
    int x = layout_.left + column * width + k;
    // A full block shows its foreground alone, as a blank of that background does.
    if (!exact && look.solid[k] && solid_as_blank_[signal][colours.foreground]) {
      TerminalCell blank;
      BlankInColour(colours.foreground, blank);
      output_->Put(layout_.top + row, x, blank);
      continue;
    }
    bool glyph_reverse = cell.reverse;
    cell.bold = look_colours.bold;
    cell.reverse = look_colours.reverse != glyph_reverse;
    cell.foreground = look_colours.foreground;
    cell.background = look_colours.background;
    cell.ink_unseen =
        !exact && in_colour && !cell.reverse && cell.length == 1 && cell.text[0] == ' ';
    output_->Put(layout_.top + row, x, cell);
  }
}

void CursesFrontEnd::DrawFrame() {
  TerminalCell blank;
  BlankInColour(shown_.border, blank);
  int top = layout_.top - 1, bottom = layout_.top + platform::kRows;
  int left = layout_.left - 1, right = layout_.left + platform::kColumns * layout_.cell_width;
  for (int x = left; x <= right; ++x) output_->Put(top, x, blank);
  for (int y = top + 1; y < bottom; ++y) {
    output_->Put(y, left, blank);
    output_->Put(y, right, blank);
  }
  for (int x = left; x <= right; ++x) output_->Put(bottom, x, blank);
}

void CursesFrontEnd::ShowStatus(const std::string& text) {
  // Drawn with the next frame, so that it keeps step with the screen.
  status_ = text;
}

void CursesFrontEnd::DrawStatus() {
  int row = layout_.status_row;
  if (status_ == drawn_status_ || row < 0) return;
  int columns = getmaxx(stdscr);
  // From the frame's left edge, in the terminal's own colours, cut at the
  // frame's right edge; blanks over what is left of a longer line.
  int left = layout_.framed ? layout_.left - 1 : layout_.left;
  int width = platform::kColumns * layout_.cell_width + (layout_.framed ? 2 : 0);
  int length = static_cast<int>(std::max(status_.size(), drawn_status_.size()));
  width = std::min({width, columns - left, length});
  for (int i = 0; i < width; ++i) {
    TerminalCell cell;
    if (i < static_cast<int>(status_.size())) cell.text[0] = status_[i];
    output_->Put(row, left + i, cell);
  }
  drawn_status_ = status_;
}

void CursesFrontEnd::ShowSizeMessage() {
  // Curses draws the message on a screen it clears: what the output drew is
  // unknown to it, and what curses draws is unknown to the output.
  output_->ShowCursor(false);
  output_->ResetAttributes();
  output_->Flush();
  clearok(curscr, TRUE);
  werase(stdscr);
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  // Sizes are kept on one line: their blanks are joined until printed.
  constexpr char kJoin = '\x01';
  const std::string by = std::string(1, kJoin) + "x" + kJoin;
  std::string needed =
      "Please make the terminal at least 40" + by + std::to_string(kShortRows) + ".";
  std::string now = "It is now " + std::to_string(columns) + by + std::to_string(rows) + ".";
  std::vector<std::string> lines = WrapWords(needed, std::max(1, columns));
  for (std::string& line : WrapWords(now, std::max(1, columns))) lines.push_back(line);
  for (std::string& line : lines) std::replace(line.begin(), line.end(), kJoin, ' ');
  int first = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  for (int i = 0; i < static_cast<int>(lines.size()) && first + i < rows; ++i) {
    int x = std::max(0, (columns - static_cast<int>(lines[i].size())) / 2);
    mvwaddnstr(stdscr, first + i, x, lines[i].c_str(), columns - x);
  }
  leaveok(stdscr, TRUE);
  wrefresh(stdscr);
  output_->Forget();
  message_shown_ = true;
}

void CursesFrontEnd::PlaceCursor() {
  // Text output may leave the cursor just past the row's end.
  int row = TerminalRowOf(fit_, std::clamp(shown_.cursor_row, 1, platform::kRows));
  bool shown = shown_.cursor_visible && row >= 0;
  if (shown) {
    int column = std::clamp(shown_.cursor_column, 1, platform::kColumns);
    output_->PlaceCursor(layout_.top + row, layout_.left + (column - 1) * layout_.cell_width);
  }
  output_->ShowCursor(shown);
}

void CursesFrontEnd::CheckInterrupt() {
  if (int signal_number = PendingInterrupt()) throw Interrupted{signal_number};
}

void CursesFrontEnd::Repaint() {
  // After a resize (curses has resized its windows) or a stop: curses clears
  // the terminal, and the screen is drawn afresh in the layout of its size.
  clearok(curscr, TRUE);
  werase(stdscr);
  wrefresh(stdscr);
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  output_->Forget(rows, columns);
  Relayout();
  PrepareCrashRestore();
  Draw();
}

bool CursesFrontEnd::ReadInput(std::deque<Key>& queue) {
  if (!active_) return false;
  wtimeout(stdscr, 0);
  wint_t code = 0;
  int kind = wget_wch(stdscr, &code);
  if (kind == ERR) return false;
  if (kind == KEY_CODE_YES) {
    if (code == KEY_RESIZE) {
      Repaint();
    } else if (code == KEY_MOUSE) {
      HandleMouse();
    } else if (std::optional<Key> key = FunctionKey(code)) {
      queue.push_back(*key);
    }
    return true;
  }
  HandleCharacter(static_cast<wchar_t>(code), queue);
  return true;
}

void CursesFrontEnd::HandleCharacter(wchar_t character, std::deque<Key>& queue) {
  switch (character) {
    case 3:  // Ctrl-C
      NoteInterrupt(SIGINT);
      CheckInterrupt();
      return;
    case kEsc: {
      // curses gives a lone Esc for a sequence it does not know, with the rest
      // of the sequence right behind it: that is no key the program knows either.
      wtimeout(stdscr, 0);
      wint_t next = 0;
      int kind = wget_wch(stdscr, &next);
      if (kind == OK && (next == L'[' || next == L'O')) {
        bool control_sequence = next == L'[';
        for (int i = 0; i < 32; ++i) {
          if (wget_wch(stdscr, &next) != OK) break;
          if (!control_sequence || (next >= 0x40 && next <= 0x7E)) break;
        }
        return;
      }
      queue.push_back(CharKey(kEsc));
      if (kind == OK) unget_wch(static_cast<wchar_t>(next));
      if (kind == KEY_CODE_YES) ungetch(static_cast<int>(next));
      return;
    }
    default:
      break;
  }
  if (std::optional<Key> key = CharacterKey(character)) queue.push_back(*key);
}

void CursesFrontEnd::ListenToMouse(bool on) {
  if (!active_ || on == mouse_on_) return;
  if (!on) {
    StopMouse();
    return;
  }
  // A terminal that cannot report the mouse is left alone.
  if ((mousemask(kMouseReports, nullptr) & BUTTON1_PRESSED) == 0) return;
  mouseinterval(0);  // presses and releases as they come, no clicks made of them
  SendToTerminal(kReportDrags);
  mouse_on_ = true;
}

void CursesFrontEnd::StopMouse() {
  if (!mouse_on_) return;
  mouse_on_ = false;
  button_down_ = false;
  mouse_.clear();
  SendToTerminal(kStopDrags);
  mousemask(0, nullptr);
  std::fflush(out_);
}

void CursesFrontEnd::HandleMouse() {
  // Curses parses every report of one read at once and hands them out newest
  // first: a quick click's press and release arrive together, so all are
  // taken, and then seen in the order they came.
  std::vector<MEVENT> reports;
  MEVENT report{};
  while (getmouse(&report) == OK) reports.push_back(report);
  if (!mouse_on_) return;
  for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
    HandleMouseReport((it->bstate & BUTTON1_PRESSED) != 0, (it->bstate & BUTTON1_RELEASED) != 0,
                      (it->bstate & REPORT_MOUSE_POSITION) != 0, it->x, it->y);
  }
}

void CursesFrontEnd::HandleMouseReport(bool pressed, bool released, bool moved, int x, int y) {
  MouseEvent event;
  if (pressed) {
    event.kind = MouseEvent::Kind::kPress;
    button_down_ = true;
  } else if (released) {
    event.kind = MouseEvent::Kind::kRelease;
    button_down_ = false;
  } else if (moved && button_down_) {
    event.kind = MouseEvent::Kind::kDrag;
  } else {
    return;
  }
  // The screen's cell under the pointer, or none.
  int row = y >= layout_.top ? ScreenRowAt(fit_, y - layout_.top) : 0;
  int column = x >= layout_.left ? (x - layout_.left) / layout_.cell_width + 1 : 0;
  if (!layout_.too_small && row >= 1 && row <= platform::kRows && column >= 1 &&
      column <= platform::kColumns) {
    event.row = row;
    event.column = column;
  }
  // A drag counts once per cell.
  if (event.kind == MouseEvent::Kind::kDrag && event == last_mouse_) return;
  last_mouse_ = event;
  mouse_.push_back(event);
}

void CursesFrontEnd::TakeMouse(std::deque<MouseEvent>& queue) {
  queue.insert(queue.end(), mouse_.begin(), mouse_.end());
  mouse_.clear();
}

void CursesFrontEnd::TakeKeys(std::deque<Key>& queue) {
  CheckInterrupt();
  // Back from a stop: what curses repainted is not the screen.
  if (TakeResumed() && active_) Repaint();
  while (ReadInput(queue)) {
  }
  CheckInterrupt();
}

void CursesFrontEnd::DiscardPending() {
  // Read rather than flushed, so that a Ctrl-C or a resize among them still counts.
  std::deque<Key> discarded;
  TakeKeys(discarded);
}

void CursesFrontEnd::DrawBlinkChange(Clock::time_point now) {
  if (blinking_ && blink_clock_.BlinkHidden(now) != drawn_blink_hidden_) Draw();
}

Clock::time_point CursesFrontEnd::Wakening(Clock::time_point until, Clock::time_point now) const {
  return blinking_ ? std::min(until, blink_clock_.NextBlinkChange(now)) : until;
}

void CursesFrontEnd::WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) {
  TakeKeysAsKeys();
  std::size_t before = queue.size();
  while (true) {
    Clock::time_point now = Now();
    DrawBlinkChange(now);
    TakeKeys(queue);
    if (queue.size() > before || !mouse_.empty() || now >= deadline) return;
    // Asleep until a key, a signal, a resize or the next change of blinking glyphs.
    Clock::time_point until = Wakening(deadline, now);
    if (WaitForInputOrSignal(input_fd_, Remaining(until, now))) {
      std::size_t had = queue.size();
      TakeKeys(queue);
      // Input that ends (a closed terminal) is always ready: rest rather than spin.
      if (queue.size() == had && mouse_.empty() && !PendingInterrupt())
        SleepUntil(std::min(until, Now() + kIdleInput));
    }
  }
}

void CursesFrontEnd::SleepUntil(Clock::time_point when) {
  while (true) {
    CheckInterrupt();
    Clock::time_point now = Now();
    DrawBlinkChange(now);
    if (now >= when) return;
    // A signal cuts the sleep short; the loop then sees the flag.
    WaitForInputOrSignal(-1, Remaining(Wakening(when, now), now));
  }
}

Clock::time_point CursesFrontEnd::NextSecondOfDay() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // A millisecond past the change, so that the clock is seen to have moved.
  return Now() + std::chrono::nanoseconds(1000000000L - now.tv_nsec) + std::chrono::milliseconds(1);
}

int CursesFrontEnd::SecondsOfDay() {
  return LocalSecondsOfDay();
}

void CursesFrontEnd::Beep() {
  if (active_) beep();
}

void CursesFrontEnd::Restore() {
  if (!active_) return;
  StopMouse();
  active_ = false;
  if (output_ != nullptr) {
    output_->ResetAttributes();
    output_->Flush();
  }
  if (cursor_normal_ != nullptr) SendToTerminal(cursor_normal_);
  if (title_saved_) SendToTerminal(kPopTitle);
  title_saved_ = false;
  curs_set(1);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  DisarmTerminalRestore();
}

void CursesFrontEnd::HandOver(const std::string& program_path,
                              const std::vector<std::string>& arguments) {
  Restore();
  ReplaceProcess(program_path, arguments);
}

}  // namespace platform
