/*
 * Plays a prepared script of keys to a program and records what it does, with no screen and no
 * real waiting. Keys typed ahead arrive together, before the script; scripted ones come one at a
 * time. The clock moves when SleepUntil is called.
 */
#include "platform/headless/headless_front_end.h"

#include <chrono>

#include "platform/errors.h"

namespace platform {

HeadlessFrontEnd::HeadlessFrontEnd(int start_seconds_of_day)
    : start_(Clock::time_point{} + std::chrono::hours(1)),
      now_(start_),
      start_seconds_(start_seconds_of_day) {}

void HeadlessFrontEnd::Type(const std::string& characters) {
  for (unsigned char c : characters) script_.push_back({CharKey(c), false});
}

void HeadlessFrontEnd::Type(std::initializer_list<Key> keys) {
  for (Key key : keys) script_.push_back({key, false});
}

void HeadlessFrontEnd::Type(Key key) {
  script_.push_back({key, false});
}

void HeadlessFrontEnd::TypeAhead(const std::string& characters) {
  for (unsigned char c : characters) ahead_.push_back(CharKey(c));
}

void HeadlessFrontEnd::TypeAhead(Key key) {
  ahead_.push_back(key);
}

void HeadlessFrontEnd::TypeAtWait(Key key) {
  script_.push_back({key, true});
}

// With polls 2, two polls bring nothing and the third brings the key.
void HeadlessFrontEnd::TypeAfterPolls(Key key, int polls) {
  script_.push_back({key, false, polls});
}

void HeadlessFrontEnd::Present(const Frame&) {
  ++presents;
}

void HeadlessFrontEnd::TakeKeys(std::deque<Key>& queue) {
  if (!ahead_.empty()) {
    queue.insert(queue.end(), ahead_.begin(), ahead_.end());
    ahead_.clear();
    // The script is left alone in a poll that delivers typed-ahead keys.
    return;
  }
  // Each held poll brings no key and uses up one of the count.
  if (hold_polls > 0) {
    --hold_polls;
    return;
  }
  if (!script_.empty() && script_.front().polls_to_pass > 0) {
    --script_.front().polls_to_pass;
    return;
  }
  // A poll is typed the next scripted key, unless that one waits for a key wait.
  if (!script_.empty() && !script_.front().at_wait_only) {
    queue.push_back(script_.front().key);
    script_.pop_front();
  }
}

// Takes the next scripted key even if it still has polls to pass or is meant for a wait only.
void HeadlessFrontEnd::WaitKeys(std::deque<Key>& queue, Clock::time_point) {
  if (!ahead_.empty()) {
    TakeKeys(queue);
    return;
  }
  // With no key left the wait could never finish, so it ends by exception.
  if (script_.empty()) throw ScriptEnded{};
  hold_polls = 0;
  queue.push_back(script_.front().key);
  script_.pop_front();
}

void HeadlessFrontEnd::NoteWait(long turns) {
  waits.push_back(turns);
  // Zero and negative waits are recorded but add nothing to the total.
  if (turns > 0) waited_turns += turns;
}

void HeadlessFrontEnd::SleepUntil(Clock::time_point when) {
  // A time already past leaves the clock where it is.
  if (when > now_) {
    slept_microseconds +=
        std::chrono::duration_cast<std::chrono::microseconds>(when - now_).count();
    now_ = when;
  }
}

int HeadlessFrontEnd::SecondsOfDay() {
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now_ - start_).count();
  // Wraps at midnight: a start at 86390 plus 15 seconds gives 5.
  return static_cast<int>((start_seconds_ + elapsed) % 86400);
}

void HeadlessFrontEnd::HandOver(const std::string& program_path,
                                const std::vector<std::string>& arguments) {
  handed_over_to = program_path;
  handed_over_arguments = arguments;
  // A real hand-over does not return, so neither does this one.
  throw HandedOver{program_path};
}

}  // namespace platform
