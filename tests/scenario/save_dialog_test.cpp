// The dialog after a growth run: the cycle count, the zoo and seed questions,
// and the two no-room messages.
#include <gtest/gtest.h>

#include "collections/collections.h"
#include "scenario.h"
#include "system/errors.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

const std::string kRule(26, '-');

// One pass through the dialog. A seeds_after equal to section_count means that no seed was stored,
// and selects the file checks at the end.
struct DialogCase {
  std::string label;
  int16_t menu_mode, run_count, seed_is_new;
  int zoo_entries;
  int16_t section_count;  // seeds already in the life form's section (3, 1)
  // Each character is one keypress: in "yab\ry " the y accepts the zoo question, ab and \r give
  // the name, the second y accepts the seed question and the space answers the last prompt.
  std::string keys;
  std::vector<std::string> rows;  // from row 1; "" rows included
  int zoo_after, seeds_after;
};

// Modes 1 and 2 ask nothing, even with a new seed; mode 3 asks about the zoo, and about the seed
// when SeedIsNew is 1. A full zoo (240) or a full section (50) is reported after the Y, and a full
// zoo asks for no name.
TEST(PostGrowthDialog, AsksWhatTheRunAllowsAndStoresWhatIsAnswered) {
  const std::vector<DialogCase> cases = {
      {"capture",
       2,
       4,
       1,
       3,
       0,
       " ",
       {"Your life form evolved through 57", "growth cycles.", "", kRule, "",
        "Press any key to continue:"},
       3,
       0},
      {"random variety stopped",
       1,
       2,
       1,
       3,
       0,
       " ",
       {"Your life form evolved through 57", "growth cycles.", "", kRule, "",
        "Press any key to continue:"},
       3,
       0},
      {"catalog seed, declined",
       3,
       2,
       0,
       3,
       0,
       "n ",
       {"Your life form evolved through 57", "growth cycles.", "", kRule, "",
        "Do you want to save the whole life form", "that you just saw? Press Y or N:", "", kRule,
        "", "Press any key to continue:"},
       3,
       0},
      {"drawn seed, both stored",
       3,
       2,
       1,
       3,
       4,
       "yab\ry ",
       {"Your life form evolved through 57",
        "growth cycles.",
        "",
        kRule,
        "",
        "Do you want to save the whole life form",
        "that you just saw? Press Y or N:",
        "",
        "Type a name for your life form",
        "(using no more than 8 letters)",
        "and press Enter: AB",
        ">The life form is now in the zoo.",
        "",
        kRule,
        "",
        "Do you want to save the seed from which",
        "the life form grew? Press Y or N:",
        ">The seed is now in the catalog.",
        "",
        kRule,
        "",
        "Press any key to continue:"},
       4,
       5},
      {"name prompt left with Esc",
       3,
       2,
       1,
       3,
       0,
       "y\x1bn ",
       {"Your life form evolved through 57", "growth cycles.", "", kRule, "",
        "Do you want to save the whole life form", "that you just saw? Press Y or N:", "",
        "Type a name for your life form", "(using no more than 8 letters)",
        "and press Enter:", kRule, "", "Do you want to save the seed from which",
        "the life form grew? Press Y or N:", "", kRule, "", "Press any key to continue:"},
       3,
       0},
      {"full zoo",
       3,
       2,
       1,
       240,
       0,
       "yn ",
       {"Your life form evolved through 57", "growth cycles.", "", kRule, "",
        "Do you want to save the whole life form", "that you just saw? Press Y or N:", "",
        ">Sorry! There's no room in the zoo.", "", kRule, "",
        "Do you want to save the seed from which", "the life form grew? Press Y or N:", "", kRule,
        "", "Press any key to continue:"},
       240,
       0},
      {"full section",
       3,
       2,
       1,
       3,
       50,
       "ny ",
       {"Your life form evolved through 57", "growth cycles.", "", kRule, "",
        "Do you want to save the whole life form", "that you just saw? Press Y or N:", "", kRule,
        "", "Do you want to save the seed from which", "the life form grew? Press Y or N:",
        ">Sorry! No room in the seed catalog.", "", kRule, "", "Press any key to continue:"},
       3,
       50},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteFixtureZoo(s, c.zoo_entries);
    // Nine counts, three rule variants for each of three complexities. Complexity 3, variant 1 is
    // the seventh, (3 - 1) * 3 + 1 = 7, which the program holds as SeedCounts[2][0].
    std::string counts = " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n " +
                         std::to_string(c.section_count) + " \r\n 0 \r\n 0 \r\n\x1a";
    s.WriteBytes("SEEDNUMS.SEQ", counts);
    StartAtMenu(s);
    auto& program = s.program;
    program.life = FixtureLifeForm(2);  // complexity 3, rule variant 1
    // Both bytes are equal, so the check of the stored record does not depend on which comes
    // first.
    program.life.SeedRows[3] = 0x0F0F;
    // Six sections of 50 seeds come before this one: 6 * 50 = 300.
    program.design.CatalogSectionBase = 300;
    program.session.MenuMode = static_cast<core::MenuMode>(c.menu_mode);
    program.session.RunCount = c.run_count;
    program.design.SeedIsNew = c.seed_is_new;
    program.run.CycleCount = 57;
    program.screen.SetColours(3, 0, 0);
    // Rows are compared whole from row 1, so nothing of the menu may be left on the screen.
    program.screen.ClearScreen();
    auto seeds_before = s.ReadBytes("SEEDS.RND");
    s.keys.Type(c.keys);

    EXPECT_EQ(collections::PostGrowthDialog(program), Activity::MainMenu) << c.label;
    EXPECT_EQ(s.keys.keys_left(), 0u) << c.label;
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(s.Row(static_cast<int>(i) + 1), c.rows[i]) << c.label << ", row " << i + 1;
    EXPECT_EQ(s.Row(static_cast<int>(c.rows.size()) + 1), "") << c.label;
    EXPECT_EQ(program.zoo.ZooCount, c.zoo_after) << c.label;
    EXPECT_EQ(program.catalog.SeedCounts[2][0], c.seeds_after) << c.label;
    if (c.seeds_after == c.section_count) {
      // Nothing stored: the catalog files are untouched.
      EXPECT_EQ(Text(s.ReadBytes("SEEDNUMS.SEQ")), counts) << c.label;
      EXPECT_EQ(s.ReadBytes("SEEDS.RND"), seeds_before) << c.label;
    } else {
      EXPECT_EQ(program.design.SeedIsNew, 0);
      auto record = s.ReadBytes("SEEDS.RND");
      // Records are 30 bytes long and the section's first lies at its base. When the count goes
      // from 4 to 5, the new seed is record 300 + 5 - 1 = 304, at byte 9120, and SeedRows[3] is at
      // its bytes 4 and 5.
      std::size_t offset = 30 * (300 + c.seeds_after - 1);
      ASSERT_GE(record.size(), offset + 30);
      EXPECT_EQ(record[offset + 4], 0x0F);
      EXPECT_EQ(record[offset + 5], 0x0F);
    }
    if (c.zoo_after > c.zoo_entries) {
      // The new entry is checked in a restarted program, so it must have reached the files and not
      // just memory. It stands last in the zoo, and the 57 cycles of the run have become its
      // limit.
      auto again = Restart(s);
      EXPECT_EQ(again->zoo.ZooNames.back(), "AB      ");
      again->zoo.ZooEntry = again->zoo.ZooCount;
      collections::LoadZooEntry(*again);
      EXPECT_EQ(again->life.CycleLimit, 57);
      EXPECT_EQ(again->life.SeedRows, program.life.SeedRows);
    }
  }
}

