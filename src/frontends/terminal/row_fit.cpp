#include "frontends/terminal/row_fit.h"

#include "frontends/terminal/terminal_look.h"
#include "machine/cp437.h"
#include "machine/text_mode.h"

namespace platform {

namespace {

constexpr int kNone = -1;
// A row whose cells show different colours, or a glyph.
constexpr int kMixed = -2;

// The one colour all of the row shows, kMixed when it has more, kNone when a
// cell shows a glyph or the cursor is on it.
int RowColour(const uint8_t* page, int row, int cursor_row) {
  if (row == cursor_row) return kNone;
  int colour = kMixed;
  for (int column = 0; column < kColumns; ++column) {
    int index = 2 * ((row - 1) * kColumns + column);
    int shown = SolidColour(page[index], page[index + 1]);
    if (shown < 0) return kNone;
    if (column == 0) colour = shown;
    if (shown != colour) colour = kMixed;
  }
  return colour;
}

}  // namespace

int SolidColour(uint8_t code, uint8_t attribute) {
  Attribute colours = UnpackAttribute(attribute);
  if (IsBlankCode(code)) return colours.background;
  if (code == kFullBlock && (!colours.blink || colours.foreground == colours.background))
    return colours.foreground;
  return -1;
}

RowFit FitRows(const uint8_t* page, int cursor_row, uint32_t changed_rows, const RowFit& last) {
  int colour[kRows + 1];
  for (int row = 1; row <= kRows; ++row) colour[row] = RowColour(page, row, cursor_row);
  auto uniform = [&](int row) { return colour[row] >= 0; };
  auto solid = [&](int row) { return colour[row] != kNone; };
  auto hide = [](int row, bool lossy = false) { return RowFit{RowFit::Kind::kHide, row, lossy}; };
  auto merge = [](int row) { return RowFit{RowFit::Kind::kMerge, row, false}; };

  // Where the screen keeps its shape: its first or last row left out, or the
  // last two (or first two) sharing one, which moves no other row.
  if (uniform(kRows)) return hide(kRows);
  if (solid(kRows - 1) && solid(kRows)) return merge(kRows - 1);
  if (uniform(1)) return hide(1);
  if (solid(1) && solid(2)) return merge(1);
  // Else a blank row, or a pair of solid ones, from the bottom up.
  for (int row = kRows - 1; row > 1; --row)
    if (uniform(row)) return hide(row);
  for (int row = kRows - 2; row > 1; --row)
    if (solid(row) && solid(row + 1)) return merge(row);

  // Text on every row: the first or the last row goes, whichever is not
  // being read (the cursor's) or written (changed now, the other not).
  constexpr uint32_t kFirst = 1, kLast = 1u << (kRows - 1);
  if (cursor_row == kRows) return hide(1, true);
  if (cursor_row == 1) return hide(kRows, true);
  if ((changed_rows & kLast) != 0 && (changed_rows & kFirst) == 0) return hide(1, true);
  if ((changed_rows & kFirst) != 0 && (changed_rows & kLast) == 0) return hide(kRows, true);
  if (last.kind == RowFit::Kind::kHide && last.lossy && (last.row == 1 || last.row == kRows))
    return last;
  // Prompts are at the bottom of a screen more often than at its top.
  return hide(1, true);
}

int TerminalRowOf(const RowFit& fit, int screen_row) {
  switch (fit.kind) {
    case RowFit::Kind::kAll:
      break;
    case RowFit::Kind::kHide:
      if (screen_row == fit.row) return -1;
      if (screen_row > fit.row) return screen_row - 2;
      break;
    case RowFit::Kind::kMerge:
      if (screen_row > fit.row) return screen_row - 2;
      break;
  }
  return screen_row - 1;
}

int ScreenRowAt(const RowFit& fit, int terminal_row) {
  int row = terminal_row + 1;
  if (fit.kind != RowFit::Kind::kAll && row >= fit.row) {
    // Below the row left out, or the pair that shares one.
    if (fit.kind == RowFit::Kind::kHide || row > fit.row) return row + 1;
  }
  return row;
}

}  // namespace platform
