// The seed editor's mouse and its undo: a click makes a cell live or empty and
// puts the cursor there, a drag paints the state its first cell took, U and
// Ctrl-R (Ctrl-Z and Ctrl-Y too) take changes back and make them again.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "design/design.h"
#include "machine/text_mode.h"
#include "scenario.h"

using platform::CharKey;
using platform::ExtendedKey;
using platform::Key;
using platform::MouseEvent;
using testing_support::Scenario;

namespace {

using Kind = MouseEvent::Kind;

// One step of a script: a key, or a mouse event at a screen cell.
struct Step {
  // Selects which half of the step counts: true sends key, false sends mouse. The other half stays
  // default and is never queued.
  bool is_key = true;
  Key key;
  MouseEvent mouse;
};
Step K(Key key) {
  return {true, key, {}};
}
Step K(char c) {
  return {true, CharKey(static_cast<uint8_t>(c)), {}};
}
Step Press(int row, int column) {
  return {false, {}, {Kind::kPress, row, column}};
}
Step Drag(int row, int column) {
  return {false, {}, {Kind::kDrag, row, column}};
}
// The position may be left out, since a release paints nothing and leaves the cursor alone: after
// a press at (20,28), a release at (0,0) still expects the cursor on (20,28).
Step Release(int row = 0, int column = 0) {
  return {false, {}, {Kind::kRelease, row, column}};
}

const Step kInsert = K(ExtendedKey(platform::scan::kInsert));
const Step kRight = K(ExtendedKey(platform::scan::kRight));
const Step kDown = K(ExtendedKey(platform::scan::kDown));
const Step kEsc = K(static_cast<char>(platform::kEsc));
// A control key arrives as its letter's place in the alphabet: R is the 18th letter, so Ctrl-R is
// \x12; Y gives \x19 and Z gives \x1a.
const Step kCtrlR = K('\x12'), kCtrlY = K('\x19'), kCtrlZ = K('\x1a');

// Live cells as (screen row, screen column).
using Cells = std::vector<std::pair<int, int>>;

// Packs screen cells into the program's seed rows, one bit a cell. Screen rows 6 to 20 become
// indices 1 to 15, and columns 14 to 28 become bits 14 down to 0. The centre (13,21) therefore
// sets bit 7, 128, in rows[8]. Nothing checks the range, so callers must pass cells inside the
// square; index 0 stays zero.
std::array<int16_t, 16> RowsOf(const Cells& cells) {
  std::array<int16_t, 16> rows{};
  for (auto [row, column] : cells) rows[row - 5] |= static_cast<int16_t>(1 << (28 - column));
  return rows;
}

// Both ends are included: Span(13, 21, 23) gives columns 21, 22 and 23.
Cells Span(int row, int first, int last) {
  Cells cells;
  for (int column = first; column <= last; ++column) cells.push_back({row, column});
  return cells;
}

struct EditorRun {
  Scenario s;
  // Plays the whole script at construction. LINK and all input must be in place before Run, which
  // is expected to stop in the seed editor once the script is used up, leaving the scenario for
  // Expect to look at.
  explicit EditorRun(const std::vector<Step>& steps) {
    s.WriteBytes("LINK", "1 1 0");  // straight to the main menu
    // Complexity 1, variant 2, the standard chain, habitat 17, draw the seed.
    s.keys.Type("312112");
    // Keys and mouse events go to the same scripted front end in script order, so a click can fall
    // between two keys.
    for (const Step& step : steps) {
      if (step.is_key)
        s.keys.Type(step.key);
      else
        s.keys.Mouse(step.mouse);
    }
    EXPECT_EQ(s.Run(), Activity::EditSeed);
  }

