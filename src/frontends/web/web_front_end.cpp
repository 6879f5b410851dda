#include "frontends/web/web_front_end.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "frontends/web/page.h"
#include "frontends/web/page_keys.h"
#include "machine/cp437.h"
#include "machine/keys.h"
#include "machine/text_mode.h"

namespace platform {

namespace {

// The PC blinks glyphs at about 1.9 Hz and its cursor twice as fast, as in the window.
constexpr std::chrono::milliseconds kBlinkPhase{267};
constexpr std::chrono::milliseconds kCursorPhase{133};
// A browser's timers fire no sooner than 4 ms once they follow one another, so the
// machine carries a shorter wait in its deadline until one is worth sleeping.
constexpr std::chrono::milliseconds kShortestSleep{5};

}  // namespace

WebFrontEnd::WebFrontEnd(const CodeFont& font) : picture_(font), epoch_(Clock::now()) {
  picture_.Resize(kPictureUnitsWide, kPictureUnitsHigh);
  rgba_.resize(static_cast<std::size_t>(picture_.width()) * picture_.height() * 4);
}

Moment WebFrontEnd::MomentAt(Clock::time_point now) const {
  return {((now - epoch_) / kBlinkPhase) % 2 == 1, ((now - epoch_) / kCursorPhase) % 2 == 0};
}

Clock::time_point WebFrontEnd::NextMomentChange(Clock::time_point now) const {
  auto next = [&](Clock::duration phase) { return epoch_ + phase * ((now - epoch_) / phase + 1); };
  return std::min(next(kBlinkPhase), next(kCursorPhase));
}

void WebFrontEnd::Present(const Frame& frame) {
  if (frame.page0 == nullptr) return;
  std::copy_n(frame.page0, page_.size(), page_.begin());
  frame_ = frame;
  frame_.page0 = page_.data();
  have_frame_ = true;
  animated_ = frame.display.cursor_visible;
  for (std::size_t i = 1; i < page_.size() && !animated_; i += 2)
    animated_ = (page_[i] & 0x80) != 0;
  Draw();
  const DisplayState& shown = frame.display;
  page::NoteFrame(
      page_.data(), shown.border, shown.colour_signal,
      shown.cursor_visible ? (shown.cursor_row - 1) * kColumns + (shown.cursor_column - 1) : -1);
  MirrorText();
}

void WebFrontEnd::Draw() {
  if (!have_frame_) return;
  const Moment moment = MomentAt(Now());
  const PixelRect changed = picture_.Update(frame_, moment);
  drawn_moment_ = moment;
  if (changed.empty()) return;
  // The canvas takes bytes R, G, B, A.
  const int width = picture_.width();
  const auto& pixels = picture_.pixels();
  for (int y = changed.y; y < changed.y + changed.height; ++y) {
    for (int x = changed.x; x < changed.x + changed.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      const uint32_t p = pixels[i];
      uint8_t* out = &rgba_[i * 4];
      out[0] = static_cast<uint8_t>(p >> 16);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p);
      out[3] = 255;
    }
  }
  page::Draw(rgba_.data(), width, picture_.height(), changed.x, changed.y, changed.width,
             changed.height);
}

void WebFrontEnd::MirrorText() {
  for (int row = 0; row < kRows; ++row) {
    std::string text;
    for (int column = 0; column < kColumns; ++column)
      text += Utf8(kCp437[page_[static_cast<std::size_t>(row * kColumns + column) * 2]]);
    if (text == rows_shown_[row]) continue;
    rows_shown_[row] = text;
    page::SetTextRow(row, text);
  }
}

void WebFrontEnd::TakeKeys(std::deque<Key>& queue) {
  for (const page::PageKey& pressed : page::TakeKeys())
    if (std::optional<Key> key = KeyForPageKey(pressed.key, pressed.control, pressed.alt))
      queue.push_back(*key);
}

void WebFrontEnd::DiscardPending() {
  page::TakeKeys();
}

void WebFrontEnd::WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) {
  while (true) {
    Clock::time_point now = Now();
    if (animated_ && MomentAt(now) != drawn_moment_) Draw();
    const std::size_t before = queue.size();
    TakeKeys(queue);
    if (queue.size() > before || page::MousePending() || now >= deadline) return;
    Clock::time_point until = deadline;
    if (animated_) until = std::min(until, NextMomentChange(now));
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    // A key press ends the sleep early.
    page::Sleep(static_cast<int>(std::clamp<decltype(ms)>(ms, 1, 1000000)), true);
  }
}

void WebFrontEnd::SleepUntil(Clock::time_point when) {
  while (true) {
    Clock::time_point now = Now();
    if (now >= when) return;
    if (animated_ && MomentAt(now) != drawn_moment_) Draw();
    Clock::time_point until = when;
    if (animated_) until = std::min(until, NextMomentChange(now));
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    page::Sleep(static_cast<int>(std::clamp<decltype(ms)>(ms, 1, 1000000)), false);
  }
}

Clock::duration WebFrontEnd::ShortestSleep() const {
  return kShortestSleep;
}

int WebFrontEnd::SecondsOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void WebFrontEnd::Beep() {
  page::Beep();
}

void WebFrontEnd::HandOver(const std::string& program_path, const std::vector<std::string>&) {
  throw HandOverRequest{std::filesystem::path(program_path).filename().string()};
}

void WebFrontEnd::ShowStatus(const std::string& text) {
  page::ShowStatus(text);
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

void WebFrontEnd::SetTitleDetail(const std::string& detail) {
  if (detail == title_) return;
  title_ = detail;
  page::SetTitle(detail.empty() ? "lifeforms" : "lifeforms \u2013 " + detail);
}

}  // namespace platform
