// The window front end on a display (Xvfb under make test): a short session of
// the real program with keys sent as SDL events, the window read back from the
// renderer and compared pixel for pixel with what text memory, font and
// palette must give.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>

#include "core/program.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/window/window_front_end.h"
#include "reference_picture.h"
#include "shell/activities.h"
#include "start/command_line.h"
#include "start/program_start.h"
#include "start/run_program.h"
#include "system/errors.h"
#include "system/interrupts.h"

namespace {

namespace fs = std::filesystem;
using window_testing::ColourPixel;
using window_testing::FirstDifference;
using window_testing::ShownScreen;

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  return event;
}

SDL_Event Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

struct Snapshot {
  ShownScreen screen;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  std::string title;
};

// A step of the script: at the next key wait (or, with a generation, at the
// first key poll of a growth run that has reached it), the window is read
// back under a name and the events are sent.
struct Step {
  std::string snapshot;
  std::vector<SDL_Event> events;
  int at_generation = 0;
};

// The window front end with a script around it. When the script is used up,
// a key wait ends the session.
class ScriptedWindow : public platform::FrontEnd {
 public:
  ScriptedWindow(platform::WindowFrontEnd& window, std::vector<Step> steps)
      : window_(&window), steps_(steps.begin(), steps.end()) {}

  std::map<std::string, Snapshot> snapshots;

  void Present(const platform::Frame& frame) override {
    page_.assign(frame.page0, frame.page0 + 2000);
    frame_ = frame;
    window_->Present(frame);
  }
  void TakeKeys(std::deque<platform::Key>& queue) override {
    if (!steps_.empty() && steps_.front().at_generation > 0 &&
        generation_ >= steps_.front().at_generation)
      Fire();
    window_->TakeKeys(queue);
  }
  void DiscardPending() override { window_->DiscardPending(); }
  void WaitKeys(std::deque<platform::Key>& queue, platform::Clock::time_point deadline) override {
    if (steps_.empty()) throw platform::ScriptEnded{};
    if (steps_.front().at_generation == 0) Fire();
    window_->WaitKeys(queue, deadline);
  }
  platform::Clock::time_point Now() override { return window_->Now(); }
  void SleepUntil(platform::Clock::time_point when) override { window_->SleepUntil(when); }
  int SecondsOfDay() override { return window_->SecondsOfDay(); }
  void Beep() override { window_->Beep(); }
  void Restore() override { window_->Restore(); }
  void HandOver(const std::string& program_path,
                const std::vector<std::string>& arguments) override {
    window_->HandOver(program_path, arguments);
  }
  void SetTitleDetail(const std::string& detail) override {
    if (detail.rfind("generation ", 0) == 0) generation_ = std::stoi(detail.substr(11));
    window_->SetTitleDetail(detail);
  }
  void ShowStatus(const std::string& text) override { window_->ShowStatus(text); }
  void ListenToMouse(bool on) override { window_->ListenToMouse(on); }
  void TakeMouse(std::deque<platform::MouseEvent>& queue) override { window_->TakeMouse(queue); }

 private:
  void Fire() {
    Step step = steps_.front();
    steps_.pop_front();
    if (!step.snapshot.empty()) {
      Snapshot shot;
      shot.pixels = window_->ReadBack(shot.width, shot.height);
      platform::Moment moment = window_->drawn_moment();
      shot.screen.page = page_;
      shot.screen.border = frame_.display.border & 0x0F;
      shot.screen.colour_signal = frame_.display.colour_signal;
      shot.screen.blink_hidden = moment.blink_hidden;
      if (frame_.display.cursor_visible && moment.cursor_lit)
        shot.screen.cursor_cell = (std::clamp(frame_.display.cursor_row, 1, 25) - 1) * 40 +
                                  std::clamp(frame_.display.cursor_column, 1, 40) - 1;
      shot.title = window_->Title();
      snapshots[step.snapshot] = shot;
    }
    for (SDL_Event event : step.events) SDL_PushEvent(&event);
  }

  platform::WindowFrontEnd* window_;
  std::deque<Step> steps_;
  std::vector<uint8_t> page_ = std::vector<uint8_t>(2000, 0);
  platform::Frame frame_;
  int generation_ = 0;
};

const platform::CodeFont& Font() {
  static const platform::CodeFont font = platform::LoadTextModeFont();
  return font;
}

