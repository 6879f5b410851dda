// Whole paths through the zoo with real growth runs: design, store, restart
// and replay; the random variety from the main menu; a catalog seed grown.
#include <gtest/gtest.h>

#include <algorithm>

#include "collections/collections.h"
#include "scenario.h"
#include "zoo_fixtures.h"

using namespace testing_support;
using platform::CharKey;
using platform::ExtendedKey;

namespace {

const platform::Key kInsert = ExtendedKey(platform::scan::kInsert),
                    kRight = ExtendedKey(platform::scan::kRight),
                    kLeft = ExtendedKey(platform::scan::kLeft),
                    kDown = ExtendedKey(platform::scan::kDown), kEsc = CharKey(platform::kEsc);

// Keys that a growth run must not take at its polls: each waits for a key wait.
void TypeAtWaits(Scenario& s, const std::string& keys) {
  for (unsigned char c : keys) s.keys.TypeAtWait(CharKey(c));
}

TEST(ZooReplay, StoredLifeFormReplaysAfterARestartWithItsDelayAndCycles) {
  Scenario s;
  StartAtMenu(s);
  // Design: all eight neighbours, rule variant 2, the standard chain, habitat
  // 17, and a 2 x 2 block drawn in the editor, which has a birth in every generation.
  s.keys.Type("332112");
  s.keys.Type(
      {kInsert, kRight, kInsert, kDown, kInsert, kLeft, kInsert, CharKey(platform::kEnter)});
  s.keys.TypeAtWait(CharKey(' '));  // the key-help box
  // Three times slower, then stopped with Esc, Esc.
  s.keys.PassPolls(4);
  s.keys.Type(CharKey('s'));
  s.keys.Type("sS");
  s.keys.PassPolls(10);
  s.keys.Type(kEsc);
  s.keys.TypeAtWait(kEsc);
  TypeAtWaits(s, "ykeeper\rn ");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::MainMenu);
  ASSERT_EQ(s.program.zoo.ZooCount, 1);
  int16_t cycles = s.program.run.CycleCount;
  EXPECT_EQ(cycles, 18);
  EXPECT_EQ(s.program.life.GrowthDelay, 3000);
  auto record = s.ReadBytes("ZOOLIFES.RND");
  ASSERT_EQ(record.size(), 56u);
  EXPECT_EQ(record[52] | (record[53] << 8), 3000);
  EXPECT_EQ(record[54] | (record[55] << 8), 18);

  auto program = Restart(s);
  ASSERT_EQ(program->zoo.ZooNames, (std::vector<std::string>{"KEEPER  "}));
  s.keys.waits.clear();
  s.keys.Type("21\r");
  s.keys.TypeAtWait(CharKey(' '));  // the key-help box
  s.keys.TypeAtWait(CharKey(' '));  // the dialog's pause
  try {
    shell::RunActivities(*program, Activity::MainMenu);
  } catch (const platform::ScriptEnded&) {
  }
  const std::vector<long> waits = s.keys.waits;
  EXPECT_EQ(program->life.CycleLimit, cycles);
  EXPECT_EQ(program->life.GrowthDelay, 3000);
  // At most the stored number of generations, each with the stored delay.
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 6000), cycles);
  EXPECT_EQ(program->run.CycleCount, cycles + 1);
  EXPECT_EQ(program->run.NeighbourKind, core::Neighbours::kAll);
  EXPECT_EQ(s.Row(2), " Your options are:");
}

TEST(ZooReplay, RandomVarietyGrowsEverySpecimenOnceThenReturnsToTheMenu) {
  Scenario s;
  WriteFixtureZoo(s, 3);
  StartAtMenu(s);
  s.keys.Type("1");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::MainMenu);
  EXPECT_EQ(s.program.session.RunCount, 3);
  EXPECT_EQ(s.program.zoo.ShownMarks, "XXX");
  EXPECT_EQ(s.program.session.MenuMode, core::MenuMode::kRandomVariety);
  // No key-help box was waited on and no dialog was shown: the only key wait is the menu's.
  EXPECT_EQ(s.Row(20), " (press Enter to continue");
  // Enter starts a new series.
  s.keys.Type(CharKey(platform::kEnter));
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::MainMenu);
  EXPECT_EQ(s.program.session.RunCount, 3);
}

TEST(ZooReplay, EscEscEndsTheSeriesWithOnlyTheCycleCount) {
  Scenario s;
  WriteFixtureZoo(s, 3);
  StartAtMenu(s);
  s.keys.Type("1");
  s.keys.Type(kEsc);
  s.keys.TypeAtWait(kEsc);
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::PostGrowthDialog);
  EXPECT_EQ(s.program.session.RunCount, 1);
  EXPECT_EQ(s.Row(1), "Your life form evolved through 1");
  EXPECT_EQ(s.Row(2), "growth cycles.");
  EXPECT_EQ(s.Row(4), std::string(26, '-'));
  EXPECT_EQ(s.Row(6), "Press any key to continue:");
  s.keys.Type(" 1");
  EXPECT_EQ(s.Run(Activity::PostGrowthDialog), Activity::MainMenu);
  // The next series starts with no entry marked.
  EXPECT_EQ(s.program.session.RunCount, 3);
  EXPECT_EQ(s.program.zoo.ShownMarks, "XXX");
}

TEST(ZooReplay, CatalogSeedGrownGetsTheZooQuestionButNotTheSeedQuestion) {
  Scenario s;
  store::SeedRowTable rows{};
  rows[8] = 0x01C0;  // three cells in a row at the centre
  s.WriteBytes("SEEDS.RND", std::string(30 * 50, '\0') + Text(store::EncodeSeedRecord(rows)));
  s.WriteBytes("SEEDNUMS.SEQ", "0 1 0 0 0 0 0 0 0");
  StartAtMenu(s);
  // Complexity 1, rule variant 2: section (1, 2); the seed from the catalog.
  s.keys.Type("312111");
  s.keys.Type(CharKey(platform::kEnter));
  s.keys.TypeAtWait(CharKey(' '));
  s.keys.Type(kEsc);
  s.keys.TypeAtWait(kEsc);
  TypeAtWaits(s, "n");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::PostGrowthDialog);
  EXPECT_TRUE(s.ScreenShows("Do you want to save the whole life form"));
  EXPECT_FALSE(s.ScreenShows("Do you want to save the seed"));
  EXPECT_EQ(s.Row(11), "Press any key to continue:");
  EXPECT_EQ(s.program.life.SeedRows, rows);
  EXPECT_EQ(s.program.design.SeedIsNew, 0);
  EXPECT_EQ(s.keys.keys_left(), 0u);
  EXPECT_EQ(s.program.zoo.ZooCount, 0);
}

}  // namespace
