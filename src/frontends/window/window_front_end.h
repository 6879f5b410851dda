#pragma once
#include <SDL.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "frontends/window/console_font.h"
#include "frontends/window/text_mode_picture.h"
#include "machine/blink_clock.h"
#include "machine/front_end.h"
#include "machine/machine.h"
#include "start/program_start.h"

namespace platform {

// The front end in a window of its own, through SDL2: the text mode drawn
// with a console font, resizable and scaled by whole multiples or to fit the
// window at 4:3 (F12 switches), full screen on Alt+Enter or F11. Keys come from key presses and
// text input, the beep from SDL audio where there is a sound device. Closing the window is an
// interrupt, as Ctrl-C is.
class WindowFrontEnd : public FrontEnd {
 public:
  // Opens the window at `scale` times the picture's base size (0: as large as
  // fits the screen), the picture scaled to fit the window when `fit` is set,
  // with a strip under the picture for the status line when asked. Throws
  // std::runtime_error when no window can be opened.
  WindowFrontEnd(std::string program_name, CodeFont font, int scale = 0, bool fit = false,
                 bool status_strip = false);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  void Present(const Frame& frame) override;
  void TakeKeys(std::deque<Key>& queue) override;
  void DiscardPending() override;
  void WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) override;
  Clock::time_point Now() override { return Clock::now(); }
  void SleepUntil(Clock::time_point when) override;
  int SecondsOfDay() override;
  void Beep() override;
  void Restore() override;
  void HandOver(const std::string& program_path,
                const std::vector<std::string>& arguments) override;
  void SetTitleDetail(const std::string& detail) override;
  void ShowStatus(const std::string& text) override;
  void ListenToMouse(bool on) override;
  void TakeMouse(std::deque<MouseEvent>& queue) override;

  // For tests and benchmarks: what the window's surface holds, read back as
  // 0xAARRGGBB pixels, and its size; and the picture drawn for it.
  std::vector<uint32_t> ReadBack(int& width, int& height);
  const TextModePicture& picture() const { return picture_; }
  Moment drawn_moment() const { return drawn_moment_; }
  std::string Title() const { return window_ != nullptr ? SDL_GetWindowTitle(window_) : ""; }
  SDL_Window* sdl_window() { return window_; }
  const CodeFont& font() const { return font_; }
  void SetFullScreen(bool full_screen);
  bool full_screen() const { return full_screen_; }
  void SetFit(bool fit);
  // Handles the events that are waiting, as a key read does.
  void HandleEvents() { Pump({}); }

 private:
  // Starts SDL's video on a display one can see; throws when there is none.
  void OpenDisplay();
  void OpenAudio();
  void QuietAudio();
  void FitToOutput();
  void Draw();
  Moment MomentAt(Clock::time_point now) const;
  Clock::time_point NextMomentChange(Clock::time_point now) const;
  // Handles events, waiting for the first until the time given (not at all
  // when it has passed; without end at time_point::max()).
  void Pump(Clock::time_point until);
  void WatchSignals();
  void StopWatchingSignals();
  void Handle(const SDL_Event& event);
  // A press, move or release of the first button at a pixel of the window.
  void HandleMouse(MouseEvent::Kind kind, int x, int y);
  // The strip's height for a window of this size: none without one.
  int StripHeight(int width, int height) const;
  // Draws the status line into the strip; the rectangle to show.
  SDL_Rect DrawStatusStrip();
  void CheckInterrupt();

  std::string program_name_;
  CodeFont font_;
  TextModePicture picture_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's, made anew for every size
  bool sound_ = false;              // SDL's sound works here
  SDL_AudioDeviceID audio_ = 0;     // open while a beep plays
  std::vector<int16_t> beep_;
  Clock::time_point beep_ends_{};  // while a beep plays
  bool active_ = false;

  // The last frame presented.
  std::array<uint8_t, kPageBytes> page_{};
  Frame frame_;
  bool have_frame_ = false;
  // The picture changes with time: some glyph blinks, or the cursor shows.
  bool blinking_ = false;
  bool cursor_shown_ = false;
  Moment drawn_moment_;

  std::deque<Key> pending_;
  // The status line in a strip under the picture.
  bool status_strip_ = false;
  int strip_height_ = 0;
  std::string status_;
  bool status_changed_ = false;
  std::vector<uint32_t> strip_pixels_;
  // The mouse while the program listens.
  bool listening_ = false;
  bool button_down_ = false;
  MouseEvent last_mouse_;
  std::deque<MouseEvent> mouse_;
  bool hidden_ = false;
  bool full_screen_ = false;
  // Full screen by hand, where no window manager acts on the request: the
  // window's place and size before.
  bool covers_display_ = false;
  SDL_Rect windowed_{};
  bool fit_ = false;
  bool needs_present_ = true;
  std::string title_separator_;
  std::string title_detail_;
  std::string shown_title_;
  BlinkClock blink_clock_;
  // Wakes SDL's wait when a signal comes.
  std::thread signal_watch_;
  int stop_pipe_[2] = {-1, -1};
  Uint32 wake_event_ = 0;
};

// Runs a program on a Machine whose front end is a window, as RunInTerminal
// does on the terminal: the same notes, error reports and exit statuses.
int RunInWindow(const ProgramStart& start, const std::function<void(Machine&)>& body);

}  // namespace platform
