// The seed catalog browser: the ring of seeds, grow, edit and delete.
#include <gtest/gtest.h>

#include "collections/collections.h"
#include "display/text_screen.h"
#include "scenario.h"
#include "system/errors.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

// Seed k of the fixture section lights one cell: (6, 14), (13, 21), (20, 28), ...
struct SeedCell {
  int row, column;
};
const std::vector<SeedCell> kSeedCells = {{6, 14}, {13, 21}, {20, 28}};

std::string SeedRecord(int k) {
  store::SeedRowTable rows{};
  rows[1 + 7 * (k - 1)] = static_cast<int16_t>(16384 >> (7 * (k - 1)));
  return Text(store::EncodeSeedRecord(rows));
}

// A catalog whose section (2, 1) holds `count` seeds, and the screen as the
// seed-source page leaves it for the browser.
void PrepareBrowser(Scenario& s, int count) {
  std::string records(30 * 150, '\0');
  for (int k = 1; k <= count; ++k) records += SeedRecord(k);
  s.WriteBytes("SEEDS.RND", records);
  s.WriteBytes("SEEDNUMS.SEQ", " 0 \r\n 0 \r\n 0 \r\n " + std::to_string(count) +
                                   " \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n\x1a");
  StartAtMenu(s);
  auto& program = s.program;
  program.life.Complexity = 2;
  program.life.RuleVariant = 1;
  program.design.CatalogSectionBase = 150;
  program.design.SeedIsNew = 1;
  display::FillCells(s.machine, program.CellOrder, 1, 225, 0);
  display::FillCells(s.machine, program.CellOrder, 226, 289, 3);
  display::FillCells(s.machine, program.CellOrder, 290, 1000, 0);
  program.screen.SetColours(3, 0, 0);
  program.screen.MoveCursor(1, 1);
}

// A row without the black full blocks and blanks at its end.
std::string RowText(const Scenario& s, int row) {
  std::string text = s.ScreenRows()[row - 1];
  text.erase(text.find_last_not_of(" #") + 1);
  return text;
}

// The number (from 1) of the fixture seed shown in the seed square, 0 for none.
int SeedShown(const Scenario& s) {
  int shown = 0;
  for (int row = 6; row <= 20; ++row)
    for (int column = 14; column <= 28; ++column) {
      if (s.Attribute(row, column) == 0) continue;
      EXPECT_EQ(s.Attribute(row, column), 15);
      for (std::size_t k = 0; k < kSeedCells.size(); ++k)
        if (kSeedCells[k].row == row && kSeedCells[k].column == column) shown = int(k) + 1;
    }
  return shown;
}

TEST(BrowseCatalog, NextAndPreviousGoRoundTheRing) {
  const std::vector<std::tuple<int, std::string, int>> cases = {
      {3, "", 1},
      {3, "p", 3},
      {3, "pn", 1},
      {3, "nn", 3},
      {3, "nnn", 1},
      {3, "P", 3},
      {3,
       "x\x1b"
       "5",
       1},
      {1, "n", 1},
      {1, "p", 1},
  };
  for (const auto& [count, keys, shown] : cases) {
    Scenario s;
    PrepareBrowser(s, count);
    s.keys.Type(keys);
    EXPECT_THROW(collections::BrowseCatalog(s.program), platform::ScriptEnded);
    EXPECT_EQ(s.program.catalog.SeedIndex, shown) << count << " seeds, " << keys;
    EXPECT_EQ(SeedShown(s), shown) << count << " seeds, " << keys;
    EXPECT_EQ(s.program.design.SeedIsNew, 0);
    EXPECT_EQ(RowText(s, 2), "Press N to see Next Seed");
    EXPECT_EQ(RowText(s, 3), "Press P to see Previous Seed");
    EXPECT_EQ(RowText(s, 23), "Press Enter to grow this seed");
    EXPECT_EQ(RowText(s, 24), "Press E to edit this seed");
    EXPECT_EQ(RowText(s, 25), "Press D to delete this seed");
    EXPECT_EQ(s.Attribute(5, 13), 3);  // the seed frame is still there
  }
}

