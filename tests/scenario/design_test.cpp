/*
 * Drives the design screens with scripted keys and compares the program's values and its text
 * screen with what is expected. A test sets up a Scenario, queues keys and calls Run, which gives
 * back the activity that was waiting when the keys ran out. The keys follow a fixed path: 3 in the
 * menu, complexity, rule variant, colour chain, habitat size, seed source, so one key too many or
 * too few shifts the meaning of those after it. Seed and screen share one mapping: SeedRows[r]
 * lies on screen row r + 5, and bit b on column 28 - b.
 */
#include "design/design.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "machine/text_mode.h"
#include "scenario.h"

using platform::CharKey;
using platform::ExtendedKey;
using platform::Key;
using testing_support::Scenario;

namespace {

// Extended keys carry a scan code, while CharKey carries a character. The scan codes of these keys
// equal the capital letters H, P, K, M, R and S, which is why tests below also type those letters
// as plain characters.
const Key kUp = ExtendedKey(platform::scan::kUp), kDown = ExtendedKey(platform::scan::kDown),
          kLeft = ExtendedKey(platform::scan::kLeft), kRight = ExtendedKey(platform::scan::kRight),
          kInsert = ExtendedKey(platform::scan::kInsert),
          kDelete = ExtendedKey(platform::scan::kDelete), kEnterKey = CharKey(platform::kEnter),
          kEscKey = CharKey(platform::kEsc);

// A return start: no greeting and no title, straight to the main menu.
void ReturnStart(Scenario& s, int colour_mode = 1) {
  // The middle number follows colour_mode; a value other than 1 is written as 0.
  s.WriteBytes("LINK", colour_mode == 1 ? "1 1 0" : "1 0 0");
}

void TypeKeys(Scenario& s, const std::vector<Key>& keys) {
  for (Key key : keys) s.keys.Type(key);
}

std::vector<Key> Repeat(Key key, int times) {
  return std::vector<Key>(times, key);
}

std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The AgeTable that a chain (first colour, ..., 0) gives.
std::array<int16_t, 16> ChainTable(const std::vector<int16_t>& chain) {
  // The table maps a colour to the next one, so {15, 2, 6, 4, 0} gives table[15] = 2, table[2] =
  // 6, table[6] = 4 and table[4] = 0. Colours outside the chain stay 0, so comparing whole tables
  // also finds leftovers of an older chain.
  std::array<int16_t, 16> table{};
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) table[chain[i]] = chain[i + 1];
  return table;
}

// CellOrder lists screen positions from the centre outwards, counted from 1, so the first n x n
// entries form the centred square of a habitat up to 25 wide.
uint8_t AttributeOfEntry(const Scenario& s, int entry) {
  return s.machine.Peek(s.program.CellOrder[entry]);
}

// Keys from the main menu to the seed editor: complexity 1, variant 2, the
// standard chain, habitat 17, draw the seed.
const char kToEditor[] = "312112";

// ---- The design pages ----

TEST(DesignPages, FirstDesignAnswersEveryPageWhileEnterIsIgnored) {
  Scenario s;
  s.AnswerGreeting('Y', '1');
  // An Enter stands before the answer on each of the five pages. Had one been taken as an answer,
  // the later digits would land on the wrong pages and the run would not end in the editor.
  s.keys.Type("3\r1\r1\r1\r1\r2");
  EXPECT_EQ(s.Run(), Activity::EditSeed);
  const auto& life = s.program.life;
  EXPECT_EQ(life.Complexity, 1);
  EXPECT_EQ(life.RuleVariant, 1);
  EXPECT_EQ(life.NewCellColour, 15);
  EXPECT_EQ(life.AgeTable, ChainTable({15, 2, 6, 4, 0}));
  EXPECT_EQ(life.HabitatSize, 17);
  EXPECT_EQ(s.program.design.CatalogSectionBase, 0);
  EXPECT_EQ(s.program.design.SeedIsNew, 1);
}

