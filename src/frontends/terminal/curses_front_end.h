#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "frontends/terminal/row_fit.h"
#include "frontends/terminal/terminal_look.h"
#include "frontends/terminal/terminal_output.h"
#include "machine/blink_clock.h"
#include "machine/front_end.h"
#include "machine/text_mode.h"

struct screen;  // curses' SCREEN

namespace platform {

// The front end on a real terminal, through ncursesw. The 40 x 25 screen is
// drawn two columns per cell where the terminal is wide enough and one column
// otherwise, centred, with the border colour as a frame around it where there
// is room. A terminal one row short (80 x 24) shows the screen in 24 rows, as
// its RowFit says, and the status line in its title. It keeps the page it last
// drew and draws only the cells that changed; its output then sends only what
// differs from the terminal's contents. Curses sets the terminal up and reads
// the keys.
class CursesFrontEnd : public FrontEnd {
 public:
  // Takes over the terminal on these streams; a null type means $TERM.
  // Throws std::runtime_error when the terminal cannot be driven.
  explicit CursesFrontEnd(FILE* out = stdout, FILE* in = stdin, const char* term_type = nullptr);
  ~CursesFrontEnd() override;
  CursesFrontEnd(const CursesFrontEnd&) = delete;
  CursesFrontEnd& operator=(const CursesFrontEnd&) = delete;

  void Present(const Frame& frame) override;
  void TakeKeys(std::deque<Key>& queue) override;
  void DiscardPending() override;
  void WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) override;
  Clock::time_point Now() override { return Clock::now(); }
  void SleepUntil(Clock::time_point when) override;
  int SecondsOfDay() override;
  Clock::time_point NextSecondOfDay() override;
  void Beep() override;
  void Restore() override;
  void HandOver(const std::string& program_path,
                const std::vector<std::string>& arguments) override;
  void ShowStatus(const std::string& text) override;
  void ListenToMouse(bool on) override;
  void TakeMouse(std::deque<MouseEvent>& queue) override;

 private:
  // Where the screen sits in the terminal.
  struct Layout {
    bool too_small = false;
    // One row short: the rows are fitted into one fewer.
    bool short_rows = false;
    int cell_width = 1;  // terminal columns per cell
    bool framed = false;
    int top = 0;
    int left = 0;
    int status_row = -1;  // none
  };
  // How one code is drawn: up to two columns, each a glyph or, for a full
  // block the terminal cannot draw, a blank in reverse video. A solid column
  // is a full block: all of it shows the foreground.
  struct Look {
    TerminalCell column[2];
    bool solid[2] = {false, false};
  };

  // How the code is drawn, one column wide or two.
  const Look& LookOf(uint8_t code, bool wide);
  void Relayout();
  // The keypad's and function keys' sequences read as those keys, from now on.
  void TakeKeysAsKeys();
  void Draw();
  // A cell drawn exactly keeps its glyphs and the ink of its blanks: one that
  // blinks, or the one under the cursor, which terminals draw in the ink.
  void DrawCell(int index, int terminal_row, uint8_t code, uint8_t attribute, bool hide_glyph,
                bool exact);
  // Two solid cells that share a terminal row, the upper one's colour above.
  void DrawSharedCell(int column, int terminal_row, int upper, int lower);
  // Fits the rows anew for the page; all is drawn afresh when the fit changes.
  void FitRowsToTerminal();
  // Where a row of text is left out: a mark beside the screen where there is
  // room, else a word in the title.
  void DrawMark();
  // The title, where the terminal has one: the status line when it has no
  // row of its own, and the mark when it has no room beside the screen.
  void DrawTitle();
  // The terminal's look of a blank column that shows only this colour.
  void BlankInColour(int colour, TerminalCell& cell) const;
  void DrawFrame();
  // The status line, on the row under the frame when the terminal has it.
  void DrawStatus();
  void ShowSizeMessage();
  void PlaceCursor();
  // The terminal's colours and attributes for a foreground and background colour.
  void ColoursFor(int foreground, int background, TerminalCell& cell) const;
  // Blinking glyphs change at these times, while waits and sleeps go on.
  void DrawBlinkChange(Clock::time_point now);
  Clock::time_point Wakening(Clock::time_point until, Clock::time_point now) const;
  // Reads one input event that is pending; false when there is none.
  bool ReadInput(std::deque<Key>& queue);
  void Repaint();
  void PrepareCrashRestore();
  void HandleCharacter(wchar_t character, std::deque<Key>& queue);
  // The mouse reports curses has read: the first button's press, drag and release.
  void HandleMouse();
  // One report: the first button pressed or released, or a move, at a terminal cell.
  void HandleMouseReport(bool pressed, bool released, bool moved, int x, int y);
  void StopMouse();
  void CheckInterrupt();
  void SendToTerminal(const char* capability_string);

  FILE* out_;
  screen* screen_ = nullptr;
  bool active_ = false;
  bool keypad_on_ = false;
  int colour_depth_ = 0;  // a ColourDepth
  // By colour signal and PC colour: whether a background gives the colour
  // as the foreground does, so that a full block may go as a blank.
  bool solid_as_blank_[2][16] = {};
  // The terminal's colour for each PC colour, by colour signal, then as
  // foreground (0) or background (1).
  TerminalColour terminal_colours_[2][2][16] = {};
  // Made for the widths drawn in, when first drawn in.
  std::unique_ptr<std::array<Look, 256>> wide_looks_, narrow_looks_;
  std::bitset<256> wide_looks_made_, narrow_looks_made_;
  // The glyphs asked about so far, as the terminal draws them.
  std::map<char32_t, TerminalCell> glyph_cells_;
  const char* cursor_normal_ = nullptr;  // terminfo Se, when the cursor shape was set
  int input_fd_ = -1;
  std::unique_ptr<TerminalOutput> output_;

  Layout layout_;
  // The last frame presented.
  std::array<uint8_t, kPageBytes> page_{};
  DisplayState shown_;
  bool have_frame_ = false;

  // What the terminal is believed to show: per cell its code, attribute and
  // blink phase, with a bit that marks it as known; forgotten after a resize.
  std::array<uint32_t, kPageCells> drawn_{};
  bool frame_drawn_ = false;
  int drawn_border_ = -1;
  bool drawn_signal_ = false;
  bool message_shown_ = false;
  std::string status_;
  // The rows fitted into a short terminal; the rows changed since the last draw.
  RowFit fit_;
  uint32_t changed_rows_ = 0;
  int drawn_mark_row_ = -1;  // the terminal row beside which the mark is, or none
  std::string drawn_title_;
  // What sets the terminal's title around its text; empty where it has none.
  std::string title_start_, title_end_;
  bool title_saved_ = false;  // the terminal's own title is on its stack
  // What the terminal shows on the status row: nothing after a clear.
  std::string drawn_status_;
  // The terminal reports the mouse while the program listens.
  bool mouse_on_ = false;
  bool button_down_ = false;
  MouseEvent last_mouse_;
  std::deque<MouseEvent> mouse_;
  bool blinking_ = false;  // some visible glyph blinks
  bool drawn_blink_hidden_ = false;
  BlinkClock blink_clock_;
};

}  // namespace platform
