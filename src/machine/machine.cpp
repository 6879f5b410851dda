#include "machine/machine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "system/errors.h"
#include "system/notes.h"

namespace platform {

namespace {
// A wait deadline further behind than this is forgotten, so that time lost
// elsewhere (a key wait, a slow terminal) is not made up by a burst of speed.
constexpr std::chrono::milliseconds kMaxLag{50};
}  // namespace

Machine::Machine(FrontEnd& front_end, std::filesystem::path directory)
    : front_end_(front_end), directory_(std::move(directory)) {}

uint8_t Machine::Peek(int position) const {
  int index = position - kPositionBase;
  if (index < 0 || index >= kTextMemorySize) return 0;
  return memory_[index];
}

void Machine::Poke(int position, uint8_t value) {
  int index = position - kPositionBase;
  if (index < 0 || index >= kTextMemorySize) return;
  memory_[index] = value;
}

void Machine::Present() {
  PresentAt(front_end_.Now());
}

void Machine::PresentAt(Clock::time_point start) {
  // The frame is stamped when it begins, so that what presenting costs is
  // not added to the period.
  frame_start_ = start;
  Frame frame;
  frame.page0 = memory_.data();
  frame.display = display;
  front_end_.Present(frame);
  std::copy_n(memory_.begin(), shown_page_.size(), shown_page_.begin());
  shown_ = frame;
  shown_.page0 = nullptr;
  presented_ = true;
  if (after_present_) std::exchange(after_present_, nullptr)();
}

bool Machine::Changed() const {
  return !presented_ || shown_.display != display ||
         std::memcmp(shown_page_.data(), memory_.data(), shown_page_.size()) != 0;
}

Clock::time_point Machine::GridPoint(Clock::time_point now) const {
  Clock::time_point due = frame_start_ + kFrameInterval;
  return now - due < kFrameInterval ? std::min(due, now) : now;
}

void Machine::PaceFrame() {
  Clock::time_point due = frame_start_ + kFrameInterval;
  if (front_end_.Now() < due) front_end_.SleepUntil(due);
  PresentAt(GridPoint(front_end_.Now()));
}

void Machine::TakeMouse() {
  // Kept for the next WaitForInput; a front end with events waiting would
  // otherwise end every key wait at once.
  if (!listening_to_mouse_) return;
  front_end_.TakeMouse(mouse_);
  while (mouse_.size() > kMouseEventsKept) mouse_.pop_front();
}

void Machine::LimitTypeAhead() {
  if (keys_.size() > kTypeAheadKeys) keys_.resize(kTypeAheadKeys);
}

std::optional<Key> Machine::ReadKeyNoWait() {
  PaceFrame();
  front_end_.TakeKeys(keys_);
  LimitTypeAhead();
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key Machine::WaitForKey() {
  Present();
  // Asleep until a key comes: the front end wakes for nothing else it need not.
  while (keys_.empty()) {
    front_end_.WaitKeys(keys_, Clock::time_point::max());
    TakeMouse();
  }
  LimitTypeAhead();
  Key key = keys_.front();
  keys_.pop_front();
  wait_deadline_ = {};
  return key;
}

void Machine::ListenToMouse(bool on) {
  if (on == listening_to_mouse_) return;
  listening_to_mouse_ = on;
  mouse_.clear();
  front_end_.ListenToMouse(on);
}

Input Machine::WaitForInput() {
  Present();
  while (true) {
    TakeMouse();
    if (!keys_.empty() || !mouse_.empty()) break;
    front_end_.WaitKeys(keys_, Clock::time_point::max());
  }
  LimitTypeAhead();
  wait_deadline_ = {};
  Input input;
  if (!keys_.empty()) {
    input.key = keys_.front();
    keys_.pop_front();
  } else {
    input.mouse = mouse_.front();
    mouse_.pop_front();
  }
  return input;
}

void Machine::ShowStatus(const std::string& text) {
  std::string shown = comforts.status_line ? text : std::string();
  if (shown == status_) return;
  status_ = std::move(shown);
  front_end_.ShowStatus(status_);
}

void Machine::Expect(const InputExpectation& expectation) {
  if (expectation == expectation_) return;
  expectation_ = expectation;
  front_end_.ExpectInput(expectation_);
}

InputExpectation ExpectKeys(std::vector<Key> keys) {
  return {InputExpectation::Kind::kKeys, std::move(keys)};
}

InputExpectation ExpectAnyKey(Key offered) {
  return {InputExpectation::Kind::kAnyKey, {offered}};
}

InputExpectation ExpectText(int longest, InputExpectation::Line line, std::vector<Key> ending) {
  ending.insert(ending.begin(), CharKey(kEnter));
  return {InputExpectation::Kind::kText, std::move(ending), line, longest};
}

std::vector<Key> KeysOf(const std::string& characters) {
  std::vector<Key> keys;
  for (unsigned char c : characters) keys.push_back(CharKey(c));
  return keys;
}

void Machine::DiscardKeys() {
  front_end_.DiscardPending();
  keys_.clear();
}

void Machine::Wait(long turns) {
  front_end_.NoteWait(turns);
  if (turns <= 0) return;
  Clock::time_point now = front_end_.Now();
  if (wait_deadline_ + kMaxLag < now) wait_deadline_ = now;
  wait_deadline_ += kTurn * turns;
  // What was drawn before the wait and not yet shown is presented at its
  // point on the frame grid; otherwise the wait is slept in one piece.
  while (true) {
    now = front_end_.Now();
    bool unshown = Changed();
    if (unshown && now >= frame_start_ + kFrameInterval) {
      PresentAt(GridPoint(now));
      unshown = false;
    }
    // Short remainders are carried in the deadline rather than slept.
    if (wait_deadline_ - now < front_end_.ShortestSleep()) break;
    Clock::time_point until = wait_deadline_;
    if (unshown) until = std::min(until, frame_start_ + kFrameInterval);
    front_end_.SleepUntil(until);
  }
}

std::string Machine::TimeOfDay() {
  int s = front_end_.SecondsOfDay();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (s / 3600) % 24, (s / 60) % 60, s % 60);
  return text;
}

void Machine::WaitForNextSecond() {
  std::string start = TimeOfDay();
  // Nothing is drawn meanwhile: one present, then asleep until the clock moves.
  Present();
  while (TimeOfDay() == start) front_end_.SleepUntil(front_end_.NextSecondOfDay());
}

}  // namespace platform

