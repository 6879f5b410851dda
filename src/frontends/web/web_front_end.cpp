#include "frontends/web/web_front_end.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "frontends/web/page.h"
#include "frontends/web/page_keys.h"
#include "machine/cp437.h"
#include "machine/keys.h"
#include "machine/local_time.h"
#include "machine/text_mode.h"

namespace platform {

namespace {

// A browser's timers fire no sooner than 4 ms once they follow one another, so the
// machine carries a shorter wait in its deadline until one is worth sleeping.
constexpr std::chrono::milliseconds kShortestSleep{5};
// The title and the status line change at most four times a second: each change costs
// the browser a title update, or a layout and a paint of the strip, and a count that
// changes faster is not read.
constexpr std::chrono::milliseconds kTextInterval{250};
// A text due this little before a wake that comes anyway (the next frame's, at the
// fastest growth) waits for that wake: a wake costs the page a return to the program's
// sleep and back, and a frame shows the text it belongs with.
constexpr std::chrono::milliseconds kTextSlack{20};

}  // namespace

WebFrontEnd::WebFrontEnd(const CodeFont& font)
    : picture_(font, PixelOrder::kRgbaBytes, PixelShape::kTwiceWide),
      text_shown_at_(Clock::now() - kTextInterval) {
  // The canvas has a pixel for every two units across; the page shows it 4:3.
  picture_.Resize(kPictureUnitsWide / 2, kPictureUnitsHigh);
}

Moment WebFrontEnd::MomentAt(Clock::time_point now) const {
  return {blink_clock_.BlinkHidden(now), blink_clock_.CursorLit(now)};
}

Clock::time_point WebFrontEnd::NextMomentChange(Clock::time_point now) const {
  // The blink's phases begin where the cursor's do, so the cursor alone sets the pace.
  return blink_clock_.NextCursorChange(now);
}

Clock::time_point WebFrontEnd::NextWake(Clock::time_point now, Clock::time_point until) const {
  if (animated_) until = std::min(until, NextMomentChange(now));
  Clock::time_point text = Clock::time_point::max();
  if (asked_ != due_) text = asked_at_ + kTextInterval;
  if (due_ != shown_) text = std::min(text, text_shown_at_ + kTextInterval);
  if (text < until - kTextSlack) until = text;
  return until;
}

Clock::time_point WebFrontEnd::Now() {
  // Clock::now()'s own clock, the page's performance.now(), read straight: the library's
  // way to it passes an exception trampoline, and the machine asks the time several times
  // a frame.
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double, std::milli>(emscripten_get_now())));
}

void WebFrontEnd::Present(const Frame& frame) {
  if (frame.page0 == nullptr) return;
  std::copy_n(frame.page0, page_.size(), page_.begin());
  frame_ = frame;
  frame_.page0 = page_.data();
  have_frame_ = true;
  animated_ = frame.display.cursor_visible;
  // Through raw bytes: the page's build inlines little, and this runs every frame.
  const uint8_t* const attributes = page_.data() + 1;
  for (std::size_t i = 0; i < page_.size() && !animated_; i += 2)
    animated_ = (attributes[i] & kBlinkBit) != 0;
  Draw();
  const DisplayState& shown = frame.display;
  page::NoteFrame(
      page_.data(), shown.border, shown.colour_signal,
      shown.cursor_visible ? (shown.cursor_row - 1) * kColumns + (shown.cursor_column - 1) : -1);
  MirrorText();
  // The status and the title that the program set before this frame go with it, not
  // sooner: a growth sets them before it presents the generation they name.
  due_ = asked_;
  ShowText(Now());
}

void WebFrontEnd::Ask(std::string PageText::*part, const std::string& text) {
  // A growth asks for both every generation: what is asked again costs a comparison.
  if (asked_.*part == text) return;
  if (asked_ == due_) asked_at_ = Now();
  asked_.*part = text;
}

void WebFrontEnd::ShowText(Clock::time_point now) {
  if (asked_ != due_ && now >= asked_at_ + kTextInterval) due_ = asked_;
  if (due_ == shown_ || now < text_shown_at_ + kTextInterval) return;
  if (due_.title != shown_.title) page::SetTitle(due_.title);
  if (due_.status != shown_.status) page::ShowStatus(due_.status);
  shown_ = due_;
  text_shown_at_ = now;
}