TEST(BrowseCatalog, EnterGrowsAndEEditsTheSeedOnView) {
  Scenario s;
  PrepareBrowser(s, 3);
  s.keys.Type("n\r");
  EXPECT_EQ(collections::BrowseCatalog(s.program), Activity::StartSeedGrowth);
  EXPECT_EQ(s.program.life.SeedRows[8], 128);
  EXPECT_EQ(s.program.design.SeedIsNew, 0);

  Scenario t;
  PrepareBrowser(t, 3);
  t.keys.Type("pe");
  EXPECT_EQ(collections::BrowseCatalog(t.program), Activity::EditSeed);
  EXPECT_EQ(t.program.life.SeedRows[15], 1);
  for (int row : {1, 2, 3, 23, 24, 25}) EXPECT_EQ(RowText(t, row), "") << row;
  // The catalog is unchanged.
  EXPECT_EQ(t.ReadBytes("SEEDS.RND").size(), 30u * 153);
}

TEST(BrowseCatalog, DeleteAskedAndDeclinedOrDone) {
  // Declined: the same seed again, nothing written.
  Scenario s;
  PrepareBrowser(s, 3);
  s.keys.Type("nd");
  EXPECT_THROW(collections::BrowseCatalog(s.program), platform::ScriptEnded);
  EXPECT_EQ(RowText(s, 2), "Shall we delete this seed?");
  EXPECT_EQ(RowText(s, 3), "Press Y or N:");
  s.keys.Type("ndn");
  EXPECT_THROW(collections::BrowseCatalog(s.program), platform::ScriptEnded);
  EXPECT_EQ(SeedShown(s), 2);
  EXPECT_EQ(RowText(s, 2), "Press N to see Next Seed");
  EXPECT_EQ(s.program.catalog.SeedCounts[1][0], 3);

  // Seed 2 of 3 deleted: the old seeds 1 and 3 are seeds 1 and 2.
  Scenario t;
  PrepareBrowser(t, 3);
  t.keys.Type("ndy");
  EXPECT_THROW(collections::BrowseCatalog(t.program), platform::ScriptEnded);
  EXPECT_EQ(RowText(t, 2), "The seed has been deleted.");
  EXPECT_EQ(RowText(t, 3), "Press any key to continue:");
  EXPECT_EQ(SeedShown(t), 0);
  // The same again, on past the message and one seed on.
  Scenario u;
  PrepareBrowser(u, 3);
  u.keys.Type("ndy n");
  EXPECT_THROW(collections::BrowseCatalog(u.program), platform::ScriptEnded);
  EXPECT_EQ(u.program.catalog.SeedCounts[1][0], 2);
  EXPECT_EQ(u.program.catalog.SeedIndex, 2);
  EXPECT_EQ(SeedShown(u), 3);
  EXPECT_EQ(RowText(u, 2), "Press N to see Next Seed");
  auto records = Text(u.ReadBytes("SEEDS.RND"));
  EXPECT_EQ(records.substr(30 * 150, 30), SeedRecord(1));
  EXPECT_EQ(records.substr(30 * 151, 30), SeedRecord(3));
  EXPECT_EQ(records.substr(30 * 152, 30), SeedRecord(3));
  EXPECT_EQ(store::ParseSeedCounts(u.ReadBytes("SEEDNUMS.SEQ"))[1][0], 2);
}

TEST(BrowseCatalog, EmptySectionOrDeletingTheOnlySeedReturnsToTheSeedSource) {
  Scenario s;
  PrepareBrowser(s, 0);
  s.keys.Type("\x1b");
  EXPECT_EQ(collections::BrowseCatalog(s.program), Activity::ChooseSeedSource);
  EXPECT_EQ(RowText(s, 1), "This section of the catalog is empty.");
  EXPECT_EQ(RowText(s, 2), "Press any key to continue:");

  Scenario t;
  PrepareBrowser(t, 1);
  t.keys.Type("dy  ");
  EXPECT_EQ(collections::BrowseCatalog(t.program), Activity::ChooseSeedSource);
  EXPECT_EQ(t.keys.keys_left(), 0u);
  // The message stands below the erased rows, over the top of the seed frame.
  for (int row : {1, 2, 3}) EXPECT_EQ(RowText(t, row), "") << row;
  EXPECT_EQ(RowText(t, 4), "This section of the catalog is empty.");
  EXPECT_EQ(RowText(t, 5), "Press any key to continue:");
  EXPECT_EQ(SeedShown(t), 0);
  EXPECT_EQ(t.program.catalog.SeedCounts[1][0], 0);
  EXPECT_EQ(store::ParseSeedCounts(t.ReadBytes("SEEDNUMS.SEQ"))[1][0], 0);
}

}  // namespace