// The digit a page is filled with is not its place in the sequence: the pages come as 1, 4, 2, 3,
// 5, with 6 put in after 2 when the own colour chain is chosen. The keys of a case stop on the
// page under test.
TEST(DesignPages, EachPageIsDissolvedInWithItsBorder) {
  struct Case {
    std::string keys;
    char page;
    int border;
  };
  const std::vector<Case> cases = {{"3", '1', 6},    {"31", '4', 4},   {"312", '2', 1},
                                   {"3122", '6', 1}, {"3121", '3', 8}, {"31211", '5', 2}};
  for (const auto& c : cases) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type(c.keys);
    s.Run();
    // The centre comes first and column 1 last: the whole page is on show.
    EXPECT_EQ(s.Character(13, 21), c.page) << c.keys;
    EXPECT_EQ(s.Character(25, 1), c.page) << c.keys;
    EXPECT_EQ(s.Attribute(25, 1), 0x17) << c.keys;
    EXPECT_EQ(s.machine.display.border, c.border) << c.keys;
  }
}

TEST(DesignPages, StandardChainFollowsTheDisplayAndClearsTheOldOne) {
  const std::vector<std::pair<int, std::vector<int16_t>>> cases = {{1, {15, 2, 6, 4, 0}},
                                                                   {0, {15, 7, 6, 5, 0}}};
  for (const auto& [colour_mode, chain] : cases) {
    Scenario s;
    ReturnStart(s, colour_mode);
    // Colour 9 is in neither standard chain, so this entry survives unless the whole table is
    // cleared before the chain is stored.
    s.program.life.AgeTable[9] = 3;  // left from an earlier chain
    s.keys.Type("3311");
    s.Run();
    EXPECT_EQ(s.program.life.NewCellColour, 15);
    EXPECT_EQ(s.program.life.AgeTable, ChainTable(chain)) << colour_mode;
  }
}

TEST(DesignPages, HabitatChoicesSetTheSize) {
  for (auto [key, size] : std::vector<std::pair<char, int>>{{'1', 17}, {'2', 25}, {'3', 39}}) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type(std::string("3111") + key);
    EXPECT_EQ(s.Run(), Activity::ChooseSeedSource);
    EXPECT_EQ(s.program.life.HabitatSize, size);
  }
}

// The expected bases fit blocks of 50, ordered by complexity and then by variant: (3 * (complexity
// - 1) + variant - 1) * 50. Complexity 3 with variant 3 gives 8 * 50 = 400, and complexity 1 with
// variant 2 gives 50.
TEST(DesignPages, CatalogSectionOfTheCornerSections) {
  const std::vector<std::pair<std::string, int>> cases = {{"311", 0}, {"333", 400}, {"312", 50}};
  for (const auto& [keys, base] : cases) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type(keys);
    s.Run();
    EXPECT_EQ(s.program.design.CatalogSectionBase, base) << keys;
  }
}

TEST(DesignPages, LaterDesignKeepsEveryValueAndEnterOnPageFiveGrowsTheSeed) {
  Scenario s;
  ReturnStart(s);
  // With no keys queued this only brings the program to the main menu; the values of an earlier
  // design are then put in by hand before the second Run.
  s.Run();
  auto& life = s.program.life;
  // This is what tells a later design from the first one, where Enter is ignored on the pages.
  s.program.session.RunCount = 1;  // as after a run
  life.Complexity = 3;
  life.RuleVariant = 3;
  life.HabitatSize = 31;
  life.NewCellColour = 9;
  life.AgeTable = ChainTable({9, 12, 0});
  life.SeedRows[8] = 128;  // the centre cell
  // An impossible value, so that the 400 expected below must have been worked out again from the
  // kept complexity and variant.
  s.program.design.CatalogSectionBase = -1;
  // Four Enters pass complexity, variant, colour chain and habitat size, and leave the seed page
  // waiting.
  s.keys.Type("3\r\r\r\r");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::ChooseSeedSource);
  EXPECT_EQ(life.Complexity, 3);
  EXPECT_EQ(life.RuleVariant, 3);
  EXPECT_EQ(life.HabitatSize, 31);
  EXPECT_EQ(life.NewCellColour, 9);
  EXPECT_EQ(life.AgeTable, ChainTable({9, 12, 0}));
  EXPECT_EQ(s.program.design.CatalogSectionBase, 400);

  // Enter grows the current seed at once: no editor, SeedIsNew untouched.
  s.keys.Type("\r");
  EXPECT_EQ(s.Run(Activity::ChooseSeedSource), Activity::StartGrowthRun);
  EXPECT_TRUE(s.ScreenShows("KEYBOARD CODES"));
  EXPECT_EQ(s.program.design.SeedIsNew, 0);
  // The centre cell, bit 128 of seed row 8, appears at row 8 + 5 = 13 and column 28 - 7 = 21 in
  // the kept new-cell colour 9.
  EXPECT_EQ(s.Attribute(13, 21), 9);
  EXPECT_EQ(s.Attribute(13, 22), 0);
  EXPECT_EQ(s.Character(20, 40), 219);
  EXPECT_EQ(s.Attribute(20, 40), 0);
  EXPECT_EQ(s.machine.display.border, 0);
}

