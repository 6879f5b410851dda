#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machine/front_end.h"
#include "machine/keys.h"
#include "machine/text_mode.h"

namespace platform {

inline constexpr int kTextMemorySize = 16384;
inline constexpr int kPageSize = 2048;
// One turn of a busy wait.
inline constexpr std::chrono::microseconds kTurn{10};
// Frames are presented at most this often during waits and key polls: the
// frame grid, from the start of one frame to the start of the next.
inline constexpr std::chrono::microseconds kFrameInterval{16667};
// The keyboard holds this many keys typed ahead; keys beyond are lost.
inline constexpr std::size_t kTypeAheadKeys = 15;
// Mouse events waiting to be read beyond this many lose the oldest.
inline constexpr std::size_t kMouseEventsKept = 256;

// The other program of the pair: its name in the data directory (and in the
// build tree, beside this program), and the name it is installed under beside
// this program.
struct Partner {
  std::string name;
  std::string installed_name;
};

// What the user asked for beside the PC's own behaviour.
struct Comforts {
  // A status line beside the screen while a life form grows (--no-status: off).
  bool status_line = true;
  // A growth run ends once its life form repeats itself (--stop-when-settled).
  bool stop_when_settled = false;
};

// What a wait for input gives: a key of the keyboard or an event of the mouse.
struct Input {
  std::optional<Key> key;
  std::optional<MouseEvent> mouse;
};

// The PC the program runs on: text memory, display state, keyboard, clock,
// speaker, the directory its files live in, and the hand-over to another program.
class Machine {
 public:
  Machine(FrontEnd& front_end, std::filesystem::path directory = ".");

  // Text memory, addressed in the p form; positions outside it read 0 and ignore writes.
  uint8_t Peek(int position) const;
  void Poke(int position, uint8_t value);
  std::array<uint8_t, kTextMemorySize>& memory() { return memory_; }
  const std::array<uint8_t, kTextMemorySize>& memory() const { return memory_; }

  DisplayState display;

  // Keyboard. ReadKeyNoWait presents the screen first and keeps to the frame
  // pace, so that whatever was drawn before a poll is seen. At most
  // kTypeAheadKeys keys wait to be read.
  std::optional<Key> ReadKeyNoWait();
  Key WaitForKey();
  void DiscardKeys();
  // The mouse, for a screen that takes it beside the keys: while listening,
  // WaitForInput gives keys and mouse events alike; keys come first.
  // Mouse events that come while not listening are dropped.
  void ListenToMouse(bool on);
  Input WaitForInput();

  // A busy wait of the given number of turns; it sleeps rather than spins,
  // presenting on the frame grid only what was drawn and not yet shown.
  void Wait(long turns);
  // Seconds since midnight, and the time of day as "hh:mm:ss".
  int SecondsOfDay() { return front_end_.SecondsOfDay(); }
  std::string TimeOfDay();
  // Waits until the time-of-day clock has moved on by one second.
  void WaitForNextSecond();
  void Beep() { front_end_.Beep(); }

  void Present();
  // Runs the task once, right after the next frame is presented: work that must not
  // keep the first screen waiting.
  void AfterNextPresent(std::function<void()> task) { after_present_ = std::move(task); }
  // True when text memory or the display state differ from the frame last presented.
  bool Changed() const;
  void Restore() { front_end_.Restore(); }

  // Files of the program live in this directory.
  std::filesystem::path PathOf(const std::string& name) const { return directory_ / name; }
  const std::filesystem::path& directory() const { return directory_; }
  // Where the files the program shares with the user are: exports are written there,
  // and a pattern file named alone is looked for there first. The data directory,
  // unless a front end keeps them apart (the page: a folder that lasts the visit).
  void SetExchangeDirectory(std::filesystem::path directory) {
    exchange_directory_ = std::move(directory);
  }
  const std::filesystem::path& exchange_directory() const {
    return exchange_directory_.empty() ? directory_ : exchange_directory_;
  }

  // Where a hand-over finds the partner and what it passes on: the folder this
  // program was started from (empty when unknown) and the options for the partner.
  // A note not yet said (when given) is said on the standard error at a hand-over,
  // once the display is restored, and then cleared.
  void SetHandOver(std::filesystem::path program_folder, std::vector<std::string> arguments,
                   std::string* note = nullptr);
  // The partner in the data directory when it is a program there; else the
  // installed partner beside this program; else the data directory's name,
  // which then fails to start.
  std::filesystem::path PartnerPath(const Partner& partner) const;
  // Restores the display and replaces this program by the partner; never returns.
  [[noreturn]] void HandOver(const Partner& partner);

  FrontEnd& front_end() { return front_end_; }

  // What the waits from now on take; the front end hears only of changes.
  void Expect(const InputExpectation& expectation);
  const InputExpectation& expectation() const { return expectation_; }

  Comforts comforts;
  // The status line beside the screen, when the user has it on; the front end
  // hears only of changes.
  void ShowStatus(const std::string& text);

 private:
  void PaceFrame();
  // Presents the frame, taking `start` as the time it began on the grid.
  void PresentAt(Clock::time_point start);
  // Where on the grid a frame presented now begins: the grid's point when it
  // is at most one frame behind, and a new grid from now otherwise.
  Clock::time_point GridPoint(Clock::time_point now) const;
  void LimitTypeAhead();
  void TakeMouse();

  FrontEnd& front_end_;
  std::filesystem::path directory_;
  std::filesystem::path exchange_directory_;
  std::filesystem::path program_folder_;
  std::vector<std::string> hand_over_arguments_;
  std::string* hand_over_note_ = nullptr;
  std::array<uint8_t, kTextMemorySize> memory_{};
  std::deque<Key> keys_;
  std::deque<MouseEvent> mouse_;
  bool listening_to_mouse_ = false;
  std::string status_;
  InputExpectation expectation_;
  Clock::time_point wait_deadline_{};
  Clock::time_point frame_start_{};
  // The frame last presented.
  std::array<uint8_t, kPageBytes> shown_page_{};
  Frame shown_{};
  bool presented_ = false;
  std::function<void()> after_present_;
};

// Sets what the waits take for as long as it lives, then puts back what they took
// before: a prompt that waits inside another's wait (the key help of a growth run)
// gives the outer one its keys back.
class Expecting {
 public:
  Expecting(Machine& machine, InputExpectation expectation)
      : machine_(machine), before_(machine.expectation()) {
    machine_.Expect(expectation);
  }
  ~Expecting() { machine_.Expect(before_); }
  Expecting(const Expecting&) = delete;
  Expecting& operator=(const Expecting&) = delete;

 private:
  Machine& machine_;
  InputExpectation before_;
};

}  // namespace platform
