#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/keys.h"

namespace platform {

using Clock = std::chrono::steady_clock;

// The display state that is hardware: the border colour, the colour signal and the cursor.
struct DisplayState {
  uint8_t border = 0;
  bool colour_signal = false;
  bool cursor_visible = false;
  int cursor_row = 1;     // 1..25
  int cursor_column = 1;  // 1..40
  bool operator==(const DisplayState&) const = default;
};

// What the display hardware shows: page 0 of text memory and the display state.
struct Frame {
  const uint8_t* page0 = nullptr;  // 2000 bytes: 1000 character/attribute pairs
  DisplayState display;
};

// A press of the mouse's first button, a move while it is held, or its
// release, over a cell of the 40 x 25 screen (row and column 0 when the
// pointer is off the screen). It is no key of the PC's keyboard: it comes to
// the program on a queue of its own.
struct MouseEvent {
  enum class Kind : uint8_t { kPress, kDrag, kRelease };
  Kind kind = Kind::kPress;
  int row = 0;     // 1..25
  int column = 0;  // 1..40
  bool operator==(const MouseEvent&) const = default;
};

// What the program's current wait for input takes, so that a front end can offer
// those keys (a page shows them as buttons under its screen). It is only a hint:
// the keys mean what they always mean, whichever of them come.
struct InputExpectation {
  enum class Kind : uint8_t {
    kNothing,  // no wait, or one that takes no key a front end need offer
    kKeys,     // one of `keys`
    kAnyKey,   // any key; `keys` holds the one worth offering
    kText,     // a line of typed text, ended by Enter (and by the others of `keys`)
  };
  // What a line of text holds, for a front end that picks a keyboard for it.
  enum class Line : uint8_t { kWords, kNumber, kFileName };
  Kind kind = Kind::kNothing;
  std::vector<Key> keys;  // in the order to offer them
  Line line = Line::kWords;
  int longest = 0;     // kText: the most characters the line takes
  bool cells = false;  // the screen's cells take the mouse, a touch or a pen
  bool operator==(const InputExpectation&) const = default;
};

// The expectations the prompts set: one of the keys, any key (offered as the
// given one), a line of text of at most `longest` characters that also ends at
// the keys given.
InputExpectation ExpectKeys(std::vector<Key> keys);
InputExpectation ExpectAnyKey(Key offered = CharKey(kEnter));
InputExpectation ExpectText(int longest, InputExpectation::Line line, std::vector<Key> ending = {});
// The characters of the text as keys, one each: "YN" gives Y and N.
std::vector<Key> KeysOf(const std::string& characters);

// The small set of operations a front end offers the machine.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Shows the frame; a front end draws only what changed since the last one.
  virtual void Present(const Frame& frame) = 0;
  // Appends every key that is pending, without waiting.
  virtual void TakeKeys(std::deque<Key>& queue) = 0;
  // Throws away every key typed so far.
  virtual void DiscardPending() = 0;
  // Waits until a key is pending or the deadline passes, then appends what is pending.
  virtual void WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) = 0;
  virtual Clock::time_point Now() = 0;
  // The machine begins a busy wait of this many turns (it then sleeps through
  // SleepUntil); a front end may note it.
  virtual void NoteWait(long) {}
  virtual void SleepUntil(Clock::time_point when) = 0;
  // The shortest sleep worth taking: the machine carries a shorter wait in its
  // deadline, to be slept with the next.
  virtual Clock::duration ShortestSleep() const { return std::chrono::milliseconds(1); }
  // Seconds since local midnight, for the time of day.
  virtual int SecondsOfDay() = 0;
  // A time by which SecondsOfDay may have moved on (no later than its change);
  // a wait for the next second sleeps until then and looks again.
  virtual Clock::time_point NextSecondOfDay() { return Now() + std::chrono::milliseconds(10); }
  virtual void Beep() = 0;
  // Gives the terminal back as it was; safe to call more than once.
  virtual void Restore() = 0;
  // Replaces this program by the one at the path, started with the arguments;
  // returns only by throwing.
  virtual void HandOver(const std::string& program_path,
                        const std::vector<std::string>& arguments) = 0;
  // A few words on what the program is doing ("generation 41"), for a front
  // end that has a title to show them in; empty when there is nothing to say.
  virtual void SetTitleDetail(const std::string& /*detail*/) {}
  // A line beside the screen on what the program is doing (the generation,
  // the live cells, the speed), for a front end that has room for it; empty
  // when there is nothing to say. The 40 x 25 screen never shows it.
  virtual void ShowStatus(const std::string& /*text*/) {}
  // Whether the program wants the mouse. A terminal reports it only then, so
  // that elsewhere the mouse selects text as usual.
  virtual void ListenToMouse(bool /*on*/) {}
  // Appends the mouse events that are pending, without waiting. A front end
  // with a mouse also ends WaitKeys when a mouse event is pending.
  virtual void TakeMouse(std::deque<MouseEvent>& /*queue*/) {}
  // What the waits from now on take, told whenever it changes.
  virtual void ExpectInput(const InputExpectation& /*expectation*/) {}
  // The zoo life form the screen shows (grown, just kept, or open in the editor),
  // by its entry number, for a front end that offers to share it; 0 when none is.
  virtual void ShowZooEntry(int /*entry*/) {}
  // The program has written a file for the user (an export), whole, at the path. A
  // front end whose files the user cannot reach (the page) hands it over, as a
  // download; elsewhere the file is where the user finds it already.
  virtual void OfferFile(const std::filesystem::path& /*path*/) {}
};

}  // namespace platform
