// The zoo as the user meets it: the name prompt, the capture page and the
// random variety.
#include <gtest/gtest.h>

#include <set>

#include "collections/collections.h"
#include "core/random.h"
#include "scenario.h"
#include "system/errors.h"
#include "zoo_fixtures.h"

using namespace testing_support;
using platform::CharKey;
using platform::ExtendedKey;

namespace {

// Runs StoreInZoo with the keys, on a zoo holding "AB      ", from a cleared screen.
struct StoreResult {
  bool stored;
  std::vector<std::string> names;
  std::vector<std::string> rows;
};
// The keys must carry StoreInZoo to its end, by a name it accepts or by Esc before any typing; a
// script that runs out at a key wait throws ScriptEnded out of here.
StoreResult Store(const std::vector<platform::Key>& keys) {
  Scenario s;
  s.WriteBytes("ZOONAMES.SEQ", "AB      \r\n\x1a");
  s.WriteBytes("ZOOLIFES.RND", Text(store::EncodeZooRecord(FixtureLifeForm(1), 5)));
  StartAtMenu(s);
  s.program.life = FixtureLifeForm(2);
  s.program.screen.ClearScreen();
  for (auto key : keys) s.keys.Type(key);
  StoreResult result;
  result.stored = collections::StoreInZoo(s.program);
  result.names = s.program.zoo.ZooNames;
  for (int row = 1; row <= 25; ++row) result.rows.push_back(s.Row(row));
  EXPECT_FALSE(s.machine.display.cursor_visible);
  return result;
}

std::vector<platform::Key> Keys(const std::string& text) {
  std::vector<platform::Key> keys;
  for (unsigned char c : text) keys.push_back(CharKey(c));
  return keys;
}

TEST(StoreInZoo, TextEntryPadsFoldsLimitsAndEditsTheName) {
  // Literals are split after an escape such as \x08 when the next letter is a hex digit, since C++
  // would otherwise read it as part of the escape. The case with [ and { expects ";A": the [ is
  // folded to ; while the {, 0x7F and tab leave nothing in the name.
  const std::vector<std::pair<std::vector<platform::Key>, std::string>> cases = {
      {Keys("cd\r"), "CD      "},
      {Keys("abcdefghi\r"), "ABCDEFGH"},  // a ninth character is ignored
      {Keys(" \r"), "        "},
      {Keys("\rx\r"), "X       "},  // Enter with nothing typed is ignored
      {Keys("ab\x08"
            "c\r"),
       "AC      "},
      {Keys("\x08\x08x\r"), "X       "},
      {Keys("abcdefgh\x08z\r"), "ABCDEFGZ"},
      {Keys("a\x1b"
            "b\r"),
       "AB      "},  // Esc after typing is ignored (and AB is taken: see below)
      {Keys("[a{\x7f\t\r"), ";A      "},
      {{ExtendedKey(platform::scan::kUp), CharKey('q'), ExtendedKey(platform::scan::kDelete),
        CharKey(platform::kEnter)},
       "Q       "},
      {Keys("a,\"b\"\r"), "A,\"B\"   "},
  };
  for (const auto& [keys, name] : cases) {
    // The zoo in Store already holds AB, so the prompt would refuse it and ask again with no keys
    // left. DuplicateNameIsRefusedAndAskedAgain plays the same keys with a second name after them.
    if (name == "AB      ") continue;
    StoreResult result = Store(keys);
    EXPECT_TRUE(result.stored) << name;
    ASSERT_EQ(result.names.size(), 2u) << name;
    EXPECT_EQ(result.names[1], name);
    EXPECT_EQ(result.rows[0], "Type a name for your life form");
    EXPECT_EQ(result.rows[1], "(using no more than 8 letters)");
    std::string typed = "and press Enter: " + name;
    // Row cuts trailing blanks, so the expected text is cut the same way; for the all-blank name
    // only "and press Enter:" remains.
    EXPECT_EQ(result.rows[2], typed.substr(0, typed.find_last_not_of(' ') + 1)) << name;
  }
  // Esc as the first key cancels and stores nothing, unlike the Esc after a letter in the cases
  // above.
  StoreResult cancelled = Store(Keys("\x1b"));
  EXPECT_FALSE(cancelled.stored);
  EXPECT_EQ(cancelled.names.size(), 1u);
}

TEST(StoreInZoo, DuplicateNameIsRefusedAndAskedAgain) {
  // The Esc follows a letter and is ignored, so the first Enter offers AB, which the zoo holds.
  // The blank inside the second answer counts as part of the name.
  StoreResult result =
      Store(Keys("a\x1b"
                 "b\rab c\r"));
  EXPECT_TRUE(result.stored);
  EXPECT_EQ(result.names, (std::vector<std::string>{"AB      ", "AB C    "}));
  const std::vector<std::string> rows = {"Type a name for your life form",
                                         "(using no more than 8 letters)",
                                         "and press Enter: AB",
                                         "",
                                         std::string(26, '-'),
                                         "",
                                         "You already used that name",
                                         "for a different life form.",
                                         "",
                                         std::string(26, '-'),
                                         "",
                                         "Try again: AB C"};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(result.rows[i], rows[i]) << i + 1;
}

TEST(StoreInZoo, NamesComeBackUnchangedAfterARestart) {
  Scenario s;
  StartAtMenu(s);
  s.program.life = FixtureLifeForm(4);
  for (const char* typed : {"a,\"b\"\r", "'x', y\r", "ab\r"}) {
    s.keys.Type(typed);
    ASSERT_TRUE(collections::StoreInZoo(s.program));
  }
  auto again = Restart(s);
  EXPECT_EQ(again->zoo.ZooNames, (std::vector<std::string>{"A,\"B\"   ", "'X', Y  ", "AB      "}));
  // The same name typed in a later run of the program is still a duplicate.
  again->life = FixtureLifeForm(5);
  // AB is now checked against a name read back from the files; the refusal uses up the first three
  // keys and ab2 answers the second prompt.
  s.keys.Type("ab\rab2\r");
  ASSERT_TRUE(collections::StoreInZoo(*again));
  EXPECT_EQ(again->zoo.ZooNames.back(), "AB2     ");
}

// ---- The capture page ----

// The name shown in slot j of the capture page.
std::string Slot(const Scenario& s, int j) {
  // Slots run down columns of 20 from row 3, and the columns lie 13 apart: slot 45 is at row 3 +
  // 44 % 20 = 7, column 6 + 13 * 2 = 32.
  int row = 3 + (j - 1) % 20, column = 6 + 13 * ((j - 1) / 20);
  // Taken from ScreenRows and not Row, which would cut the trailing blanks; a blank slot has to
  // equal eight spaces.
  return s.ScreenRows()[row - 1].substr(column - 1, 8);
}

TEST(CaptureSpecimen, ShowsSixtyNamesAPageAndEscTurnsThePages) {
  struct Case {
    int entries;
    std::vector<int> first_slot_after_esc;  // entry in slot 1 after each Esc (0: blank)
  };
  // With 61 entries the second page holds only entry 61, and the next Esc wraps to the first.
  // Exactly 60 entries make one page, so Esc stays at entry 1 and shows no empty page.
  const std::vector<Case> cases = {
      {3, {1}}, {60, {1, 1}}, {61, {61, 1, 61}}, {120, {61, 1, 61}}, {240, {61, 121, 181, 1, 61}}};
  for (const auto& c : cases) {
    Scenario s;
    WriteFixtureZoo(s, c.entries);
    StartAtMenu(s);
    s.keys.Type("2");
    EXPECT_EQ(s.Run(Activity::MainMenu), Activity::CaptureSpecimen);
    EXPECT_EQ(s.machine.display.border, 1);
    EXPECT_EQ(Slot(s, 1), FixtureName(1));
    EXPECT_EQ(Slot(s, 60), c.entries >= 60 ? FixtureName(60) : std::string(8, ' '));
    if (c.entries < 60) {
      EXPECT_EQ(Slot(s, c.entries), FixtureName(c.entries));
    }
    EXPECT_EQ(s.Attribute(3, 6), 0x60);  // black on brown
    EXPECT_EQ(s.machine.display.cursor_row, 24);
    EXPECT_EQ(s.machine.display.cursor_column, 36);
    // Elsewhere the page artwork shows through.
    EXPECT_EQ(s.Character(1, 1), '7');
    // Every entry into the capture page starts at the first page: walk n pages.
    std::string escs(c.first_slot_after_esc.size(), '\x1b');
    // Pass n types n Escs and lets the script run out, so ScriptEnded leaves the page reached on
    // the screen for the checks.
    for (std::size_t n = 1; n <= escs.size(); ++n) {
      s.keys.Type(escs.substr(0, n));
      EXPECT_THROW(collections::CaptureSpecimen(s.program), platform::ScriptEnded);
      int first = c.first_slot_after_esc[n - 1];
      EXPECT_EQ(Slot(s, 1), FixtureName(first)) << c.entries << " entries, Esc " << n;
      EXPECT_EQ(s.program.zoo.PageStart, first - 1);
      // For 61 entries after one Esc, first is 61, so this is min(61 - 60, 60) = 1 and slot 2 must
      // be blank.
      int last_on_page = std::min(c.entries - (first - 1), 60);
      EXPECT_EQ(Slot(s, last_on_page), FixtureName(first - 1 + last_on_page));
      if (last_on_page < 60) {
        EXPECT_EQ(Slot(s, last_on_page + 1), std::string(8, ' '));
      }
    }
    EXPECT_EQ(s.keys.beeps, 0);
  }
}

TEST(CaptureSpecimen, TypedSlotNumberPicksTheEntryOrBeeps) {
  struct Case {
    int entries;
    std::string keys;  // typed at the capture page
    int beeps;
    int entry;  // loaded entry
  };
  // The number typed is a slot on the page in view, not an entry: with 70 entries 61 beeps though
  // entry 61 exists, and with 61 entries Esc then 1 loads 60 + 1 = 61. In the case with four beeps
  // the empty answer, 0, -1 and 11 are refused before 2 is taken.
  const std::vector<Case> cases = {
      // Esc is written as "~" and Backspace as "<" here.
      {10, "07\r", 0, 7},     {10, "7\r", 0, 7},       {10, " 3\r", 0, 3},
      {10, "a\r10\r", 1, 10}, {10, " \r1\r", 1, 1},    {10, "\r0\r-1\r11\r2\r", 4, 2},
      {10, "1<2\r", 0, 2},    {70, "61\r60\r", 1, 60}, {61, "~2\r1\r", 1, 61},
      {70, "~~5\r", 0, 5},    {10, ".5\r", 0, 1},      {10, "1.\r", 0, 1},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteFixtureZoo(s, c.entries);
    StartAtMenu(s);
    // Set beforehand so that the 0 expected below has to come from the capture.
    s.program.design.SeedIsNew = 1;
    for (char k : c.keys) s.keys.Type(CharKey(k == '~' ? 27 : k == '<' ? 8 : k));
    EXPECT_EQ(collections::CaptureSpecimen(s.program), Activity::StartGrowthRun) << c.keys;
    EXPECT_EQ(s.keys.beeps, c.beeps) << c.entries << " entries, keys " << c.keys.size();
    EXPECT_EQ(s.program.zoo.ZooEntry, c.entry) << c.keys;
    EXPECT_EQ(s.program.life.SeedRows, FixtureLifeForm(c.entry).SeedRows) << c.keys;
    EXPECT_EQ(s.program.design.SeedIsNew, 0);
  }
  // A refusal erases what was typed and waits at the same place.
  Scenario s;
  WriteFixtureZoo(s, 10);
  StartAtMenu(s);
  s.keys.Type("99\r");
  EXPECT_THROW(collections::CaptureSpecimen(s.program), platform::ScriptEnded);
  EXPECT_EQ(s.keys.beeps, 1);
  EXPECT_EQ(s.Character(24, 36), ' ');
  EXPECT_EQ(s.Character(24, 37), ' ');
  EXPECT_EQ(s.Attribute(24, 36), 0x1E);  // yellow on blue
  EXPECT_EQ(s.machine.display.cursor_column, 36);
}

// ---- The random variety ----

TEST(GrowRandomVariety, ShowsEveryEntryOnceInTheOrderOfTheRandomStartAndForwardSearch) {
  for (uint32_t seed = 0; seed < 60; ++seed) {
    Scenario s;
    WriteFixtureZoo(s, 3);
    StartAtMenu(s);
    auto& session = s.program.session;
    session.random.Seed(seed);
    // The copy draws the same numbers as the program's generator without moving it on. The two
    // stay in step only while GrowRandomVariety draws once a run.
    core::Random probe = session.random;
    session.MenuMode = core::MenuMode::kRandomVariety;
    session.RunCount = 0;
    std::string marks = "   ";
    for (int run = 1; run <= 3; ++run) {
      // A draw of 0.5 gives 1.5, cut to 1, plus 1 = 2. The search then steps past shown entries
      // and wraps from 3 to 1: with marks "X X" and a start at 3 it tries 3, then 1, and settles
      // on 2.
      int expected = static_cast<int>(3 * probe.Next()) + 1;
      while (marks[expected - 1] == 'X') expected = expected % 3 + 1;
      marks[expected - 1] = 'X';
      ASSERT_EQ(collections::GrowRandomVariety(s.program), Activity::StartGrowthRun);
      EXPECT_EQ(s.program.zoo.ZooEntry, expected) << "seed " << seed << " run " << run;
      ++session.RunCount;  // as the growth run's set-up counts it
    }
    EXPECT_EQ(s.program.zoo.ShownMarks, "XXX");
    EXPECT_EQ(collections::GrowRandomVariety(s.program), Activity::MainMenu);
  }
}

TEST(GrowRandomVariety, BannerNamesTheSpecimenForASecond) {
  Scenario s;
  WriteFixtureZoo(s, 1);
  StartAtMenu(s);
  s.program.session.RunCount = 0;
  // With no record read, loading the entry fails just after the banner's second,
  // which leaves the banner on view.
  s.program.zoo.Records.clear();
  // Time may already have been slept on the way to the menu, so only the difference is measured.
  auto slept = s.keys.slept_microseconds;
  EXPECT_THROW(collections::GrowRandomVariety(s.program), std::out_of_range);
  EXPECT_GE(s.keys.slept_microseconds - slept, 900000);
  EXPECT_EQ(s.Row(1), " CAPTURING THE LIFE0001");
  EXPECT_EQ(s.Row(2), " LIFE FORM...");
  EXPECT_EQ(s.Row(3), "");
  EXPECT_EQ(s.Row(4), "");
  EXPECT_EQ(s.Attribute(1, 2), 3);
  EXPECT_EQ(s.machine.display.border, 0);
  EXPECT_EQ(s.machine.display.cursor_row, 3);
  EXPECT_EQ(s.machine.display.cursor_column, 25);
}

}  // namespace
