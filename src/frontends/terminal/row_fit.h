#pragma once
#include <cstdint>

namespace platform {

// How the 25 rows of the screen go onto a terminal of 24: one row is left
// out, or two rows share a terminal row, each cell as its upper and lower half.
// A row whose cells all show one colour can be left out without losing
// anything; two rows of solid cells (blanks and full blocks, as a growth is
// drawn) can share a row, so that the picture still shows whole. Only when
// neither is to be had is a row of text left out: the top or the bottom one,
// whichever the row being read or written is not, and the fit says so.
struct RowFit {
  enum class Kind : uint8_t { kAll, kHide, kMerge };
  Kind kind = Kind::kAll;
  // kHide: the row left out; kMerge: the upper of the two rows that share one.
  int row = 0;
  // A row with something on it is left out.
  bool lossy = false;
  bool operator==(const RowFit&) const = default;
};

// The fit for this page (2000 bytes, code and attribute a cell). The cursor's
// row (0 when it is hidden) is always shown as it is; `changed_rows` has bit
// r - 1 set for each row r that changed since the last page, and the last fit
// decides when nothing else does.
RowFit FitRows(const uint8_t* page, int cursor_row, uint32_t changed_rows, const RowFit& last);

// The terminal row (from 0) that shows the screen row (from 1), or -1 when it
// is left out. Both rows of a shared pair give the same terminal row.
int TerminalRowOf(const RowFit& fit, int screen_row);
// The screen row (from 1) shown on the terminal row (from 0): the upper one of
// a shared pair.
int ScreenRowAt(const RowFit& fit, int terminal_row);

// The one colour a cell shows all over (its background for a blank, its
// foreground for a steady full block), or -1 when it shows a glyph.
int SolidColour(uint8_t code, uint8_t attribute);

}  // namespace platform
