#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/front_end.h"

namespace platform {

// The program waited for a key, or handed over, on a machine that has no keyboard and
// nothing to hand over to: a fault of the caller, never a hang.
struct NoKeyboard : std::logic_error {
  using std::logic_error::logic_error;
};

// A machine with no screen and no keys, for work that only reads text memory: the
// editor grows a life form on one to record its pictures, and reads the zoo on one for
// its command line. Its clock is virtual: a sleep moves it on at once, so a growth runs
// at full speed whatever its delays.
class OffscreenFrontEnd : public FrontEnd {
 public:
  explicit OffscreenFrontEnd(int start_seconds_of_day = 12 * 3600);

  void Present(const Frame&) override {}
  void TakeKeys(std::deque<Key>&) override {}
  void DiscardPending() override {}
  // Throws NoKeyboard: no key ever comes.
  void WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) override;
  Clock::time_point Now() override { return now_; }
  void SleepUntil(Clock::time_point when) override;
  int SecondsOfDay() override;
  void Beep() override {}
  void Restore() override {}
  // Throws NoKeyboard.
  void HandOver(const std::string& program_path,
                const std::vector<std::string>& arguments) override;

 private:
  Clock::time_point start_;
  Clock::time_point now_;
  int start_seconds_;
};

}  // namespace platform
