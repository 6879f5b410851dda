/*
 * Prints, scrolls, colours and dissolves text on a machine without a display, then reads the
 * result back from its text memory. The fixture builds a front end, a machine on it and a screen
 * on the machine, and clears the screen before each test. Printing goes through the screen, while
 * page showing and cell filling work on the machine directly and follow the cell order, which a
 * test must build first. What was waited for is read from the front end.
 */
#include "display/text_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "frontends/headless/headless_front_end.h"
#include "machine/text_mode.h"

namespace {

using platform::CellPosition;

// The members are built in the order they are declared, and each needs the one above it, so this
// order must stay. The cell order is all zeros until a test calls BuildCellOrder.
struct ScreenFixture : ::testing::Test {
  platform::HeadlessFrontEnd front_end;
  platform::Machine machine{front_end};
  display::TextScreen screen{machine};
  display::CellOrderTable order{};

  ScreenFixture() { screen.ClearScreen(); }

  // CellPosition gives the position of a cell's colour byte; its character lies one below.
  char At(int row, int column) {
    return static_cast<char>(machine.Peek(CellPosition(row, column) - 1));
  }
  std::string RowText(int row) {
    std::string text;
    for (int column = 1; column <= 40; ++column) text += At(row, column);
    return text;
  }
};

TEST_F(ScreenFixture, CellOrderPassesItsCheckpoints) {
  display::BuildCellOrder(order);
  std::set<int> seen;
  // Entry 0 is not used. The odd numbers from 641 to 2639 are exactly 1000, so 1000 different
  // values among them mean that each cell comes up once.
  for (int i = 1; i <= 1000; ++i) {
    ASSERT_EQ(order[i] % 2, 1);
    ASSERT_GE(order[i], 641);
    ASSERT_LE(order[i], 2639);
    seen.insert(order[i]);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // The order starts in the middle at row 13, column 21. Entry 625 completes a square of 25 x 25
  // cells, after which only columns are left to add; entry 975 completes columns 2 to 40, and the
  // last 25 entries are column 1.
  const std::vector<std::pair<int, std::pair<int, int>>> checkpoints = {
      {1, {13, 21}},  {2, {13, 22}},   {3, {13, 20}},  {4, {14, 21}},  {5, {12, 21}},
      {6, {14, 22}},  {7, {12, 20}},   {8, {14, 20}},  {9, {12, 22}},  {10, {12, 23}},
      {11, {14, 19}}, {12, {15, 22}},  {13, {11, 20}}, {625, {1, 33}}, {626, {1, 34}},
      {627, {25, 8}}, {974, {25, 40}}, {975, {1, 2}},  {976, {1, 1}},  {1000, {25, 1}}};
  for (auto [entry, cell] : checkpoints)
    EXPECT_EQ(order[entry], CellPosition(cell.first, cell.second)) << "entry " << entry;
}

TEST_F(ScreenFixture, CellOrderPrefixesAreCentredSquaresAndBands) {
  display::BuildCellOrder(order);
  // For s = 5, h is 2 and the first 25 entries must be rows 11 to 15 of columns 19 to 23. From s =
  // 27 on the square would pass the screen's edge, so the rows stay 1 to 25 and only the columns
  // grow: 27 x 25 = 675 entries.
  for (int s = 1; s <= 39; s += 2) {
    int h = (s - 1) / 2;
    int rows_top = s <= 25 ? 13 - h : 1, rows_bottom = s <= 25 ? 13 + h : 25;
    std::set<int> expected;
    for (int r = rows_top; r <= rows_bottom; ++r)
      for (int c = 21 - h; c <= 21 + h; ++c) expected.insert(CellPosition(r, c));
    // Sets are compared, so the order of the cells within a ring is left to the checkpoints above.
    std::set<int> prefix(order.begin() + 1, order.begin() + 1 + expected.size());
    EXPECT_EQ(prefix, expected) << "side " << s;
  }
}

TEST_F(ScreenFixture, TextThatDoesNotFitStartsOnTheNextRow) {
  // Eight characters from column 35 would reach column 42, so the whole text moves down and row 3
  // stays blank.
  screen.MoveCursor(3, 35);
  screen.PrintText("too long", true);
  EXPECT_EQ(screen.row(), 4);
  EXPECT_EQ(RowText(4).substr(0, 8), "too long");
  EXPECT_EQ(At(3, 35), ' ');
  // A text that fits exactly stays on the row; the cursor waits past column 40.
  screen.MoveCursor(5, 36);
  screen.PrintText("abcde", true);
  EXPECT_EQ(RowText(5).substr(35), "abcde");
  screen.PrintText("f", true);
  EXPECT_EQ(At(6, 1), 'f');
  // A text longer than a row, started at column 1, wraps within itself.
  screen.MoveCursor(8, 1);
  // Row 8 takes 40 characters and row 9 the other 5, which leaves the cursor at column 6.
  screen.PrintText(std::string(45, 'x'), true);
  EXPECT_EQ(screen.row(), 9);
  EXPECT_EQ(screen.column(), 6);
}

TEST_F(ScreenFixture, LineEndsOnRows24And25ScrollRowsOneTo24) {
  screen.ClearScreen();
  screen.MoveCursor(1, 1);
  screen.PrintText("first", true);
  screen.MoveCursor(2, 1);
  screen.PrintText("second", true);
  screen.MoveCursor(25, 1);
  screen.PrintText("bottom", true);
  screen.MoveCursor(24, 1);
  // Without the second argument the print ends its line. On row 24 this moves rows 1 to 24 up by
  // one, while row 25 keeps its text.
  screen.PrintText("row 24");
  EXPECT_EQ(RowText(1).substr(0, 6), "second");
  EXPECT_EQ(RowText(23).substr(0, 6), "row 24");
  EXPECT_EQ(RowText(24), std::string(40, ' '));
  EXPECT_EQ(RowText(25).substr(0, 6), "bottom");
  EXPECT_EQ(screen.row(), 24);
  screen.MoveCursor(25, 10);
  // A line end on row 25 scrolls the same 24 rows and puts the cursor on row 24. The blank row
  // made by the first scroll is now row 23.
  screen.PrintText("x");
  EXPECT_EQ(RowText(25).substr(0, 6), "bottom");
  EXPECT_EQ(RowText(24).substr(0, 1), " ");
  EXPECT_EQ(RowText(23).substr(0, 1), " ");
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 1);
}

TEST_F(ScreenFixture, CodeTwentyNineMovesLeftWithoutWriting) {
  screen.MoveCursor(1, 1);
  // The c overwrites the b. The string is put together from pieces because "\x1dc" would be read
  // as one longer hex escape.
  screen.PrintText(std::string("ab") + '\x1d' + "c", true);
  EXPECT_EQ(RowText(1).substr(0, 3), "ac ");
  EXPECT_EQ(screen.column(), 3);
}

TEST_F(ScreenFixture, NumbersAndColours) {
  screen.SetColours(19, 6, 2);
  screen.MoveCursor(1, 1);
  screen.PrintNumber(-12, true);
  screen.PrintNumber(7, true);
  // Each number is followed by a space, and one that is not negative has a space in place of the
  // sign.
  EXPECT_EQ(RowText(1).substr(0, 8), "-12  7  ");
  // Foreground 19 is 16 + 3: the 16 becomes the blink bit 0x80 and the 3 stays as the colour.
  // Background 6 goes into the bits above it as 0x60.
  EXPECT_EQ(machine.Peek(CellPosition(1, 1)), 0x80 | 0x60 | 3);
  EXPECT_EQ(machine.display.border, 2);
  // A colour of -1 leaves the current one as it is.
  screen.SetColours(-1, -1, 5);
  EXPECT_EQ(screen.foreground(), 19);
  EXPECT_EQ(machine.display.border, 5);
  // 141 is 128 + 13, so blink comes out as a flag of its own and is not added to the foreground as
  // 16.
  auto unpacked = platform::UnpackAttribute(141);
  EXPECT_EQ(unpacked.foreground, 13);
  EXPECT_EQ(unpacked.background, 0);
  EXPECT_TRUE(unpacked.blink);
}

TEST_F(ScreenFixture, ShowPageAndFillCells) {
  display::BuildCellOrder(order);
  for (int page = 1; page <= 7; ++page)
    for (int cell = 0; cell < 1000; ++cell) {
      // Pages start 2048 bytes apart, and their 1000 cells take two bytes each, character first.
      // Page 0, which RowText reads, is not filled here.
      machine.memory()[page * 2048 + 2 * cell] = static_cast<uint8_t>('0' + page);
      machine.memory()[page * 2048 + 2 * cell + 1] = static_cast<uint8_t>(page);
    }
  const std::vector<long>& waits = front_end.waits;
  display::ShowPage(machine, order, 1, 3);
  display::ShowPage(machine, order, 7, 3);
  EXPECT_EQ(RowText(13), std::string(40, '7'));
  display::ShowPage(machine, order, 1, 3);
  EXPECT_EQ(RowText(1), std::string(40, '1'));
  EXPECT_EQ(machine.Peek(CellPosition(25, 1)), 1);
  // Three pages of 1000 cells make one wait per cell, each of 4 x 3 = 12 turns at speed 3.
  EXPECT_EQ(waits.size(), 3000u);
  EXPECT_EQ(waits.front(), 12);

  display::FillCells(machine, order, 1, 625, 6);
  display::FillCells(machine, order, 626, 1000, 1);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 40; ++c) {
      // The first 625 entries are the middle square, columns 9 to 33 on all 25 rows, so the second
      // fill colours only the columns beside it.
      ASSERT_EQ(machine.Peek(CellPosition(r, c)), (c >= 9 && c <= 33) ? 6 : 1);
      ASSERT_EQ(machine.Peek(CellPosition(r, c) - 1), 219);
    }
  display::FillCells(machine, order, 5, 4, 0);  // nothing when first > last
  EXPECT_EQ(machine.Peek(order[4]), 6);
}

TEST_F(ScreenFixture, PositionsOutsideTheTextMemoryAreIgnored) {
  // The text memory is 16384 bytes from position 640, so 639 and 17024 lie just outside and 17023
  // is its last byte.
  machine.Poke(639, 1);
  machine.Poke(640 + 16384, 1);
  EXPECT_EQ(machine.Peek(639), 0);
  EXPECT_EQ(machine.Peek(640 + 16384), 0);
  machine.Poke(640 + 16383, 9);
  EXPECT_EQ(machine.Peek(640 + 16383), 9);
}

}  // namespace