  // The seed rows, the live-cell count and the screen agree with the cells,
  // and the cursor shows on (row, column).
  void Expect(const Cells& cells, std::pair<int, int> cursor) const {
    // The expected rows serve twice: they are compared with the program's own rows, then used
    // again to work out what each screen cell should look like.
    std::array<int16_t, 16> rows = RowsOf(cells);
    for (int row = 1; row <= 15; ++row)
      EXPECT_EQ(s.program.life.SeedRows[row], rows[row]) << "seed row " << row;
    // The count comes from the length of the list, so a case must name each live cell once. RowsOf
    // would merge a duplicate, but this check would then fail.
    EXPECT_EQ(s.program.run.SeedCellCount, static_cast<int>(cells.size()));
    for (int row = 6; row <= 20; ++row)
      for (int column = 14; column <= 28; ++column) {
        bool live = (rows[row - 5] >> (28 - column)) & 1;
        bool at_cursor = std::make_pair(row, column) == cursor;
        // The two parts add up: a live cell is 15, the cursor adds 96, so a live cell under the
        // cursor is 111 and an empty one 96. The character also changes at the cursor, to 8 from
        // 219.
        EXPECT_EQ(s.Attribute(row, column), (live ? 15 : 0) + (at_cursor ? 96 : 0))
            << row << "," << column;
        EXPECT_EQ(s.Character(row, column), at_cursor ? 8 : 219) << row << "," << column;
      }
    const auto& state = s.program.design;
    // The cursor is held in three forms that must move together. At the centre the row is 13 - 5 =
    // 8 and the bit is 1 << 7 = 128, the same numbering as the seed rows.
    EXPECT_EQ(state.CursorPosition, platform::CellPosition(cursor.first, cursor.second));
    EXPECT_EQ(state.CursorRow, cursor.first - 5);
    EXPECT_EQ(state.CursorBit, 1 << (28 - cursor.second));
  }
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  Cells live;
  std::pair<int, int> cursor;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new scenario, so neither cells nor undo history carry over from the case
    // before.
    EditorRun run(c.steps);
    run.Expect(c.live, c.cursor);
  }
}

// Where the cursor stands when the editor opens: halfway between rows 6 and 20 and between columns
// 14 and 28.
const std::pair<int, int> kCentre = {13, 21};

// Undo and redo change cells but leave the cursor where it is: after Insert, Right, Insert and two
// U's the square is empty and the cursor is still on (13,22). Esc is what moves it to the centre,
// and undoing the erase keeps it there.
TEST(SeedEditorUndo, TakesChangesBackAndMakesThemAgain) {
  RunCases({
      {"U takes an Insert back", {kInsert, K('U')}, {}, kCentre},
      {"so does u", {kInsert, K('u')}, {}, kCentre},
      {"Ctrl-R makes it again", {kInsert, K('U'), kCtrlR}, {kCentre}, kCentre},
      {"one change at a time", {kInsert, kRight, kInsert, K('U')}, {kCentre}, {13, 22}},
      {"back to the start", {kInsert, kRight, kInsert, K('U'), K('U')}, {}, {13, 22}},
      {"nothing before the start", {kInsert, K('U'), K('U'), K('U')}, {}, kCentre},
      {"nothing to make again", {kInsert, kCtrlR}, {kCentre}, kCentre},
      {"redo twice",
       {kInsert, kRight, kInsert, K('U'), K('U'), kCtrlR, kCtrlR},
       {kCentre, {13, 22}},
       {13, 22}},
      {"a Delete", {kInsert, K('S'), K('U')}, {kCentre}, kCentre},
      {"a key that changes nothing is no change", {kInsert, kInsert, K('U')}, {}, kCentre},
      {"Esc's erase comes back whole",
       {kInsert, kDown, kInsert, kEsc, K('U')},
       {kCentre, {14, 21}},
       kCentre},
      {"an erase of nothing is no change", {kInsert, kEsc, kEsc, K('U')}, {kCentre}, kCentre},
      {"Ctrl-Z and Ctrl-Y",
       {kInsert, kRight, kInsert, kCtrlZ, kCtrlZ, kCtrlY},
       {kCentre},
       {13, 22}},
      {"a new change forgets what was taken back",
       {kInsert, K('U'), kRight, kInsert, kCtrlR},
       {{13, 22}},
       {13, 22}},
      {"a drag is one change",
       {Press(13, 21), Drag(13, 22), Drag(13, 23), Release(), K('U')},
       {},
       {13, 23}},
      {"and comes back as one",
       {Press(13, 21), Drag(13, 23), Release(), K('U'), kCtrlR},
       Span(13, 21, 23),
       {13, 23}},
  });
}

