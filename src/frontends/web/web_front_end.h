#pragma once
// The browser front end: the text mode drawn on the page's canvas with the
// window's text-mode picture, keys from the page's keyboard events, the beep
// through Web Audio, and waits that hand control back to the browser, so that
// the page stays responsive and nothing spins.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frontends/window/console_font.h"
#include "frontends/window/text_mode_picture.h"
#include "machine/blink_clock.h"
#include "machine/front_end.h"

namespace platform {

// Thrown by HandOver: the page's loop starts the named program (the last part
// of the path) in the same page.
struct HandOverRequest {
  std::string program;
};

class WebFrontEnd : public FrontEnd {
 public:
  explicit WebFrontEnd(const CodeFont& font);

  // Work the page asks of the program (a restore of the zoo), done after each of the
  // program's sleeps: there the program is in no change of its files, and the work
  // may wait for the browser as the program's own changes do.
  void SetPageWork(std::function<void()> work) { page_work_ = std::move(work); }
  // Work done once, at the program's next wait and before it sleeps there: the frame
  // it waits on is on the canvas by then. The work may wait for the browser.
  void AtNextWait(std::function<void()> work) { next_wait_work_ = std::move(work); }

  void Present(const Frame& frame) override;
  void TakeKeys(std::deque<Key>& queue) override;
  void DiscardPending() override;
  void WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) override;
  Clock::time_point Now() override;
  void SleepUntil(Clock::time_point when) override;
  Clock::duration ShortestSleep() const override;
  int SecondsOfDay() override;
  void Beep() override;
  void Restore() override {}
  [[noreturn]] void HandOver(const std::string& program_path,
                             const std::vector<std::string>& arguments) override;
  void SetTitleDetail(const std::string& detail) override;
  void ShowStatus(const std::string& text) override;
  void ListenToMouse(bool on) override;
  void TakeMouse(std::deque<MouseEvent>& queue) override;
  void ExpectInput(const InputExpectation& expectation) override;
  void ShowZooEntry(int entry) override;
  void OfferFile(const std::filesystem::path& path) override;

 private:
  // The title and the status line, which the page shows with the frame they belong to.
  struct PageText {
    std::string title = "lifeforms";
    std::string status;
    bool operator==(const PageText&) const = default;
  };

  Moment MomentAt(Clock::time_point now) const;
  Clock::time_point NextMomentChange(Clock::time_point now) const;
  // When the front end next has something to do while asleep: a blink or a text due.
  Clock::time_point NextWake(Clock::time_point now, Clock::time_point until) const;
  void Draw();
  void MirrorText();
  void Ask(std::string PageText::*part, const std::string& text);
  void ShowText(Clock::time_point now);
  // Does the work for the next wait, if any: whether there was some.
  bool DidNextWaitWork();

  // The picture in the canvas's byte order, handed to the page as it is, at half the
  // width: a glyph's pixel is one canvas pixel, which the page shows two units wide.
  TextModePicture picture_;
  std::array<uint8_t, 2000> page_{};
  Frame frame_{};
  bool have_frame_ = false;
  bool animated_ = false;
  Moment drawn_moment_{};
  BlinkClock blink_clock_;
  std::array<std::string, 25> rows_shown_;
  std::array<uint8_t, 1000> row_codes_{};  // the codes of the rows shown
  bool mirrored_ = false;
  // What the program last asked for, what belongs to the frame last presented, and
  // what the page shows, at most kTextInterval apart. A text asked for with no frame
  // after it (the screen did not change) is due a text interval later.
  PageText asked_, due_, shown_;
  Clock::time_point asked_at_, text_shown_at_;
  std::function<void()> page_work_;
  std::function<void()> next_wait_work_;
};

}  // namespace platform
