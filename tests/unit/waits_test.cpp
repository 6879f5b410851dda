// Waits take time: the headless clock moves on by what each wait asks for.
#include <gtest/gtest.h>

#include <chrono>

#include "display/text_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "machine/machine.h"

namespace {

using std::chrono::microseconds;

microseconds Since(platform::HeadlessFrontEnd& front_end, platform::Clock::time_point start) {
  return std::chrono::duration_cast<microseconds>(front_end.Now() - start);
}

// A wait sleeps until its deadline; a remainder under a millisecond is carried
// into the next wait rather than slept.
void ExpectAdvancedBy(microseconds elapsed, microseconds asked) {
  EXPECT_LE(elapsed, asked);
  EXPECT_GT(elapsed, asked - std::chrono::milliseconds(1));
}

TEST(Waits, AWaitOfNTurnsAdvancesTheClockByNTurns) {
  for (long turns : {100L, 1667L, 5000L, 123457L}) {
    platform::HeadlessFrontEnd front_end;
    platform::Machine machine(front_end);
    auto start = front_end.Now();
    machine.Wait(turns);
    SCOPED_TRACE(testing::Message() << turns << " turns");
    ExpectAdvancedBy(Since(front_end, start), platform::kTurn * turns);
    // The carried remainder is slept by the next wait.
    machine.Wait(100);
    ExpectAdvancedBy(Since(front_end, start), platform::kTurn * (turns + 100));
  }
}

TEST(Waits, ShortWaitsAddUpAndCarryLessThanAMillisecond) {
  platform::HeadlessFrontEnd front_end;
  platform::Machine machine(front_end);
  auto start = front_end.Now();
  for (int i = 0; i < 1000; ++i) machine.Wait(3);
  ExpectAdvancedBy(Since(front_end, start), platform::kTurn * 3000);
  EXPECT_EQ(front_end.waited_turns, 3000);
}

TEST(Waits, APageDissolveTakesFourTurnsPerCellTimesTheSpeedSetting) {
  for (int speed = 0; speed <= 5; ++speed) {
    platform::HeadlessFrontEnd front_end;
    platform::Machine machine(front_end);
    display::CellOrderTable order{};
    display::BuildCellOrder(order);
    auto start = front_end.Now();
    display::ShowPage(machine, order, 1, speed);
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    ExpectAdvancedBy(Since(front_end, start), platform::kTurn * (4L * speed * display::kCells));
  }
}

}  // namespace