TEST(DesignPages, SeedChoicesPrepareTheSeedScreen) {
  for (auto [key, next] : std::vector<std::pair<char, Activity>>{{'1', Activity::BrowseCatalog},
                                                                 {'2', Activity::EditSeed}}) {
    Scenario s;
    ReturnStart(s);
    s.Run();
    s.keys.Type(std::string(1, key));
    // Enter is called directly to carry out this one activity. Run would go on into the catalog or
    // the editor, which would draw over the prepared screen before it could be checked.
    EXPECT_EQ(shell::Enter(Activity::ChooseSeedSource, s.program), next);
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 40; ++column) {
        // The frame is 17 x 17 cells, one cell outside the 15 x 15 seed square of rows 6 to 20 and
        // columns 14 to 28.
        bool frame = (row == 5 || row == 21) && column >= 13 && column <= 29;
        frame = frame || ((column == 13 || column == 29) && row >= 5 && row <= 21);
        EXPECT_EQ(s.Attribute(row, column), frame ? 3 : 0) << row << "," << column;
        EXPECT_EQ(s.Character(row, column), 219);
      }
    EXPECT_EQ(s.machine.display.border, 0);
    EXPECT_EQ(s.program.screen.foreground(), 3);
    EXPECT_EQ(s.program.screen.background(), 0);
    EXPECT_EQ(s.machine.display.cursor_row, 1);
    EXPECT_EQ(s.machine.display.cursor_column, 1);
  }
}

TEST(DesignPages, KeepCurrentValuesLineGoesIntoPagesOneToFive) {
  Scenario s;
  ReturnStart(s);
  s.Run();
  // Taken by value, because the call below changes the memory that it is compared with.
  auto before = s.machine.memory();
  design::MarkKeepCurrentValues(s.program);
  const std::string line = "(Press Enter to keep current values)";
  auto& after = s.machine.memory();
  for (int page = 0; page <= 7; ++page)
    for (int cell = 0; cell < 1024; ++cell) {
      // A text page takes 2048 bytes, a character and an attribute byte for each cell. Only 1000
      // of its 1024 cells are visible, and the loop also checks that the 24 after them stay
      // untouched.
      int at = 2048 * page + 2 * cell;
      int row = cell / 40 + 1, column = cell % 40 + 1;
      // The line has 36 characters, so from column 3 it ends at column 38. Pages 0, 6 and 7 must
      // stay as they were; page 6 is the own colour chain, where Enter ends a typed number.
      bool marked = page >= 1 && page <= 5 && row == 7 && column >= 3 && column <= 38;
      EXPECT_EQ(after[at], marked ? line[column - 3] : before[at]) << page << "," << cell;
      EXPECT_EQ(after[at + 1], before[at + 1]) << page << "," << cell;
    }
  s.keys.Type("3");
  s.Run(Activity::MainMenu);
  // Page 1 is filled with the digit 1, which still shows in the two columns on either side of the
  // line.
  EXPECT_EQ(s.Row(7), "11" + line + "11");
}

// ---- The own colour chain ----

