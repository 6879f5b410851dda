#include "frontends/window/window_front_end.h"

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "frontends/window/pointer_cell.h"
#include "frontends/window/sdl_keys.h"
#include "frontends/window/window_manager.h"
#include "machine/local_time.h"
#include "start/run_program.h"
#include "system/errors.h"
#include "system/interrupts.h"
#include "system/process.h"

namespace platform {

namespace {

// How often, and how far apart, a display that turns the window away is asked.
constexpr int kDisplayAttempts = 5;
constexpr Uint32 kDisplayRetryMilliseconds = 50;
// The beep: the PC speaker's 800 Hz for a quarter of a second.
constexpr int kBeepHertz = 800;
constexpr int kBeepMilliseconds = 250;
constexpr int kSampleRate = 48000;
constexpr int16_t kBeepLevel = 6000;
// The status strip under the picture, in the picture's units: a glyph of 16 and room around it.
constexpr int kStripUnitsHigh = 24;
// An em dash between the program's name and what it is doing, where the
// locale lets the window system take it.
const char* TitleSeparator() {
  return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0 ? " \u2014 " : " - ";
}

// While it lives the standard error goes nowhere: the sound libraries report a
// missing sound device there, where the user would read it as a fault.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

[[noreturn]] void SdlFailed(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(std::string program_name, CodeFont font, int scale, bool fit,
                               bool status_strip)
    : program_name_(std::move(program_name)),
      font_(std::move(font)),
      picture_(font_),
      status_strip_(status_strip),
      fit_(fit) {
  // The program's own handlers see Ctrl-C and SIGTERM; SDL keeps its hands off.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The character type only, so that the window system takes a UTF-8 title;
  // numbers and messages stay in the C locale.
  std::setlocale(LC_CTYPE, "");
  title_separator_ = TitleSeparator();
  // The picture is made here, pixel for pixel, and only the rectangles that
  // change are sent; the display system's own framebuffer (shared memory on
  // X11) does that with the least work, where a software OpenGL would not.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  OpenDisplay();
  active_ = true;
  try {
    WatchSignals();
    int width = kPictureUnitsWide * scale, height = kPictureUnitsHigh * scale;
    if (scale <= 0) {
      SDL_Rect usable{0, 0, kPictureUnitsWide, kPictureUnitsHigh};
      SDL_GetDisplayUsableBounds(0, &usable);
      // Room is left for the window's frame and title bar.
      // Room is left for the window's frame and title bar, and for the strip.
      int room_high = usable.h * 9 / 10;
      if (status_strip_)
        room_high -= room_high * kStripUnitsHigh / (kPictureUnitsHigh + kStripUnitsHigh);
      PixelRect room = PlacePicture(usable.w * 9 / 10, room_high, fit_);
      width = std::max(room.width, kPictureUnitsWide);
      height = std::max(room.height, kPictureUnitsHigh);
    }
    int strip = status_strip_ ? kStripUnitsHigh * std::max(1, width / kPictureUnitsWide) : 0;
    window_ = SDL_CreateWindow(program_name_.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height + strip, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) SdlFailed("cannot open a window");
    SDL_SetWindowMinimumSize(window_, kPictureUnitsWide / 4, kPictureUnitsHigh / 4);
    shown_title_ = program_name_;
    FitToOutput();
    SDL_StartTextInput();
    OpenAudio();
  } catch (...) {
    Restore();
    throw;
  }
  blink_clock_ = BlinkClock(Now());
}

void WindowFrontEnd::OpenDisplay() {
  // Without a display SDL falls back to drawing off screen, where nobody
  // would see the window; only asked for by name does that count. A display
  // server may turn away a connection that comes right after another one
  // closed: that is tried again after a pause.
  bool have_display =
      std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  for (int attempt = 0;; ++attempt) {
    // The display libraries tell on the standard error why a kind of display
    // is not there; what matters is said below.
    int started = 0;
    {
      QuietStandardError quiet;
      started = SDL_Init(SDL_INIT_VIDEO);
    }
    if (started != 0)
      throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() +
                               "); --window needs a graphical display");
    std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver != "offscreen" && driver != "dummy") || std::getenv("SDL_VIDEODRIVER") != nullptr)
      return;
    SDL_Quit();
    if (!have_display)
      throw std::runtime_error(
          "cannot open a window: no graphical display (DISPLAY or WAYLAND_DISPLAY is not set)");
    if (attempt == kDisplayAttempts - 1)
      throw std::runtime_error(std::string("cannot open a window: the display ") +
                               (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") +
                               " does not answer");
    SDL_Delay(kDisplayRetryMilliseconds);
  }
}

WindowFrontEnd::~WindowFrontEnd() {
  Restore();
}

void WindowFrontEnd::WatchSignals() {
  // A signal's handler only writes to the interrupts' wake pipe, which SDL's
  // wait does not see; this thread waits on it and pushes an event that ends
  // the wait at once. A byte on its own pipe ends the thread.
  wake_event_ = SDL_RegisterEvents(1);
  if (wake_event_ == static_cast<Uint32>(-1) || ::pipe2(stop_pipe_, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot watch for signals in the window");
  signal_watch_ = std::thread([this] {
    while (!WaitForInputOrSignal(stop_pipe_[0], std::chrono::nanoseconds(-1))) {
      SDL_Event event{};
      event.type = wake_event_;
      SDL_PushEvent(&event);
    }
  });
}

void WindowFrontEnd::StopWatchingSignals() {
  if (signal_watch_.joinable()) {
    char byte = 0;
    [[maybe_unused]] ssize_t n = ::write(stop_pipe_[1], &byte, 1);
    signal_watch_.join();
  }
  for (int& fd : stop_pipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void WindowFrontEnd::OpenAudio() {
  int period = kSampleRate / kBeepHertz;
  beep_.resize(static_cast<std::size_t>(kSampleRate) * kBeepMilliseconds / 1000);
  for (std::size_t i = 0; i < beep_.size(); ++i)
    beep_[i] = static_cast<int>(i % period) < period / 2 ? kBeepLevel : -kBeepLevel;
  // Without sound the program goes on silent.
  QuietStandardError quiet;
  sound_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void WindowFrontEnd::FitToOutput() {
  // The window's surface is made anew for every size.
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) SdlFailed("cannot draw in the window");
  strip_height_ = StripHeight(surface_->w, surface_->h);
  int picture_height = surface_->h - strip_height_;
  if (surface_->w != picture_.width() || picture_height != picture_.height() ||
      fit_ != picture_.fit())
    picture_.Resize(surface_->w, picture_height, fit_);
  else
    picture_.Invalidate();
  needs_present_ = true;
}

Moment WindowFrontEnd::MomentAt(Clock::time_point now) const {
  // Only what the frame shows changes the moment: a still picture has one.
  return {blinking_ && blink_clock_.BlinkHidden(now),
          !cursor_shown_ || blink_clock_.CursorLit(now)};
}

Clock::time_point WindowFrontEnd::NextMomentChange(Clock::time_point now) const {
  // The blink's phases begin where the cursor's do, so the cursor alone sets the pace.
  if (cursor_shown_) return blink_clock_.NextCursorChange(now);
  return blinking_ ? blink_clock_.NextBlinkChange(now) : Clock::time_point::max();
}

void WindowFrontEnd::Present(const Frame& frame) {
  if (frame.page0 == nullptr) return;
  std::copy_n(frame.page0, page_.size(), page_.begin());
  frame_ = frame;
  frame_.page0 = page_.data();
  have_frame_ = true;
  cursor_shown_ = frame.display.cursor_visible;
  blinking_ = false;
  for (std::size_t i = 1; i < page_.size() && !blinking_; i += 2)
    blinking_ = (page_[i] & kBlinkBit) != 0;
  Draw();
}

void WindowFrontEnd::Draw() {
  if (!active_ || !have_frame_) return;
  std::string title =
      title_detail_.empty() ? program_name_ : program_name_ + title_separator_ + title_detail_;
  if (title != shown_title_) {
    SDL_SetWindowTitle(window_, title.c_str());
    shown_title_ = title;
  }
  // A hidden window is not drawn; it is brought up to date when it shows again.
  if (hidden_) return;
  Moment moment = MomentAt(Now());
  PixelRect changed = picture_.Update(frame_, moment);
  drawn_moment_ = moment;
  if (needs_present_) changed = {0, 0, picture_.width(), picture_.height()};
  SDL_Rect rects[2];
  int count = 0;
  if (strip_height_ > 0 && (needs_present_ || status_changed_)) rects[count++] = DrawStatusStrip();
  if (changed.empty()) {
    needs_present_ = false;
    if (count > 0 && SDL_UpdateWindowSurfaceRects(window_, rects, count) != 0) FitToOutput();
    return;
  }
  const uint32_t* first =
      &picture_.pixels()[static_cast<std::size_t>(changed.y) * picture_.width() + changed.x];
  auto* target = static_cast<uint8_t*>(surface_->pixels) +
                 static_cast<std::size_t>(changed.y) * surface_->pitch +
                 changed.x * surface_->format->BytesPerPixel;
  SDL_ConvertPixels(changed.width, changed.height, SDL_PIXELFORMAT_ARGB8888, first,
                    picture_.width() * 4, surface_->format->format, target, surface_->pitch);
  rects[count++] = SDL_Rect{changed.x, changed.y, changed.width, changed.height};
  needs_present_ = false;
  // A surface that a resize has replaced is fetched anew, and drawn whole next time.
  if (SDL_UpdateWindowSurfaceRects(window_, rects, count) != 0) FitToOutput();
}

void WindowFrontEnd::Pump(Clock::time_point until) {
  if (!active_) return;
  SDL_Event event;
  bool got = false;
  Clock::time_point now = Now();
  // An open sound device is closed once its beep is out.
  if (audio_ != 0)
    until = std::min(until, std::max(now + std::chrono::milliseconds(10), beep_ends_));
  if (until == Clock::time_point::max()) {
    got = SDL_WaitEvent(&event) == 1;
  } else if (until > now) {
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<decltype(ms)>(ms, INT_MAX))) == 1;
  } else {
    got = SDL_PollEvent(&event) == 1;
  }
  while (got) {
    Handle(event);
    got = SDL_PollEvent(&event) == 1;
  }
  if (needs_present_) Draw();
  QuietAudio();
}

void WindowFrontEnd::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window ends the program as Ctrl-C does.
      NoteInterrupt(SIGINT);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
          hidden_ = false;
          needs_present_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          FitToOutput();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      KeyPress press = KeyPressFor(event.key.keysym);
      switch (press.kind) {
        case KeyPress::Kind::kKey:
          pending_.push_back(press.key);
          break;
        case KeyPress::Kind::kToggleFullScreen:
          if (event.key.repeat == 0) SetFullScreen(!full_screen_);
          break;
        case KeyPress::Kind::kToggleFit:
          if (event.key.repeat == 0) SetFit(!fit_);
          break;
        case KeyPress::Kind::kInterrupt:
          NoteInterrupt(SIGINT);
          break;
        case KeyPress::Kind::kNothing:
          break;
      }
      break;
    }
    case SDL_TEXTINPUT:
      KeysForText(event.text.text, pending_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        HandleMouse(event.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::Kind::kPress
                                                      : MouseEvent::Kind::kRelease,
                    event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
        HandleMouse(MouseEvent::Kind::kDrag, event.motion.x, event.motion.y);
      break;
    default:
      break;
  }
}

void WindowFrontEnd::HandleMouse(MouseEvent::Kind kind, int x, int y) {
  if (!listening_) return;
  if (kind == MouseEvent::Kind::kPress) button_down_ = true;
  if (kind == MouseEvent::Kind::kDrag && !button_down_) return;
  if (kind == MouseEvent::Kind::kRelease) button_down_ = false;
  MouseEvent event;
  event.kind = kind;
  if (std::optional<std::pair<int, int>> cell = CellAtPixel(picture_.picture(), x, y)) {
    event.row = cell->first;
    event.column = cell->second;
  }
  // A drag counts once per cell.
  if (kind == MouseEvent::Kind::kDrag && event == last_mouse_) return;
  last_mouse_ = event;
  mouse_.push_back(event);
}

void WindowFrontEnd::ListenToMouse(bool on) {
  listening_ = on;
  button_down_ = false;
  mouse_.clear();
}

void WindowFrontEnd::TakeMouse(std::deque<MouseEvent>& queue) {
  queue.insert(queue.end(), mouse_.begin(), mouse_.end());
  mouse_.clear();
}

int WindowFrontEnd::StripHeight(int width, int height) const {
  if (!status_strip_) return 0;
  // As many times the strip's units as the picture is scaled, and never more
  // than a quarter of the window.
  int scale = std::max(
      1, std::min(width / kPictureUnitsWide, height / (kPictureUnitsHigh + kStripUnitsHigh)));
  return std::min(kStripUnitsHigh * scale, height / 4);
}

void WindowFrontEnd::ShowStatus(const std::string& text) {
  // Shown with the next frame, as the title is.
  if (text == status_) return;
  status_ = text;
  status_changed_ = true;
}

SDL_Rect WindowFrontEnd::DrawStatusStrip() {
  status_changed_ = false;
  int width = surface_->w, height = strip_height_;
  strip_pixels_.assign(static_cast<std::size_t>(width) * height, PixelOf(0, 0, 0));
  // The font's glyphs, scaled as the strip is, light grey on black from the
  // picture's left edge.
  int scale = std::max(1, height / kStripUnitsHigh);
  int glyph_height = std::min(font_.height * scale, height);
  int top = (height - glyph_height) / 2;
  int left = std::max(0, picture_.picture().x + kOverscanUnitsWide * scale);
  const uint32_t ink = PixelOf(0xAA, 0xAA, 0xAA);
  for (std::size_t i = 0; i < status_.size(); ++i) {
    const Glyph& glyph = font_.glyphs[static_cast<uint8_t>(status_[i])];
    int x0 = left + static_cast<int>(i) * font_.width * scale;
    for (int gy = 0; gy < glyph_height; ++gy) {
      uint8_t bits = glyph.rows[gy / scale];
      for (int gx = 0; gx < font_.width * scale; ++gx) {
        int x = x0 + gx;
        if (x >= width) break;
        if ((bits >> (7 - gx / scale)) & 1)
          strip_pixels_[static_cast<std::size_t>(top + gy) * width + x] = ink;
      }
    }
  }
  int y = surface_->h - height;
  auto* target =
      static_cast<uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, strip_pixels_.data(), width * 4,
                    surface_->format->format, target, surface_->pitch);
  return SDL_Rect{0, y, width, height};
}

void WindowFrontEnd::SetFullScreen(bool full_screen) {
  if (!active_) return;
  if (covers_display_ || !HasWindowManager(window_)) {
    // Nobody acts on a full-screen request here: the window itself covers
    // its display, without its frame, and goes back where it was.
    if (full_screen == full_screen_) return;
    if (full_screen) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0)
        return;
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    covers_display_ = full_screen;
    full_screen_ = full_screen;
  } else if (SDL_SetWindowFullscreen(window_, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
             0) {
    full_screen_ = full_screen;
  }
  FitToOutput();
  Draw();
}

void WindowFrontEnd::SetFit(bool fit) {
  fit_ = fit;
  if (!active_) return;
  FitToOutput();
  Draw();
}

void WindowFrontEnd::CheckInterrupt() {
  if (int signal_number = PendingInterrupt()) throw Interrupted{signal_number};
}

void WindowFrontEnd::TakeKeys(std::deque<Key>& queue) {
  CheckInterrupt();
  Pump({});
  queue.insert(queue.end(), pending_.begin(), pending_.end());
  pending_.clear();
  CheckInterrupt();
}

void WindowFrontEnd::DiscardPending() {
  // Read rather than flushed, so that a close or a resize among them still counts.
  std::deque<Key> discarded;
  TakeKeys(discarded);
}

void WindowFrontEnd::WaitKeys(std::deque<Key>& queue, Clock::time_point deadline) {
  while (true) {
    CheckInterrupt();
    Clock::time_point now = Now();
    if (MomentAt(now) != drawn_moment_) Draw();
    if (!pending_.empty() || !mouse_.empty()) {
      TakeKeys(queue);
      return;
    }
    if (now >= deadline) return;
    // Asleep until an event, a signal (its watcher pushes an event), the next
    // phase of the cursor or the blink, or the deadline.
    Pump(std::min(deadline, NextMomentChange(now)));
  }
}

void WindowFrontEnd::SleepUntil(Clock::time_point when) {
  while (true) {
    CheckInterrupt();
    Clock::time_point now = Now();
    if (now >= when) return;
    // Events that come meanwhile are handled and the sleep goes on; SDL's
    // wait counts whole milliseconds, the rest is slept here.
    Clock::time_point whole = now + std::chrono::floor<std::chrono::milliseconds>(when - now);
    if (whole > now) {
      Pump(whole);
    } else {
      Pump({});
      std::this_thread::sleep_for(when - now);
    }
  }
}

int WindowFrontEnd::SecondsOfDay() {
  return LocalSecondsOfDay();
}

void WindowFrontEnd::Beep() {
  if (!sound_) return;
  if (audio_ == 0) {
    // The device is open only while a beep plays: an open one keeps a thread
    // and the sound system busy. Without a device the program goes on silent.
    QuietStandardError quiet;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_ == 0) {
      sound_ = false;
      return;
    }
  }
  // A beep cuts short the one before, as the PC's speaker does.
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, beep_.data(), static_cast<Uint32>(beep_.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(audio_, 0);
  beep_ends_ = Now() + std::chrono::milliseconds(kBeepMilliseconds + 100);
}

void WindowFrontEnd::QuietAudio() {
  // Closed once the beep is out.
  if (audio_ == 0 || Now() < beep_ends_ || SDL_GetQueuedAudioSize(audio_) > 0) return;
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
}

void WindowFrontEnd::SetTitleDetail(const std::string& detail) {
  // Shown with the next frame, so that the title changes no faster than the picture.
  title_detail_ = detail;
}

std::vector<uint32_t> WindowFrontEnd::ReadBack(int& width, int& height) {
  // The whole window: the picture and the status strip under it.
  width = surface_ != nullptr ? surface_->w : picture_.width();
  height = surface_ != nullptr ? surface_->h : picture_.height();
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
  if (!active_) return pixels;
  if (SDL_ConvertPixels(width, height, surface_->format->format, surface_->pixels, surface_->pitch,
                        SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
    SdlFailed("cannot read the window back");
  return pixels;
}

void WindowFrontEnd::Restore() {
  if (!active_) return;
  active_ = false;
  StopWatchingSignals();
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  surface_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

void WindowFrontEnd::HandOver(const std::string& program_path,
                              const std::vector<std::string>& arguments) {
  Restore();
  ReplaceProcess(program_path, arguments);
}

namespace {

// The window's scale from --scale: "fit", or a whole multiple from 1 to 8 to
// open at (without it, the largest that fits the screen).
struct WindowScale {
  int multiple = 0;
  bool fit = false;
};

WindowScale ScaleFrom(const CommandLine& line) {
  std::optional<std::string> value = line.Value("--scale");
  if (!value) return {};
  if (*value == "fit") return {0, true};
  if (value->size() == 1 && (*value)[0] >= '1' && (*value)[0] <= '8') return {(*value)[0] - '0'};
  throw std::runtime_error("--scale takes fit or a whole multiple from 1 to 8, not '" + *value +
                           "'");
}

}  // namespace

int RunInWindow(const ProgramStart& start, const std::function<void(Machine&)>& body) {
  CatchInterrupts();
  return RunOnFrontEnd(
      start,
      [&] {
        WindowScale scale = ScaleFrom(start.command_line);
        return std::make_unique<WindowFrontEnd>(start.name(), LoadTextModeFont(), scale.multiple,
                                                scale.fit,
                                                ComfortsOf(start.command_line).status_line);
      },
      body);
}

}  // namespace platform
