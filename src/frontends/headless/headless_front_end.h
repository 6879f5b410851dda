#pragma once
#include <deque>
#include <string>
#include <vector>

#include "frontends/offscreen/offscreen_front_end.h"

namespace platform {

// A headless key script ran out while the program waited for a key.
struct ScriptEnded {};

// The program handed over to another one; the terminal front end replaces the
// process instead.
struct HandedOver {
  std::string program;
};

// A front end for tests, built on the offscreen one (its virtual clock that every sleep
// advances at once): keys come from a script, and what the program shows, waits and
// beeps is counted. Scripted keys are typed one at a time, each
// when the program next polls or waits for a key, so a discard of typed-ahead
// keys never eats them; keys given to TypeAhead are already pending and are
// discarded like real ones. A key wait takes the next scripted key whatever
// it waits for. A key wait with the script used up throws ScriptEnded, so no
// scenario can hang.
class HeadlessFrontEnd : public OffscreenFrontEnd {
 public:
  explicit HeadlessFrontEnd(int start_seconds_of_day = 12 * 3600);

  // Keys are handed to the program when it polls or waits.
  void Type(Key key);
  void Type(const std::string& characters);
  void Type(std::initializer_list<Key> keys);

  // Keys typed before the program asks: pending at once.
  void TypeAhead(const std::string& characters);
  void TypeAhead(Key key);

  // A key that no poll takes, only a key wait: keeps a growth run going until
  // its first blocking wait.
  void TypeAtWait(Key key);

  // A key that polls pass over until the screen presented last shows the text.
  void TypeWhenShown(const std::string& text, Key key);

  // A mouse event, given when the program next polls or waits for a key; one
  // that comes while the program does not listen to the mouse is lost.
  void Mouse(MouseEvent event);
  // A press and a release of the button on a cell.
  void Click(int row, int column);

  // The next `polls` polls find no key: a growth run goes on for so many
  // generations, a title for so many blocks.
  void PassPolls(int polls);

  // Counters for assertions.
  int beeps = 0;
  int presents = 0;
  long long slept_microseconds = 0;
  std::string handed_over_to;
  std::vector<std::string> handed_over_arguments;
  bool restored = false;
  std::size_t keys_left() const { return script_.size() + ahead_.size(); }
  // Every busy wait the machine began, in turns, and the sum of those above 0.
  std::vector<long> waits;
  long long waited_turns = 0;
  // The status lines given, in order (the newest kStatusesKept), and whether
  // the program listens to the mouse.
  static constexpr std::size_t kStatusesKept = 1000;
  std::vector<std::string> statuses;
  bool mouse_listened = false;
  // What the program expects as last told, what it expected when each scripted
  // key was given, and at the wait where the script ran out.
  InputExpectation expectation;
  std::vector<InputExpectation> expected_at_keys;
  InputExpectation expected_at_end;

  void Present(const Frame& frame) override;
  void TakeKeys(std::deque<Key>& queue) override;
  void DiscardPending() override { ahead_.clear(); }
  void WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) override;
  void NoteWait(long turns) override;
  void SleepUntil(Clock::time_point when) override;
  void Beep() override { ++beeps; }
  void Restore() override { restored = true; }
  void HandOver(const std::string& program_path,
                const std::vector<std::string>& arguments) override;
  void ShowStatus(const std::string& text) override;
  void ListenToMouse(bool on) override;
  void TakeMouse(std::deque<MouseEvent>& queue) override;
  void ExpectInput(const InputExpectation& expecting) override { expectation = expecting; }

 private:
  struct Scripted {
    enum class When { kAny, kAtWait, kWhenShown, kNoKey, kMouse } when = When::kAny;
    Key key;
    MouseEvent mouse;  // kMouse
    std::string text;  // kWhenShown: the text the screen must show
    int polls = 0;     // kNoKey: the polls still to pass
  };
  bool Shows(const std::string& text) const { return shown_.find(text) != std::string::npos; }
  std::deque<Scripted> script_;
  std::string shown_;  // the characters of the page presented last
  std::deque<Key> ahead_;
  std::deque<MouseEvent> mouse_;
  // Hands a scripted mouse event over; false when the script's next entry is none.
  bool GiveMouse();
  // Hands the script's next key over.
  void GiveKey(std::deque<Key>& queue);
};

}  // namespace platform