TEST(OwnColourChain, AcceptsAndRefusesTypedColours) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<int16_t> chain;
  };
  const std::vector<Case> cases = {
      {{"0", "5", "0"}, {5, 0}},                    // 0 first is refused
      {{"", "abc", "7", "zz"}, {7, 0}},             // empty and non-numeric text are 0
      {{"16", "-1", "3", "0"}, {3, 0}},             // out of range
      {{"2.4", "2.5", "0"}, {2, 3, 0}},             // rounded, halves up
      {{"4", "4", "6", "4", "6", "0"}, {4, 6, 0}},  // repeated colours are refused
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "0"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},  // the tenth entry takes only 0
      {{" +8", "-0.4"}, {8, 0}},         // leading blanks and sign; -0.4 rounds to 0
  };
  for (const auto& c : cases) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type("3112");
    for (const auto& line : c.lines) s.keys.Type(line + "\r");
    // Answers the habitat page. Reaching the seed page therefore shows that the chain ended
    // exactly at the last typed line, neither earlier nor later.
    s.keys.Type("1");
    EXPECT_EQ(s.Run(), Activity::ChooseSeedSource) << c.lines[0];
    EXPECT_EQ(s.program.life.NewCellColour, c.chain[0]) << c.lines[0];
    EXPECT_EQ(s.program.life.AgeTable, ChainTable(c.chain)) << c.lines[0];
  }
}

// The word names the entry about to be typed, so after six accepted colours it is "seventh".
// "eighth" with its blank covers the seven letters of "seventh", and the blank after that is the
// one "seventh" brought; the sixes beyond are the page's own filling.
TEST(OwnColourChain, OrdinalWordOfEachEntry) {
  // The blank after each word clears the last letter of a longer word before.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "first 666"}, {1, "second 66"}, {6, "seventh 6"}, {7, "eighth  6"}, {9, "tenth   6"}};
  for (const auto& [colours, shown] : cases) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type("3112");
    for (int colour = 1; colour <= colours; ++colour) s.keys.Type(std::to_string(colour) + "\r");
    EXPECT_EQ(s.Run(), Activity::DesignLifeForm);
    EXPECT_EQ(s.Row(3).substr(31, 9), shown);
    EXPECT_EQ(s.Attribute(3, 32), 0x70);
    // Columns 27 to 31 are the input field, which is blank again once a colour has been accepted.
    EXPECT_EQ(s.Row(5).substr(26, 5), "     ");
    EXPECT_EQ(s.Attribute(5, 27), 0x70);
  }
}

// The field takes "19999" and drops the further nines. The cursor then rests on column 32, just
// past the field, where the page's own 6 and its attribute 0x17 must remain.
TEST(OwnColourChain, TypedTextKeepsToItsFiveCharacterField) {
  Scenario s;
  ReturnStart(s);
  s.keys.Type("3112");
  s.keys.Type("1999");
  s.keys.Type(kLeft);
  s.keys.Type(std::string(40, '9'));
  EXPECT_EQ(s.Run(), Activity::DesignLifeForm);
  EXPECT_EQ(s.Row(5).substr(25, 8), "61999966");
  EXPECT_EQ(s.Attribute(5, 31), 0x70);
  EXPECT_EQ(s.Attribute(5, 32), 0x17);
  // Nothing scrolled: rows 1 and 3 are as the page and the word left them.
  EXPECT_EQ(s.Row(1), std::string(40, '6'));
  EXPECT_EQ(s.Row(3).substr(31, 5), "first");
  EXPECT_TRUE(s.machine.display.cursor_visible);
  EXPECT_EQ(s.machine.display.cursor_column, 32);
}