void WebFrontEnd::Draw() {
  if (!have_frame_) return;
  const Moment moment = MomentAt(Now());
  const PixelRect changed = picture_.Update(frame_, moment);
  drawn_moment_ = moment;
  if (changed.empty()) return;
  page::Draw(reinterpret_cast<const uint8_t*>(picture_.pixels().data()), picture_.width(),
             picture_.height(), changed.x, changed.y, changed.width, changed.height);
}

void WebFrontEnd::MirrorText() {
  const uint8_t* const page = page_.data();
  const uint8_t* const codes = row_codes_.data();
  for (int row = 0; row < kRows; ++row) {
    // A row's text changes only when one of its codes does.
    bool same = mirrored_;
    for (int cell = row * kColumns; cell < (row + 1) * kColumns && same; ++cell)
      same = codes[cell] == page[2 * cell];
    if (same) continue;
    std::string text;
    for (int column = 0; column < kColumns; ++column) {
      const std::size_t cell = static_cast<std::size_t>(row * kColumns + column);
      row_codes_[cell] = page_[cell * 2];
      text += Utf8(kCp437[row_codes_[cell]]);
    }
    if (text == rows_shown_[row]) continue;
    rows_shown_[row] = text;
    page::SetTextRow(row, text);
  }
  mirrored_ = true;
}

void WebFrontEnd::TakeKeys(std::deque<Key>& queue) {
  for (const page::PageKey& pressed : page::TakeKeys())
    if (std::optional<Key> key = KeyForPageKey(pressed.key, pressed.control, pressed.alt))
      queue.push_back(*key);
}

void WebFrontEnd::DiscardPending() {
  page::TakeKeys();
}

bool WebFrontEnd::DidNextWaitWork() {
  if (!next_wait_work_) return false;
  // The work is gone before it runs, and what it holds is let go however it ends.
  std::exchange(next_wait_work_, nullptr)();
  return true;
}

void WebFrontEnd::WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) {
  while (true) {
    Clock::time_point now = Now();
    if (animated_ && MomentAt(now) != drawn_moment_) Draw();
    ShowText(now);
    const std::size_t before = queue.size();
    TakeKeys(queue);
    if (queue.size() > before || page::MousePending() || now >= deadline) return;
    if (DidNextWaitWork()) continue;
    const Clock::time_point until = NextWake(now, deadline);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    // A key press ends the sleep early.
    page::Sleep(static_cast<int>(std::clamp<decltype(ms)>(ms, 1, 1000000)), true);
    if (page_work_) page_work_();
  }
}

void WebFrontEnd::SleepUntil(Clock::time_point when) {
  while (true) {
    Clock::time_point now = Now();
    if (now >= when) return;
    if (DidNextWaitWork()) continue;
    if (animated_ && MomentAt(now) != drawn_moment_) Draw();
    ShowText(now);
    const Clock::time_point until = NextWake(now, when);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    page::Sleep(static_cast<int>(std::clamp<decltype(ms)>(ms, 1, 1000000)), false);
    if (page_work_) page_work_();
  }
}

Clock::duration WebFrontEnd::ShortestSleep() const {
  return kShortestSleep;
}

int WebFrontEnd::SecondsOfDay() {
  return LocalSecondsOfDay();
}

void WebFrontEnd::Beep() {
  page::Beep();
}

void WebFrontEnd::HandOver(const std::string& program_path, const std::vector<std::string>&) {
  throw HandOverRequest{std::filesystem::path(program_path).filename().string()};
}

void WebFrontEnd::ShowStatus(const std::string& text) {
  Ask(&PageText::status, text);
}

void WebFrontEnd::ListenToMouse(bool on) {
  page::ListenToMouse(on);
}

void WebFrontEnd::TakeMouse(std::deque<MouseEvent>& queue) {
  static constexpr MouseEvent::Kind kKinds[] = {MouseEvent::Kind::kPress, MouseEvent::Kind::kDrag,
                                                MouseEvent::Kind::kRelease};
  for (const page::PageMouse& event : page::TakeMouse())
    queue.push_back({kKinds[std::clamp(event.kind, 0, 2)], event.row, event.column});
}

void WebFrontEnd::ExpectInput(const InputExpectation& expectation) {
  page::ExpectInput(ExpectationJson(expectation));
}

void WebFrontEnd::OfferFile(const std::filesystem::path& path) {
  page::OfferFile(path.string());
}

void WebFrontEnd::SetTitleDetail(const std::string& detail) {
  Ask(&PageText::title, detail.empty() ? "lifeforms" : "lifeforms \u2013 " + detail);
}

void WebFrontEnd::ShowZooEntry(int entry) {
  page::ShowZooEntry(entry);
}

}  // namespace platform