TEST(PostGrowthDialog, FirstRunOrARandomVarietyMarksTheDesignPages) {
  // Row 7, columns 3 to 38 of background page k.
  auto marked_line = [](const Scenario& s, int page) {
    // Pages lie 2048 bytes apart, with 40 cells of two bytes in a row, character first. Column 3
    // of row 7 on page 1 is at 2048 + 2 * (240 + 2) = 2532, and columns 3 to 38 hold the 36
    // characters of the marking text.
    std::string text;
    for (int column = 3; column <= 38; ++column)
      text += static_cast<char>(s.machine.memory()[2048 * page + 2 * (40 * 6 + column - 1)]);
    return text;
  };
  struct Case {
    int16_t menu_mode, run_count;
    bool marked;
  };
  // The pages are marked when the run count is 1 or the mode is 1: {1, 3} is marked for its mode,
  // while {2, 2} meets neither condition.
  for (const Case& c : {Case{3, 1, true}, Case{1, 3, true}, Case{2, 1, true}, Case{3, 2, false},
                        Case{2, 2, false}}) {
    Scenario s;
    StartAtMenu(s);
    s.program.session.MenuMode = static_cast<core::MenuMode>(c.menu_mode);
    s.program.session.RunCount = c.run_count;
    // In mode 3 the n declines the zoo question; in modes 1 and 2, which ask nothing, it already
    // answers the last prompt and the space stays unused.
    s.keys.Type("n ");
    collections::PostGrowthDialog(s.program);
    for (int page = 1; page <= 5; ++page) {
      EXPECT_EQ(marked_line(s, page) == "(Press Enter to keep current values)", c.marked)
          << "mode " << c.menu_mode << " runs " << c.run_count << " page " << page;
    }
    EXPECT_NE(marked_line(s, 6), "(Press Enter to keep current values)");
  }
}

}  // namespace