// A window, or null with the reason when no display can be had.
std::unique_ptr<platform::WindowFrontEnd> OpenWindow(std::string* why = nullptr) {
  try {
    return std::make_unique<platform::WindowFrontEnd>("lifeforms", Font(), 1);
  } catch (const std::runtime_error& error) {
    if (why != nullptr) *why = error.what();
    return nullptr;
  }
}

#define OPEN_WINDOW_OR_SKIP(name)                                               \
  std::string name##_failure;                                                   \
  std::unique_ptr<platform::WindowFrontEnd> name = OpenWindow(&name##_failure); \
  if (!name) GTEST_SKIP() << name##_failure;

// A fresh directory with the shipped data files, for the program's own.
class ProgramDirectory {
 public:
  explicit ProgramDirectory(const std::string& link) {
    dir_ = fs::temp_directory_path() / ("lifeforms-window-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(fs::path(LIFEFORMS_SOURCE_DIR) / "data"))
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
    std::ofstream(dir_ / "LINK", std::ios::binary) << link;
  }
  ~ProgramDirectory() { fs::remove_all(dir_); }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

long long CountPixels(const Snapshot& shot, int colour) {
  return std::count(shot.pixels.begin(), shot.pixels.end(), ColourPixel(colour, true));
}

void ExpectExactPicture(const Snapshot& shot, int scale, int left, int top) {
  EXPECT_EQ(
      FirstDifference(Font(), shot.screen, scale, left, top, shot.pixels, shot.width, shot.height),
      "");
}

// The smallest rectangle around the pixels that are not black.
platform::PixelRect LitArea(const Snapshot& shot) {
  int x0 = shot.width, y0 = shot.height, x1 = 0, y1 = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      if ((shot.pixels[static_cast<std::size_t>(y) * shot.width + x] & 0xFFFFFF) == 0) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
      y1 = std::max(y1, y + 1);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(WindowSession, MenuDesignPageAndGrownLifeFormShowAsTheTextModeMust) {
  ProgramDirectory dir(" 1             1             0 \r\n\x1a");
  OPEN_WINDOW_OR_SKIP(window);
  std::vector<Step> steps = {
      {"menu", {Text("3")}},
      {"design", {Text("1")}},
      {"", {Text("1")}},
      {"", {Text("1")}},
      {"", {Text("1")}},
      {"", {Text("2")}},
      {"seed", {Press(SDLK_RIGHT)}},
      {"", {Press(SDLK_INSERT)}},
      {"", {Press(SDLK_DOWN)}},
      {"", {Press(SDLK_INSERT)}},
      {"", {Press(SDLK_RIGHT)}},
      {"", {Press(SDLK_INSERT)}},
      {"", {Press(SDLK_RETURN)}},
      {"help", {Text(" ")}},
      {"grown", {Press(SDLK_ESCAPE)}, 3},
      {"", {Press(SDLK_ESCAPE)}},
  };
  ScriptedWindow scripted(*window, steps);
  {
    platform::Machine machine(scripted, dir.path());
    core::Program program(machine);
    EXPECT_THROW(shell::RunActivities(program), platform::ScriptEnded);
  }
  for (const char* name : {"menu", "design", "seed", "help", "grown"})
    ASSERT_TRUE(scripted.snapshots.contains(name)) << name;

  const Snapshot& menu = scripted.snapshots["menu"];
  ASSERT_EQ(menu.width, 720);
  ASSERT_EQ(menu.height, 540);
  for (const auto& [name, shot] : scripted.snapshots) {
    SCOPED_TRACE(name);
    ExpectExactPicture(shot, 1, 0, 0);
  }
  // The main menu in cyan on black, framed by the blue border, all at 4:3.
  EXPECT_EQ(menu.screen.border, 1);
  EXPECT_EQ(menu.pixels[5 * 720 + 5] | 0xFF000000u, ColourPixel(1, true));
  EXPECT_GT(CountPixels(menu, 3) + CountPixels(menu, 11), 2000);
  platform::PixelRect lit = LitArea(menu);
  EXPECT_EQ(lit.width * 3, lit.height * 4);
  EXPECT_EQ(lit.width, 720);
  // A design page shows brown, not olive.
  EXPECT_GT(CountPixels(scripted.snapshots["design"], 6), 100);
  // The life form has grown beyond its seed, and the title tells the generation.
  const Snapshot& grown = scripted.snapshots["grown"];
  EXPECT_EQ(grown.title, "lifeforms \u2014 generation 3");
  const Snapshot& help = scripted.snapshots["help"];
  int changed = 0;
  for (int i = 0; i < 2000; ++i) changed += grown.screen.page[i] != help.screen.page[i];
  EXPECT_GT(changed, 4);
  EXPECT_EQ(window->Title(), "lifeforms");
}

// The first button at the pixel of a screen cell's middle, in a window at 1x:
// cells of 16 x 19.2 pixels inside the overscan of 40 and 30.
SDL_Event Mouse(Uint32 type, int row, int column) {
  SDL_Event event{};
  event.type = type;
  int x = 40 + (column - 1) * 16 + 8, y = 30 + (row - 1) * 192 / 10 + 9;
  if (type == SDL_MOUSEMOTION) {
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x, event.motion.y = y;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x, event.button.y = y;
  }
  return event;
}

TEST(WindowSession, TheMouseDrawsTheSeedUndoIsAKeyAndTheStripUnderThePictureShowsTheStatus) {
  ProgramDirectory dir(" 1             1             0 \r\n\x1a");
  std::unique_ptr<platform::WindowFrontEnd> window;
  try {
    window = std::make_unique<platform::WindowFrontEnd>("lifeforms", Font(), 1, false, true);
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << error.what();
  }
  // Complexity 3, rule variant 2: a blinker drawn with the mouse, a drag taken
  // back with U and made again with Ctrl-R.
  std::vector<Step> steps = {
      {"", {Text("3")}},
      {"", {Text("3")}},
      {"", {Text("2")}},
      {"", {Text("1")}},
      {"", {Text("1")}},
      {"", {Text("2")}},
      {"", {Mouse(SDL_MOUSEBUTTONDOWN, 13, 20), Mouse(SDL_MOUSEBUTTONUP, 13, 20)}},
      {"",
       {Mouse(SDL_MOUSEBUTTONDOWN, 13, 21), Mouse(SDL_MOUSEMOTION, 13, 22),
        Mouse(SDL_MOUSEBUTTONUP, 13, 22)}},
      // Off the screen and in the overscan: nothing.
      {"", {Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Mouse(SDL_MOUSEBUTTONUP, 0, 0)}},
      {"drawn", {Text("U")}},
      {"undone", {Press(SDLK_r, KMOD_LCTRL)}},
      {"redone", {Press(SDLK_RETURN)}},
      {"help", {Text(" ")}},
      {"grown", {Press(SDLK_ESCAPE)}, 3},
      {"", {Press(SDLK_ESCAPE)}},
  };
  ScriptedWindow scripted(*window, steps);
  {
    platform::Machine machine(scripted, dir.path());
    core::Program program(machine);
    EXPECT_THROW(shell::RunActivities(program), platform::ScriptEnded);
  }
  for (const char* name : {"drawn", "undone", "redone", "grown"})
    ASSERT_TRUE(scripted.snapshots.contains(name)) << name;
  auto attribute = [&](const char* shot, int row, int column) {
    return scripted.snapshots[shot].screen.page[2 * ((row - 1) * 40 + column - 1) + 1];
  };
  // Live white, empty black; 96 more under the cursor, which went where the drag ended.
  const std::vector<std::pair<const char*, std::vector<int>>> seeds = {
      {"drawn", {15, 15, 111}}, {"undone", {15, 0, 96}}, {"redone", {15, 15, 111}}};
  for (const auto& [name, attributes] : seeds)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(attribute(name, 13, 20 + i), attributes[i]) << name << " column " << 20 + i;

  // The window is the picture and a strip of 24 rows under it; the picture is
  // as ever, and the strip shows the status line in the font's glyphs.
  const Snapshot& grown = scripted.snapshots["grown"];
  ASSERT_EQ(grown.width, 720);
  ASSERT_EQ(grown.height, 564);
  EXPECT_EQ(FirstDifference(Font(), grown.screen, 1, 0, 0, grown.pixels, 720, 540), "");
  EXPECT_EQ(grown.title, "lifeforms \u2014 generation 3");
  const std::string status =
      "generation 3  cells 3  speed 10  settled at 0, period 2  Esc Esc ends";
  long long ink = 0, expected_ink = 0;
  for (std::size_t i = 720u * 540u; i < grown.pixels.size(); ++i)
    ink += (grown.pixels[i] & 0xFFFFFF) == 0xAAAAAA;
  for (unsigned char c : status)
    for (uint8_t row : Font().glyphs[c].rows) expected_ink += std::popcount(row);
  EXPECT_EQ(ink, expected_ink);
}

// A screen of every code in many attributes, blinking ones among them.
std::vector<uint8_t> BusyPage() {
  std::vector<uint8_t> page(2000);
  for (int cell = 0; cell < 1000; ++cell) {
    page[2 * cell] = static_cast<uint8_t>(cell * 7);
    page[2 * cell + 1] = static_cast<uint8_t>(cell * 13);
  }
  return page;
}

// Shows the page in the window and reads it back.
Snapshot ShowAndReadBack(platform::WindowFrontEnd& window, const std::vector<uint8_t>& page) {
  platform::Frame frame;
  frame.page0 = page.data();
  frame.display.border = 4;
  frame.display.colour_signal = true;
  window.Present(frame);
  Snapshot shot;
  shot.pixels = window.ReadBack(shot.width, shot.height);
  shot.screen.page = page;
  shot.screen.border = 4;
  shot.screen.blink_hidden = window.drawn_moment().blink_hidden;
  return shot;
}

// Handles the window's events until its output has the width.
bool WaitForWidth(platform::WindowFrontEnd& window, int width) {
  for (int i = 0; i < 100 && window.picture().width() != width; ++i) {
    SDL_Delay(10);
    window.HandleEvents();
  }
  return window.picture().width() == width;
}

TEST(WindowSession, ResizedAndFullScreenWindowsScaleByWholeMultiplesOrToFit) {
  OPEN_WINDOW_OR_SKIP(window);
  std::vector<uint8_t> page = BusyPage();
  ExpectExactPicture(ShowAndReadBack(*window, page), 1, 0, 0);
  // Twice the size fits across but not down: the picture is letter-boxed.
  SDL_SetWindowSize(window->sdl_window(), 1500, 1150);
  ASSERT_TRUE(WaitForWidth(*window, 1500));
  Snapshot resized = ShowAndReadBack(*window, page);
  ASSERT_EQ(resized.height, 1150);
  ExpectExactPicture(resized, 2, 30, 35);
  EXPECT_EQ(LitArea(resized).width, 1440);
  EXPECT_EQ(LitArea(resized).height, 1080);
  // F11 fills the screen (1600 x 1200 under the test's display, which has no
  // window manager to act on the request): the window itself covers it.
  SDL_Event f11 = Press(SDLK_F11);
  SDL_PushEvent(&f11);
  ASSERT_TRUE(WaitForWidth(*window, 1600));
  EXPECT_TRUE(window->full_screen());
  int x = -1, y = -1;
  SDL_GetWindowPosition(window->sdl_window(), &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  Snapshot full = ShowAndReadBack(*window, page);
  ASSERT_EQ(full.height, 1200);
  ExpectExactPicture(full, 2, 80, 60);
  // F12: the fit scale fills it at 4:3; F12 again goes back to whole multiples.
  SDL_Event f12 = Press(SDLK_F12);
  SDL_PushEvent(&f12);
  window->HandleEvents();
  Snapshot fit = ShowAndReadBack(*window, page);
  EXPECT_EQ(
      FirstDifference(Font(), fit.screen, {0, 0, 1600, 1200}, fit.pixels, fit.width, fit.height),
      "");
  SDL_PushEvent(&f12);
  window->HandleEvents();
  ExpectExactPicture(ShowAndReadBack(*window, page), 2, 80, 60);
  // Alt+Enter leaves full screen: the window is as it was.
  SDL_Event alt_enter = Press(SDLK_RETURN, KMOD_LALT);
  SDL_PushEvent(&alt_enter);
  ASSERT_TRUE(WaitForWidth(*window, 1500));
  EXPECT_FALSE(window->full_screen());
  ExpectExactPicture(ShowAndReadBack(*window, page), 2, 30, 35);
}

SDL_Event WindowEvent(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  return event;
}

TEST(WindowSession, MinimisedWindowDrawsNothingAndCatchesUpWhenRestored) {
  OPEN_WINDOW_OR_SKIP(window);
  std::vector<uint8_t> page = BusyPage();
  Snapshot before = ShowAndReadBack(*window, page);
  // The window system's own events of a new window come first.
  for (int i = 0; i < 5; ++i) {
    SDL_Delay(20);
    window->HandleEvents();
  }
  SDL_Event minimised = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  SDL_PushEvent(&minimised);
  window->HandleEvents();
  std::vector<uint8_t> changed = page;
  std::fill(changed.begin(), changed.begin() + 400, 0x4F);
  Snapshot hidden = ShowAndReadBack(*window, changed);
  EXPECT_EQ(hidden.pixels, before.pixels) << "a minimised window is not drawn";
  SDL_Event restored = WindowEvent(SDL_WINDOWEVENT_RESTORED);
  SDL_PushEvent(&restored);
  window->HandleEvents();
  ExpectExactPicture(ShowAndReadBack(*window, changed), 1, 0, 0);
}

// The start of a program given these arguments, with its data in the directory.
platform::ProgramStart StartWith(const std::vector<std::string>& arguments, const fs::path& data) {
  static constexpr platform::ProgramInfo kInfo{"lifeforms", "", {}};
  platform::ProgramStart start;
  start.command_line = platform::ParseCommandLine(kInfo, "lifeforms", arguments).line;
  start.data_directory = data;
  return start;
}

TEST(WindowSession, ClosingTheWindowEndsTheProgramAsCtrlCDoes) {
  ProgramDirectory dir(" 1             1             0 \r\n\x1a");
  OPEN_WINDOW_OR_SKIP(window);
  int status = platform::RunOnFrontEnd(
      StartWith({"--window"}, dir.path()),
      [&]() -> std::unique_ptr<platform::FrontEnd> {
        return std::make_unique<ScriptedWindow>(*window, std::vector<Step>{{"", {Quit()}}});
      },
      [&](platform::Machine& machine) {
        core::Program program(machine);
        shell::RunActivities(program);
      });
  EXPECT_EQ(status, 130);
  EXPECT_EQ(window->Title(), "") << "the window is closed";
}

// The wait of SignalEndsAKeyWaitAndASleepAtOnce, in a fresh process of this
// program (an interrupt, once noted, stays noted): exits 0 when the signal
// ended it, 77 without a display.
TEST(WindowSession, WaitEndedBySignal) {
  const char* kind = std::getenv("LIFEFORMS_SIGNAL_WAIT");
  if (kind == nullptr) GTEST_SKIP() << "run by SignalEndsAKeyWaitAndASleepAtOnce";
  bool key_wait = std::string(kind) == "key";
  platform::CatchInterrupts();
  std::unique_ptr<platform::WindowFrontEnd> window = OpenWindow();
  if (!window) ::_exit(77);
  std::vector<uint8_t> page = BusyPage();
  platform::Frame frame;
  frame.page0 = page.data();
  frame.display.cursor_visible = key_wait;
  window->Present(frame);
  // The signal comes once the wait has begun.
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(::getpid(), SIGTERM);
  });
  signaller.detach();
  try {
    std::deque<platform::Key> keys;
    if (key_wait)
      window->WaitKeys(keys, platform::Clock::time_point::max());
    else
      window->SleepUntil(window->Now() + std::chrono::hours(1));
  } catch (const platform::Interrupted& interrupted) {
    ::_exit(interrupted.signal_number == SIGTERM ? 0 : 2);
  }
  ::_exit(1);
}

// A signal ends a wait that would go on for an hour, or for ever: the wait is
// not a poll that happens to look at the flag.
TEST(WindowSession, SignalEndsAKeyWaitAndASleepAtOnce) {
  for (const char* kind : {"key", "sleep"}) {
    SCOPED_TRACE(kind);
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::setenv("LIFEFORMS_SIGNAL_WAIT", kind, 1);
      ::execl("/proc/self/exe", "window_session_test",
              "--gtest_filter=WindowSession.WaitEndedBySignal", static_cast<char*>(nullptr));
      ::_exit(3);
    }
    // A wait the signal cannot end is ended here, as a failure.
    int status = 0;
    for (int tenth = 0; tenth < 300 && ::waitpid(child, &status, WNOHANG) == 0; ++tenth)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the wait went on after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no display for a window";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

TEST(WindowSession, HandOverStartsTheOtherProgramWithTheWindowToo) {
  ProgramDirectory dir("");
  fs::path partner = dir.path() / "EDITOR";
  std::ofstream(partner) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/arguments\"\n";
  fs::permissions(partner, fs::perms::owner_all);
  // In a child process, which the hand-over replaces.
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::unique_ptr<platform::WindowFrontEnd> window = OpenWindow();
    if (!window) ::_exit(77);
    try {
      platform::Machine machine(*window, dir.path());
      StartWith({"--window"}, dir.path()).SetUpHandOver(machine, nullptr);
      machine.HandOver(platform::Partner{"EDITOR", "lifeforms-editor"});
    } catch (...) {
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no display for a window";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream arguments(dir.path() / "arguments");
  std::string line;
  std::getline(arguments, line);
  EXPECT_EQ(line, "--data-dir " + dir.path().string() + " --window");
}

}  // namespace