// Characters dropped by the full field need no Backspace of their own: eight are typed, five are
// kept and four Backspaces leave one.
TEST(OwnColourChain, BackspaceTakesBackTypedCharacters) {
  // "19999" and four Backspaces leave "1"; with "2" that is 12.
  const std::string typed = "19999999\b\b\b\b2";
  Scenario s;
  ReturnStart(s);
  s.keys.Type("3112" + typed);
  s.Run();
  EXPECT_EQ(s.Row(5).substr(26, 5), "12   ");
  EXPECT_EQ(s.machine.display.cursor_column, 29);

  Scenario t;
  ReturnStart(t);
  // The two Backspaces after Enter meet an empty field. They must neither take back the accepted
  // 12 nor damage the page to the left of the field.
  t.keys.Type("3112" + typed + "\r\b\b");
  t.Run();
  EXPECT_EQ(t.program.life.NewCellColour, 12);
  EXPECT_EQ(t.Row(3).substr(31, 6), "second");
  EXPECT_EQ(t.Row(5).substr(26, 5), "     ");
}

// ---- The habitat adjuster ----

TEST(HabitatAdjuster, BrownAreaFollowsTheSize) {
  struct Case {
    std::vector<Key> keys;
    int size;
    int cells;
  };
  // In the last case the steps past a limit are not saved up: eight Ups stop at 39, thirteen Downs
  // stop at 15, and one Up then gives 17 at once.
  const std::vector<Case> cases = {
      {{}, 25, 625},
      {{kDown}, 23, 529},
      {{kDown, kUp}, 25, 625},
      {{kUp}, 27, 675},
      {{kUp, kDown}, 25, 625},
      {{CharKey('H'), CharKey('P'), CharKey('h'), kLeft, CharKey(platform::kEsc)}, 25, 625},
      {Repeat(kUp, 7), 39, 975},
      {Repeat(kUp, 8), 39, 975},
      {Repeat(kDown, 5), 15, 225},
      {Repeat(kDown, 6), 15, 225},
      {Join({Repeat(kUp, 8), Repeat(kDown, 13), {kUp}}), 17, 289},
  };
  for (const auto& c : cases) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type("31114");
    TypeKeys(s, c.keys);
    EXPECT_EQ(s.Run(), Activity::DesignLifeForm);
    const std::string where = "size " + std::to_string(c.size);
    EXPECT_EQ(s.program.life.HabitatSize, c.size) << where;
    EXPECT_EQ(s.Row(18).substr(14, 14), "habitat is " + std::to_string(c.size) + " ") << where;
    EXPECT_EQ(s.machine.display.border, 1);
    for (int entry = 1; entry <= 1000; ++entry) {
      uint8_t attribute = AttributeOfEntry(s, entry);
      if (entry <= c.cells) {
        // Brown full blocks, or the instruction text in yellow on brown.
        EXPECT_TRUE(attribute == 6 || attribute == 0x6E) << where << " " << entry;
      } else {
        EXPECT_EQ(attribute, 1) << where << " " << entry;
      }
    }
  }
}

TEST(HabitatAdjuster, InstructionsAndEnterSettleTheSize) {
  Scenario s;
  ReturnStart(s);
  // A size other than 25, to show that the adjuster opens at 25 whatever the current habitat is.
  s.program.life.HabitatSize = 17;
  s.keys.Type("31114");
  s.Run();
  // The instructions as they stand in the brown 25 x 25 square, columns 9 to 33.
  const std::vector<std::string> picture = {
      "#########################",  // row 7
      "######Press up/down######", "###### cursor keys#######", "######to change the######",
      "######habitat size.######", "#########################", "###### Press Enter#######",
      "######when the size######", "###### is correct.#######", "#########################",
      "######Width of this######", "######habitat is 25 #####",
      "#########################",  // row 19
  };
  for (int i = 0; i < static_cast<int>(picture.size()); ++i) {
    const int row = 7 + i;
    EXPECT_EQ(s.Row(row).substr(8, 25), picture[i]) << "row " << row;
    // Yellow text on brown; brown full blocks around it.
    for (int column = 9; column <= 33; ++column)
      EXPECT_EQ(s.Attribute(row, column), s.Character(row, column) == 219 ? 6 : 0x6E)
          << row << "," << column;
  }
  EXPECT_EQ(s.program.life.HabitatSize, 25);

  // Enter settles at 27 and the seed page follows.
  Scenario t;
  ReturnStart(t);
  t.keys.Type("31114");
  t.keys.Type(kUp);
  t.keys.Type("\r");
  EXPECT_EQ(t.Run(), Activity::ChooseSeedSource);
  EXPECT_EQ(t.program.life.HabitatSize, 27);
  EXPECT_EQ(t.Character(13, 21), '5');
}

