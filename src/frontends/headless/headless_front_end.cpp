/*
 * Plays a prepared script of keys, mouse events and empty polls to the program and records what
 * the program does in return. Script entries wait in one queue and are used up strictly in order,
 * so an entry that is not yet due holds back those behind it. Typed-ahead keys have a queue of
 * their own, which polls and waits empty first.
 */
#include "frontends/headless/headless_front_end.h"

#include <chrono>

#include "machine/text_mode.h"
#include "system/errors.h"

namespace platform {

HeadlessFrontEnd::HeadlessFrontEnd(int start_seconds_of_day)
    : OffscreenFrontEnd(start_seconds_of_day) {}

void HeadlessFrontEnd::Type(const std::string& characters) {
  for (unsigned char c : characters) Type(CharKey(c));
}

void HeadlessFrontEnd::Type(std::initializer_list<Key> keys) {
  for (Key key : keys) Type(key);
}

void HeadlessFrontEnd::Type(Key key) {
  script_.push_back({Scripted::When::kAny, key, {}, "", 0});
}

void HeadlessFrontEnd::Mouse(MouseEvent event) {
  script_.push_back({Scripted::When::kMouse, Key{}, event, "", 0});
}

void HeadlessFrontEnd::Click(int row, int column) {
  Mouse({MouseEvent::Kind::kPress, row, column});
  Mouse({MouseEvent::Kind::kRelease, row, column});
}

void HeadlessFrontEnd::ShowStatus(const std::string& text) {
  if (statuses.size() == kStatusesKept) statuses.erase(statuses.begin());
  statuses.push_back(text);
}

// Switching off also drops events handed over but not yet taken, so none turns up after a later
// switching on.
void HeadlessFrontEnd::ListenToMouse(bool on) {
  mouse_listened = on;
  if (!on) mouse_.clear();
}

void HeadlessFrontEnd::TakeMouse(std::deque<MouseEvent>& queue) {
  queue.insert(queue.end(), mouse_.begin(), mouse_.end());
  mouse_.clear();
}

// The entry is used up even when nobody listens; true therefore means that the script moved on,
// not that an event was queued.
bool HeadlessFrontEnd::GiveMouse() {
  if (script_.empty() || script_.front().when != Scripted::When::kMouse) return false;
  if (mouse_listened) mouse_.push_back(script_.front().mouse);
  script_.pop_front();
  return true;
}

void HeadlessFrontEnd::TypeAhead(const std::string& characters) {
  for (unsigned char c : characters) ahead_.push_back(CharKey(c));
}

void HeadlessFrontEnd::TypeAhead(Key key) {
  ahead_.push_back(key);
}

void HeadlessFrontEnd::TypeAtWait(Key key) {
  script_.push_back({Scripted::When::kAtWait, key, {}, "", 0});
}

void HeadlessFrontEnd::TypeWhenShown(const std::string& text, Key key) {
  script_.push_back({Scripted::When::kWhenShown, key, {}, text, 0});
}

void HeadlessFrontEnd::PassPolls(int polls) {
  if (polls > 0) script_.push_back({Scripted::When::kNoKey, Key{}, {}, "", polls});
}

void HeadlessFrontEnd::Present(const Frame& frame) {
  ++presents;
  // Without a page the text shown before stays, and Shows goes on searching that.
  if (frame.page0 == nullptr) return;
  shown_.resize(kPageCells);
  // Takes the first byte of each cell. The rows follow each other without a break, so a searched
  // text can also match across a row end.
  for (int cell = 0; cell < kPageCells; ++cell)
    shown_[cell] = static_cast<char>(frame.page0[kCellBytes * cell]);
}

void HeadlessFrontEnd::TakeKeys(std::deque<Key>& queue) {
  if (!ahead_.empty()) {
    queue.insert(queue.end(), ahead_.begin(), ahead_.end());
    ahead_.clear();
    return;
  }
  // A mouse event uses up the whole poll, and the key behind it comes at a later one.
  if (script_.empty() || GiveMouse()) return;
  Scripted& next = script_.front();
  switch (next.when) {
    case Scripted::When::kMouse:
      return;
    case Scripted::When::kNoKey:
      // With PassPolls(2) the first poll leaves 1, the second leaves 0 and removes the entry, and
      // the third reaches what follows.
      if (--next.polls <= 0) script_.pop_front();
      return;
    case Scripted::When::kAtWait:
      return;
    case Scripted::When::kWhenShown:
      if (!Shows(next.text)) return;
      break;
    case Scripted::When::kAny:
      break;
  }
  GiveKey(queue);
}

void HeadlessFrontEnd::GiveKey(std::deque<Key>& queue) {
  queue.push_back(script_.front().key);
  script_.pop_front();
  expected_at_keys.push_back(expectation);
}

void HeadlessFrontEnd::WaitKeys(std::deque<Key>& queue, Clock::time_point) {
  if (!ahead_.empty()) {
    TakeKeys(queue);
    return;
  }
  while (!script_.empty() && script_.front().when == Scripted::When::kNoKey) script_.pop_front();
  // Empty polls left at the front were removed above, since a wait cannot pass them; a script of
  // nothing else therefore ends here too.
  if (script_.empty()) {
    expected_at_end = expectation;
    throw ScriptEnded{};
  }
  // The wait returns without a key after a mouse event, so the caller must cope with an unchanged
  // queue.
  if (GiveMouse()) return;
  GiveKey(queue);
}

void HeadlessFrontEnd::NoteWait(long turns) {
  waits.push_back(turns);
  if (turns > 0) waited_turns += turns;
}

void HeadlessFrontEnd::SleepUntil(Clock::time_point when) {
  // Counted before the base class moves the clock, as afterwards the difference would be 0.
  if (when > Now())
    slept_microseconds +=
        std::chrono::duration_cast<std::chrono::microseconds>(when - Now()).count();
  OffscreenFrontEnd::SleepUntil(when);
}

void HeadlessFrontEnd::HandOver(const std::string& program_path,
                                const std::vector<std::string>& arguments) {
  // Stored before the throw, so both can still be read once it is caught.
  handed_over_to = program_path;
  handed_over_arguments = arguments;
  throw HandedOver{program_path};
}

}  // namespace platform
