#include <gtest/gtest.h>

#include "scenario.h"
#include "shell/startup.h"

using testing_support::Scenario;

TEST(StartUp, FreshStartGreetsAndReachesTheMenu) {
  Scenario s;
  s.AnswerGreeting('y', '6');
  EXPECT_EQ(s.Run(), Activity::MainMenu);
  EXPECT_EQ(s.program.session.ColourMode, 1);
  EXPECT_EQ(s.Row(2), " Your options are:");
  EXPECT_EQ(s.Row(18), " Press 1-2-3-4-5:");
  EXPECT_EQ(s.Row(20), "");
  EXPECT_EQ(s.machine.cursor_row, 18);
  EXPECT_EQ(s.machine.cursor_column, 18);
  EXPECT_TRUE(s.machine.cursor_visible);
}