// ---- The seed editor ----

// The cell where the editor cursor is drawn, or (0, 0).
std::pair<int, int> EditorCursor(const Scenario& s) {
  // Character 8 also marks the frame, so the search must stay inside the seed square. (0, 0) is no
  // screen cell and means that no cursor was found.
  std::pair<int, int> found{0, 0};
  for (int row = 6; row <= 20; ++row)
    for (int column = 14; column <= 28; ++column)
      if (s.Character(row, column) == 8) {
        EXPECT_EQ(found, std::make_pair(0, 0)) << "two cursors";
        found = {row, column};
      }
  return found;
}

TEST(SeedEditor, EntryScreen) {
  Scenario s;
  ReturnStart(s);
  s.keys.Type(kToEditor);
  EXPECT_EQ(s.Run(), Activity::EditSeed);
  EXPECT_EQ(s.Row(1), "Use the cursor keys and the" + std::string(13, '#'));
  EXPECT_EQ(s.Row(2).substr(0, 25), "Insert and Delete keys to");
  EXPECT_EQ(s.Row(3).substr(0, 22), "draw the seed pattern.");
  EXPECT_EQ(s.Row(23).substr(0, 34), "Press Esc to erase and start over.");
  EXPECT_EQ(s.Row(24).substr(0, 29), "Press Enter to grow the seed.");
  EXPECT_EQ(s.Character(24, 30), 219);
  EXPECT_EQ(s.Attribute(1, 1), 3);
  // The frame marks stand four cells apart, and the middle one on each side points at the centre
  // row or column.
  for (int at : {17, 21, 25})
    for (int row : {5, 21}) {
      EXPECT_EQ(s.Character(row, at), 8) << row << "," << at;
      EXPECT_EQ(s.Attribute(row, at), 3);
    }
  for (int at : {9, 13, 17})
    for (int column : {13, 29}) {
      EXPECT_EQ(s.Character(at, column), 8) << at << "," << column;
      EXPECT_EQ(s.Attribute(at, column), 3);
    }
  EXPECT_EQ(s.Character(5, 18), 219);
  EXPECT_EQ(EditorCursor(s), std::make_pair(13, 21));
  // 96 is background 6 with foreground 0. Over a live cell, shown in colour 15, the cursor has 96
  // + 15 = 111.
  EXPECT_EQ(s.Attribute(13, 21), 96);
  EXPECT_EQ(s.program.design.CursorRow, 8);
  EXPECT_EQ(s.program.design.CursorBit, 128);
  EXPECT_EQ(s.program.design.SeedIsNew, 1);
}

// A step past the edge is ignored, so seven and eight presses from the centre end on the same
// cell. The capitals H, P, K and M move like the cursor keys, but small letters do nothing.
TEST(SeedEditor, CursorStopsAtTheEdges) {
  struct Case {
    std::vector<Key> keys;
    int row, column;
  };
  const std::vector<Case> cases = {
      {Repeat(kLeft, 7), 13, 14},
      {Repeat(kLeft, 8), 13, 14},
      {Repeat(kRight, 7), 13, 28},
      {Repeat(kRight, 8), 13, 28},
      {Repeat(kUp, 7), 6, 21},
      {Repeat(kUp, 8), 6, 21},
      {Repeat(kDown, 7), 20, 21},
      {Repeat(kDown, 8), 20, 21},
      {{CharKey('M')}, 13, 22},
      {{CharKey('m')}, 13, 21},
      {{CharKey('H'), CharKey('K')}, 12, 20},
      {{CharKey('P'), CharKey('h')}, 14, 21},
      {Join({Repeat(kUp, 9), Repeat(kLeft, 9)}), 6, 14},
      {Join({Repeat(kDown, 9), Repeat(kRight, 9)}), 20, 28},
  };
  for (const auto& c : cases) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type(kToEditor);
    TypeKeys(s, c.keys);
    s.Run();
    const auto& state = s.program.design;
    EXPECT_EQ(EditorCursor(s), std::make_pair(c.row, c.column));
    EXPECT_EQ(s.Attribute(c.row, c.column), 96);
    EXPECT_EQ(state.CursorRow, c.row - 5);
    // Bits run from right to left: column 28 is bit 1, the centre column 21 is 1 << 7 = 128 and
    // column 14 is 16384.
    EXPECT_EQ(state.CursorBit, 1 << (28 - c.column));
    EXPECT_EQ(state.CursorPosition, platform::CellPosition(c.row, c.column));
    if (c.row != 13 || c.column != 21) {
      // The cell that the cursor left must get back its full block and its colour, here 0 for an
      // empty cell.
      EXPECT_EQ(s.Character(13, 21), 219);
      EXPECT_EQ(s.Attribute(13, 21), 0);
    }
  }
}

