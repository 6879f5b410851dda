/*
 * Keeps a virtual clock that moves only when the program sleeps, and throws where a keyboard or
 * another program would be needed.
 */
#include "frontends/offscreen/offscreen_front_end.h"

#include <chrono>

namespace platform {

OffscreenFrontEnd::OffscreenFrontEnd(int start_seconds_of_day)
    : start_(Clock::time_point{} + std::chrono::hours(1)),
      now_(start_),
      start_seconds_(start_seconds_of_day) {}

void OffscreenFrontEnd::WaitKeys(std::deque<Key>&, Clock::time_point) {
  throw NoKeyboard("a key wait on a machine without a keyboard");
}

void OffscreenFrontEnd::SleepUntil(Clock::time_point when) {
  // A time already past leaves the clock alone, so it never runs backwards.
  if (when > now_) now_ = when;
}

int OffscreenFrontEnd::SecondsOfDay() {
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now_ - start_).count();
  // Wraps at midnight: a start at 86390 and 20 seconds slept give 10.
  return static_cast<int>((start_seconds_ + elapsed) % 86400);
}

void OffscreenFrontEnd::HandOver(const std::string& program_path, const std::vector<std::string>&) {
  throw NoKeyboard("a hand-over to " + program_path + " from a machine without a screen");
}

}  // namespace platform
