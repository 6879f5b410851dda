// The machine's pacing and keyboard: frames on a grid from frame start to
// frame start, waits that sleep in one piece when there is nothing new to
// show, and a keyboard that holds at most fifteen keys typed ahead.
#include <gtest/gtest.h>

#include <chrono>

#include "frontends/headless/headless_front_end.h"
#include "machine/machine.h"

namespace platform {
namespace {

using std::chrono::microseconds;

// Presenting takes time, as on a real terminal; every sleep is counted.
class SlowPresents : public HeadlessFrontEnd {
 public:
  explicit SlowPresents(microseconds cost) : cost_(cost) {}
  void Present(const Frame& frame) override {
    HeadlessFrontEnd::Present(frame);
    SleepUntil(Now() + cost_);
    slept_for_presents += cost_.count();
  }
  void SleepUntil(Clock::time_point when) override {
    if (when > Now()) ++sleeps;
    HeadlessFrontEnd::SleepUntil(when);
  }
  int sleeps = 0;
  long long slept_for_presents = 0;

 private:
  microseconds cost_;
};

long long Elapsed(FrontEnd& front_end, Clock::time_point since) {
  return std::chrono::duration_cast<microseconds>(front_end.Now() - since).count();
}

TEST(MachinePacing, TheFastestGrowthKeepsTheFrameGridWhateverAFrameCosts) {
  for (microseconds cost : {microseconds(0), microseconds(3000), microseconds(12000)}) {
    SlowPresents front_end(cost);
    Machine machine(front_end);
    machine.ReadKeyNoWait();
    Clock::time_point start = front_end.Now() - cost;  // the first frame's start
    for (int frame = 0; frame < 600; ++frame) {
      machine.Poke(640, static_cast<uint8_t>(frame));
      machine.ReadKeyNoWait();
    }
    // 600 periods from the first frame's start to the last one's, then its cost.
    EXPECT_EQ(Elapsed(front_end, start), 600 * kFrameInterval.count() + cost.count())
        << "a present costs " << cost.count() << " us";
  }
}

TEST(MachinePacing, ASlowGrowthKeepsItsMeanTimes) {
  // Generations 20 ms apart (2,000 turns), each drawn and polled for keys.
  SlowPresents front_end(microseconds(3000));
  Machine machine(front_end);
  machine.ReadKeyNoWait();
  machine.Wait(2000);
  Clock::time_point start = front_end.Now();
  for (int generation = 0; generation < 200; ++generation) {
    machine.Poke(640, static_cast<uint8_t>(generation));
    machine.ReadKeyNoWait();
    machine.Wait(2000);
  }
  EXPECT_EQ(Elapsed(front_end, start), 200 * 2000 * kTurn.count());
}

TEST(MachinePacing, AWaitSleepsInOnePieceUnlessSomethingIsLeftToShow) {
  SlowPresents front_end(microseconds(0));
  Machine machine(front_end);
  machine.Present();
  int presents = front_end.presents, sleeps = front_end.sleeps;
  machine.Wait(100000);  // one second, nothing new drawn
  EXPECT_EQ(front_end.presents - presents, 0);
  EXPECT_EQ(front_end.sleeps - sleeps, 1);

  // Drawn just after a present: shown once on the grid, then slept out.
  machine.Present();
  machine.Poke(640, 'X');
  presents = front_end.presents, sleeps = front_end.sleeps;
  machine.Wait(100000);
  EXPECT_EQ(front_end.presents - presents, 1);
  EXPECT_EQ(front_end.sleeps - sleeps, 2);
  EXPECT_FALSE(machine.Changed());
}

TEST(MachinePacing, WaitingForTheNextSecondPresentsOnce) {
  SlowPresents front_end(microseconds(0));
  Machine machine(front_end);
  machine.Poke(640, 'X');
  int presents = front_end.presents;
  std::string before = machine.TimeOfDay();
  machine.WaitForNextSecond();
  EXPECT_NE(machine.TimeOfDay(), before);
  EXPECT_EQ(front_end.presents - presents, 1);
}

TEST(MachineKeyboard, HoldsFifteenKeysTypedAheadAndDropsTheRest) {
  for (bool wait : {false, true}) {
    HeadlessFrontEnd front_end;
    Machine machine(front_end);
    front_end.TypeAhead("ABCDEFGHIJKLMNOPQRST");
    std::string read;
    if (wait) read += static_cast<char>(machine.WaitForKey().character);
    while (std::optional<Key> key = machine.ReadKeyNoWait())
      read += static_cast<char>(key->character);
    EXPECT_EQ(read, "ABCDEFGHIJKLMNO") << (wait ? "after a key wait" : "polled");
  }
}

}  // namespace
}  // namespace platform