// The first cell sets the state for the whole drag, so cells already in that state stay as they
// are instead of being switched. Skipped cells between two events inside the square are filled in.
// After leaving the square, painting resumes at the first cell reported inside: coming back at
// (12,27) leaves (12,28) empty.
TEST(SeedEditorMouse, ClicksAndDragsDrawAndTheCursorFollows) {
  RunCases({
      {"a click makes a cell live", {Press(8, 20), Release(8, 20)}, {{8, 20}}, {8, 20}},
      {"a second click empties it",
       {Press(8, 20), Release(8, 20), Press(8, 20), Release(8, 20)},
       {},
       {8, 20}},
      {"the corners of the square",
       {Press(6, 14), Release(), Press(20, 28), Release()},
       {{6, 14}, {20, 28}},
       {20, 28}},
      {"a click off the square does nothing",
       {Press(5, 21), Release(), Press(13, 13), Release(), Press(21, 29), Release(), Press(1, 1),
        Release(), Press(0, 0), Release()},
       {},
       kCentre},
      {"a drag paints live from an empty cell",
       {kRight, kInsert, kRight, kInsert, Press(13, 21), Drag(13, 22), Drag(13, 24), Release()},
       Span(13, 21, 24),
       {13, 24}},
      {"and empty from a live one",
       {kInsert, kRight, kInsert, Press(13, 21), Drag(13, 22), Drag(13, 23), Release()},
       {},
       {13, 23}},
      {"a quick drag leaves no gaps",
       {Press(6, 14), Drag(6, 28), Drag(10, 28), Release()},
       [] {
         // Row 6 already holds the corner (6,28), so the column starts at row 7 to avoid naming it
         // twice: 15 + 4 = 19 cells.
         Cells cells = Span(6, 14, 28);
         for (int row = 7; row <= 10; ++row) cells.push_back({row, 28});
         return cells;
       }(),
       {10, 28}},
      {"a drag that leaves the square paints to its edge and again where it comes back",
       {Press(10, 26), Drag(10, 33), Drag(12, 33), Drag(12, 27), Drag(12, 26), Release()},
       {{10, 26}, {10, 27}, {10, 28}, {12, 27}, {12, 26}},
       {12, 26}},
      {"a drag begun off the square does nothing",
       {Press(13, 10), Drag(13, 21), Drag(13, 22), Release()},
       {},
       kCentre},
      {"a drag after the release does nothing",
       {Press(13, 21), Release(), Drag(13, 22)},
       {kCentre},
       kCentre},
      {"keys go on from where the mouse put the cursor",
       {Press(7, 15), Release(), kRight, kInsert},
       {{7, 15}, {7, 16}},
       {7, 16}},
  });
}

// The line beside the screen names the mouse and the undo keys, which the
// screen does not, while the seed editor is shown.
TEST(SeedEditorMouse, OnlyTheSeedEditorListensToTheMouseAndTheLineBesideItSaysSo) {
  Scenario s;
  s.WriteBytes("LINK", "1 1 0");
  s.keys.Type("3");
  // Lost: the design pages do not listen.
  s.keys.Click(13, 21);
  // The rest of the keys that EditorRun types in one go, split here so that a click falls on a
  // design page.
  s.keys.Type("12112");
  s.keys.Click(13, 22);
  // The click left the cursor on (13,22); Left takes it to column 21, Insert makes that cell live
  // too, and Enter leaves the editor.
  s.keys.Type({ExtendedKey(platform::scan::kLeft), ExtendedKey(platform::scan::kInsert),
               CharKey(platform::kEnter)});
  EXPECT_EQ(s.Run(), Activity::StartGrowthRun);
  EXPECT_FALSE(s.keys.mouse_listened);
  // Screen row 13 is seed row 8; column 21 gives bit 7 (128) and column 22 gives bit 6 (64).
  EXPECT_EQ(s.program.life.SeedRows[8], 128 + 64);
  // Exactly two status changes: the hint on entering the editor and the empty line on leaving it.
  // No other screen on the way sets one.
  EXPECT_EQ(s.keys.statuses,
            (std::vector<std::string>{"click or drag to draw, U undo, Ctrl-R redo", ""}));
}

}  // namespace
