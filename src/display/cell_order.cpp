/*
 * Fills or reveals the screen cell by cell from the centre outwards. BuildCellOrder has to run
 * first, since ShowPage and FillCells walk its table from index 1. An entry is the position of a
 * cell's attribute byte; its character lies one position below.
 */
#include "display/text_screen.h"
#include "machine/cp437.h"
#include "machine/text_mode.h"

namespace display {

void BuildCellOrder(CellOrderTable& order) {
  int count = 0;
  auto append = [&](int row, int column) {
    order[++count] = static_cast<int16_t>(platform::CellPosition(row, column));
  };
  order[0] = 0;
  append(13, 21);
  // Square rings around the centre, the four sides walked in parallel.
  for (int r = 1; r <= 12; ++r) {
    // Each side takes 2r cells and leaves one corner to its neighbour, so a ring adds 8r cells
    // with no repeat. The centre and rings 1 to 12 make 625 cells, columns 9 to 33.
    for (int step = 0; step < 2 * r; ++step) {
      append(14 - r + step, 21 + r);
      append(12 + r - step, 21 - r);
      append(13 + r, 20 + r - step);
      append(13 - r, 22 - r + step);
    }
  }
  // Column pairs towards the sides, then column 1.
  for (int k = 1; k <= 7; ++k) {
    // Columns 34 to 40 run down while 8 to 2 run up, which brings the count to 975; column 1
    // completes the 1000.
    for (int t = 1; t <= 25; ++t) {
      append(t, 33 + k);
      append(26 - t, 9 - k);
    }
  }
  for (int t = 1; t <= 25; ++t) append(t, 1);
}

void ShowPage(platform::Machine& machine, const CellOrderTable& order, int page,
              int speed_setting) {
  for (int i = 1; i <= kCells; ++i) {
    int p = order[i];
    machine.Poke(p - 1, machine.Peek(p - 1 + platform::kPageSize * page));
    machine.Poke(p, machine.Peek(p + platform::kPageSize * page));
    machine.Wait(4L * speed_setting);
  }
}

void FillCells(platform::Machine& machine, const CellOrderTable& order, int first, int last,
               uint8_t attribute) {
  for (int i = first; i <= last; ++i) {
    machine.Poke(order[i], attribute);
    machine.Poke(order[i] - 1, platform::kFullBlock);
  }
}

void ClearToBlack(TextScreen& screen, const CellOrderTable& order) {
  FillCells(screen.machine(), order, 1, kCells, 0);
  screen.SetColours(kCyan, kBlack, kBlack);
}

}  // namespace display
