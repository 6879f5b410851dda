// How a terminal of 24 rows shows the 25 of the screen: a row that shows one
// colour is left out, two rows of solid cells share one, and only a screen
// with text on every row loses one, the one not being read or written.
#include "frontends/terminal/row_fit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using platform::RowFit;
using Kind = RowFit::Kind;

// A page from 25 rows of 40 characters: '.' a blank on black, '#' a full
// block in white, 'b' a blank on blue, a letter that letter.
std::array<uint8_t, 2000> Page(const std::vector<std::string>& rows) {
  std::array<uint8_t, 2000> page{};
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 40; ++column) {
      char c = rows[row][column];
      uint8_t* cell = &page[2 * (row * 40 + column)];
      cell[0] = c == '.' || c == 'b' ? ' ' : c == '#' ? 219 : static_cast<uint8_t>(c);
      cell[1] = c == 'b' ? 0x17 : c == '#' ? 0x0F : 0x07;
    }
  return page;
}

std::vector<std::string> Rows(const std::string& each) {
  return std::vector<std::string>(25, std::string(40, each[0]));
}

// Rows of text, with a picture's mixed solid cells and blank rows where asked.
std::vector<std::string> With(std::vector<std::string> rows, int row, const std::string& kind) {
  std::string line(40, '.');
  if (kind == "text") line = "Press a key" + std::string(29, '.');
  if (kind == "picture")
    for (int column = 0; column < 40; column += 3) line[column] = '#';
  if (kind == "blue") line = std::string(40, 'b');
  rows[row - 1] = line;
  return rows;
}

TEST(RowFit, LeavesOutWhatShowsNothingAndSharesWhatIsSolid) {
  const std::vector<std::string> text = Rows("x");
  struct Case {
    std::string name;
    std::vector<std::string> rows;
    int cursor_row;
    RowFit fit;
  };
  const std::vector<Case> cases = {
      {"a blank last row", With(text, 25, "blank"), 0, {Kind::kHide, 25, false}},
      {"of any one colour", With(text, 25, "blue"), 0, {Kind::kHide, 25, false}},
      {"but not where the cursor is",
       With(With(text, 25, "blank"), 1, "blank"),
       25,
       {Kind::kHide, 1, false}},
      {"a growth's last two rows share one",
       With(Rows("#"), 25, "picture"),
       0,
       {Kind::kMerge, 24, false}},
      {"with their colours mixed",
       With(With(Rows("#"), 24, "picture"), 25, "picture"),
       0,
       {Kind::kMerge, 24, false}},
      {"the first row when the last has text",
       With(With(text, 25, "text"), 1, "blank"),
       0,
       {Kind::kHide, 1, false}},
      {"the first two", With(With(text, 1, "picture"), 2, "picture"), 0, {Kind::kMerge, 1, false}},
      {"a blank row between", With(text, 13, "blank"), 0, {Kind::kHide, 13, false}},
      {"the lowest of them",
       With(With(text, 13, "blank"), 20, "blank"),
       0,
       {Kind::kHide, 20, false}},
      {"a solid pair between",
       With(With(text, 7, "picture"), 8, "picture"),
       0,
       {Kind::kMerge, 7, false}},
      {"a solid row alone is no pair", With(text, 7, "picture"), 25, {Kind::kHide, 1, true}},
      {"text everywhere, read on the last row", text, 25, {Kind::kHide, 1, true}},
      {"or on the first", text, 1, {Kind::kHide, 25, true}},
      {"and a glyph is text",
       With(With(text, 24, "blank"), 25, "text"),
       1,
       {Kind::kHide, 24, false}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 2000> page = Page(c.rows);
    EXPECT_EQ(platform::FitRows(page.data(), c.cursor_row, 0, {}), c.fit) << c.name;
  }
}

TEST(RowFit, TextOnEveryRowLosesTheRowNotBeingWritten) {
  std::array<uint8_t, 2000> page = Page(Rows("x"));
  const RowFit top{Kind::kHide, 1, true}, bottom{Kind::kHide, 25, true};
  constexpr uint32_t kFirst = 1, kLast = 1u << 24, kMiddle = 1u << 12;
  EXPECT_EQ(platform::FitRows(page.data(), 0, kLast, bottom), top);
  EXPECT_EQ(platform::FitRows(page.data(), 0, kFirst | kMiddle, top), bottom);
  // Nothing says: as it was, and the first row at first.
  EXPECT_EQ(platform::FitRows(page.data(), 0, kFirst | kLast, bottom), bottom);
  EXPECT_EQ(platform::FitRows(page.data(), 13, 0, top), top);
  EXPECT_EQ(platform::FitRows(page.data(), 0, 0, {}), top);
}

TEST(RowFit, EveryTerminalRowShowsOneScreenRowOrAPair) {
  std::vector<RowFit> fits = {{Kind::kAll, 0, false}};
  for (int row = 1; row <= 25; ++row) fits.push_back({Kind::kHide, row, false});
  for (int row = 1; row <= 24; ++row) fits.push_back({Kind::kMerge, row, false});
  for (const RowFit& fit : fits) {
    int rows = fit.kind == Kind::kAll ? 25 : 24;
    std::vector<int> shown(rows, 0);
    for (int row = 1; row <= 25; ++row) {
      int terminal_row = platform::TerminalRowOf(fit, row);
      bool left_out = fit.kind == Kind::kHide && row == fit.row;
      ASSERT_EQ(terminal_row < 0, left_out) << static_cast<int>(fit.kind) << " " << fit.row;
      if (left_out) continue;
      ASSERT_LT(terminal_row, rows);
      ++shown[terminal_row];
      // The way back gives the row, or the upper one of a pair.
      bool lower = fit.kind == Kind::kMerge && row == fit.row + 1;
      EXPECT_EQ(platform::ScreenRowAt(fit, terminal_row), lower ? row - 1 : row);
    }
    for (int t = 0; t < rows; ++t)
      EXPECT_EQ(shown[t], fit.kind == Kind::kMerge && t == fit.row - 1 ? 2 : 1) << t;
  }
}

}  // namespace
