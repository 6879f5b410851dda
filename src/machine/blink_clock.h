#pragma once
#include <chrono>

#include "machine/front_end.h"

namespace platform {

// The text mode's own time: glyphs blink at about 1.9 Hz, this long on and this long off,
// and the cursor exactly twice as fast, so that the cursor's phases begin where the blink's
// do and a wait for the next change wakes for the cursor alone. Every front end that draws
// the blink or the cursor itself keeps one, started when its screen opens.
class BlinkClock {
 public:
  static constexpr std::chrono::microseconds kBlinkPhase{267000};
  static constexpr std::chrono::microseconds kCursorPhase = kBlinkPhase / 2;

  explicit BlinkClock(Clock::time_point epoch = Clock::now()) : epoch_(epoch) {}

  // Blinking glyphs are hidden in every second phase of the blink.
  bool BlinkHidden(Clock::time_point now) const { return PhasesBy(now, kBlinkPhase) % 2 == 1; }
  // The cursor is lit in every first phase of its own.
  bool CursorLit(Clock::time_point now) const { return PhasesBy(now, kCursorPhase) % 2 == 0; }
  Clock::time_point NextBlinkChange(Clock::time_point now) const {
    return NextAfter(now, kBlinkPhase);
  }
  Clock::time_point NextCursorChange(Clock::time_point now) const {
    return NextAfter(now, kCursorPhase);
  }

 private:
  Clock::rep PhasesBy(Clock::time_point now, Clock::duration phase) const {
    return (now - epoch_) / phase;
  }
  Clock::time_point NextAfter(Clock::time_point now, Clock::duration phase) const {
    return epoch_ + phase * (PhasesBy(now, phase) + 1);
  }

  Clock::time_point epoch_;
};

}  // namespace platform