// The count follows real changes only: a second Insert on a live cell leaves it at 1, and Delete
// on an empty cell leaves it at 0. R and S work as Insert and Delete.
TEST(SeedEditor, InsertAndDeleteChangeOnlyTheCellUnderTheCursor) {
  struct Case {
    std::vector<Key> keys;
    int16_t row8;
    int16_t count;
    uint8_t attribute;  // of the cursor cell
  };
  const std::vector<Case> cases = {
      {{kInsert}, 128, 1, 111},
      {{kInsert, kDelete}, 0, 0, 96},
      {{kDelete}, 0, 0, 96},
      {{kInsert, kInsert}, 128, 1, 111},
      {{kInsert, kDelete, kDelete, kInsert}, 128, 1, 111},
      {{CharKey('R')}, 128, 1, 111},
      {{CharKey('R'), CharKey('S')}, 0, 0, 96},
      {{CharKey('r'), CharKey('i')}, 0, 0, 96},
      {{kLeft, kLeft, kInsert, kRight}, 512, 1, 96},
  };
  for (const auto& c : cases) {
    Scenario s;
    ReturnStart(s);
    s.keys.Type(kToEditor);
    TypeKeys(s, c.keys);
    s.Run();
    // In the last case the seed cell lies two columns left of the centre, at column 19 and bit 1
    // << 9 = 512, while the cursor has moved on to the empty column 20.
    const auto& state = s.program.design;
    EXPECT_EQ(s.program.life.SeedRows[8], c.row8);
    EXPECT_EQ(s.program.run.SeedCellCount, c.count);
    EXPECT_EQ(s.machine.Peek(state.CursorPosition), c.attribute);
    EXPECT_EQ(state.CellUnderCursor, c.attribute - 96);
  }
}

// Keys that fill the whole seed square, row by row, from the top-left corner.
std::vector<Key> FillWholeSeed() {
  // Seven steps each way lead from the centre to the corner. Odd rows are then filled to the right
  // and even rows to the left, so one Down joins them; the Down after row 15 is stopped by the
  // edge.
  std::vector<Key> keys = Join({Repeat(kUp, 7), Repeat(kLeft, 7)});
  for (int row = 1; row <= 15; ++row) {
    keys.push_back(kInsert);
    for (int cell = 2; cell <= 15; ++cell) {
      keys.push_back(row % 2 ? kRight : kLeft);
      keys.push_back(kInsert);
    }
    keys.push_back(kDown);
  }
  return keys;
}

TEST(SeedEditor, FullSeedIsFifteenRowsOf32767) {
  Scenario s;
  ReturnStart(s);
  s.keys.Type(kToEditor);
  TypeKeys(s, FillWholeSeed());
  // One more Insert on the last cell, which is already live, must not raise the count above 15 *
  // 15 = 225.
  s.keys.Type(kInsert);
  s.Run();
  // Fifteen set bits make 32767, the largest value a signed 16-bit row can hold.
  for (int row = 1; row <= 15; ++row) EXPECT_EQ(s.program.life.SeedRows[row], 32767) << row;
  EXPECT_EQ(s.program.run.SeedCellCount, 225);
  for (int row = 6; row <= 20; ++row)
    for (int column = 14; column <= 28; ++column)
      EXPECT_EQ(s.Attribute(row, column), row == 20 && column == 28 ? 111 : 15);
}