namespace platform {

namespace {
bool IsProgram(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}
}  // namespace

void Machine::SetHandOver(std::filesystem::path program_folder, std::vector<std::string> arguments,
                          std::string* note) {
  program_folder_ = std::move(program_folder);
  hand_over_arguments_ = std::move(arguments);
  hand_over_note_ = note;
}

std::filesystem::path Machine::PartnerPath(const Partner& partner) const {
  std::filesystem::path beside_data = PathOf(partner.name);
  if (IsProgram(beside_data) || program_folder_.empty()) return beside_data;
  // Installed beside this program, or beside it in the build tree under the name
  // it has in the data directory.
  for (const std::string& name : {partner.installed_name, partner.name}) {
    std::filesystem::path beside = program_folder_ / name;
    if (IsProgram(beside)) return beside;
  }
  return beside_data;
}

void Machine::HandOver(const Partner& partner) {
  std::string notes = TakeNoteLines();
  if (hand_over_note_ != nullptr) {
    notes = *hand_over_note_ + notes;
    hand_over_note_->clear();
  }
  if (!notes.empty()) {
    front_end_.Restore();
    std::fputs(notes.c_str(), stderr);
  }
  front_end_.HandOver(PartnerPath(partner).string(), hand_over_arguments_);
  throw FileError(ErrorKind::kFileNotFound, partner.name);
}

}  // namespace platform