TEST(SeedEditor, EnterOnAnEmptySeedDoesNothing) {
  Scenario s;
  ReturnStart(s);
  s.keys.Type(kToEditor);
  s.keys.Type({kEnterKey, kEnterKey});
  EXPECT_EQ(s.Run(), Activity::EditSeed);
  EXPECT_EQ(EditorCursor(s), std::make_pair(13, 21));
  // The frame corner is still drawn, so neither Enter cleared the screen for a run.
  EXPECT_EQ(s.Attribute(5, 13), 3);
}

TEST(SeedEditor, EscErasesTheSeedAndEnterThenDoesNothing) {
  Scenario s;
  ReturnStart(s);
  s.keys.Type(kToEditor);
  // Esc is pressed away from the centre with two live cells, so the checks cover the seed, the
  // count, the screen and the cursor's return to the centre. The Enter after it finds an empty
  // seed and must not start a run.
  s.keys.Type({kInsert, kUp, kInsert, kLeft, kLeft, kEscKey, kEnterKey});
  EXPECT_EQ(s.Run(), Activity::EditSeed);
  for (int row = 1; row <= 15; ++row) EXPECT_EQ(s.program.life.SeedRows[row], 0);
  EXPECT_EQ(s.program.run.SeedCellCount, 0);
  EXPECT_EQ(EditorCursor(s), std::make_pair(13, 21));
  EXPECT_EQ(s.Attribute(12, 21), 0);
  EXPECT_EQ(s.Attribute(13, 21), 96);
  // The instructions and frame marks stay.
  EXPECT_EQ(s.Row(24).substr(0, 29), "Press Enter to grow the seed.");
  EXPECT_EQ(s.Character(5, 21), 8);
}

TEST(SeedEditor, OpensOnTheCurrentSeedAndEnterGrowsIt) {
  Scenario s;
  ReturnStart(s);
  // Opposite corners of the seed: 16384 in row 1 is screen cell (6, 14), and 1 in row 15 is (20,
  // 28). They would show a mapping that is mirrored or shifted by one.
  s.program.life.SeedRows[1] = 16384;
  s.program.life.SeedRows[15] = 1;
  // Cleared beforehand, so that the 1 expected later must have been set on the way through the
  // editor. Growing straight from the seed page leaves it 0.
  s.program.design.SeedIsNew = 0;
  s.keys.Type("3122");       // the own chain: 12, then 0
  s.keys.Type("12\r0\r12");  // habitat 17, draw the seed
  EXPECT_EQ(s.Run(), Activity::EditSeed);
  EXPECT_EQ(s.Attribute(6, 14), 15);
  EXPECT_EQ(s.Attribute(20, 28), 15);
  EXPECT_EQ(s.Attribute(6, 15), 0);
  // The count is taken from the seed rows when the editor opens; no Insert has been typed yet.
  EXPECT_EQ(s.program.run.SeedCellCount, 2);

  s.keys.Type({kInsert, kEnterKey});
  EXPECT_EQ(s.Run(Activity::EditSeed), Activity::StartGrowthRun);
  EXPECT_TRUE(s.ScreenShows("KEYBOARD CODES"));
  EXPECT_EQ(s.program.design.SeedIsNew, 1);
  EXPECT_EQ(s.program.life.SeedRows[8], 128);
  // The seed grows in its own colour; frame, marks and instructions are gone.
  EXPECT_EQ(s.Attribute(13, 21), 12);
  EXPECT_EQ(s.Attribute(20, 28), 12);
  for (int column = 1; column <= 40; ++column) {
    EXPECT_EQ(s.Attribute(21, column), 0) << column;
    EXPECT_EQ(s.Character(21, column), 219) << column;
    EXPECT_EQ(s.Attribute(24, column), 0) << column;
    EXPECT_EQ(s.Character(24, column), 219) << column;
  }
  EXPECT_EQ(s.Attribute(13, 13), 0);
  EXPECT_EQ(s.Character(13, 13), 219);
}

}  // namespace
