// The terminal front end's output, measured on a recorded series of frames:
// the random-variety growth of every life form of the starter zoo, captured
// from the headless front end and replayed into a sink. Reports bytes per
// changed cell, bytes and write() calls per frame and CPU time per frame,
// beside a plain encoder that sends only the changed cells (the reference).
// Also the pace of the fastest growth and the wake-ups of idle waits.
//
// write(), poll() and the sleeps are counted by standing in for the C
// library's own, so that every call the front end or curses makes is seen.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine.h"
#include "platform/terminal/curses_front_end.h"
#include "platform/terminal_look.h"
#include "platform/text_mode.h"
#include "shell/activities.h"

// Last, for its macros.
#include "platform/terminal/curses_headers.h"

namespace {

// What the stand-ins count.
int counted_fd = -1;
long long write_calls = 0;
long long bytes_written = 0;
long long sleeps = 0;  // poll, select and sleeps that may block

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  ssize_t n = syscall(SYS_write, fd, data, size);
  if (fd == counted_fd) {
    ++write_calls;
    if (n > 0) bytes_written += n;
  }
  return n;
}

extern "C" int poll(struct pollfd* fds, nfds_t count, int timeout) {
  static auto real = Next<int (*)(struct pollfd*, nfds_t, int)>("poll");
  if (timeout != 0) ++sleeps;
  return real(fds, count, timeout);
}

extern "C" int ppoll(struct pollfd* fds, nfds_t count, const struct timespec* timeout,
                     const sigset_t* mask) {
  static auto real =
      Next<int (*)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*)>("ppoll");
  if (timeout == nullptr || timeout->tv_sec != 0 || timeout->tv_nsec != 0) ++sleeps;
  return real(fds, count, timeout, mask);
}

extern "C" int select(int count, fd_set* r, fd_set* w, fd_set* e, struct timeval* timeout) {
  static auto real = Next<int (*)(int, fd_set*, fd_set*, fd_set*, struct timeval*)>("select");
  if (timeout == nullptr || timeout->tv_sec != 0 || timeout->tv_usec != 0) ++sleeps;
  return real(count, r, w, e, timeout);
}

extern "C" int nanosleep(const struct timespec* duration, struct timespec* left) {
  ++sleeps;
  return static_cast<int>(syscall(SYS_nanosleep, duration, left));
}

namespace {

using Page = std::array<uint8_t, 2000>;

struct Recorded {
  Page page;
  uint8_t border;
  bool colour_signal;
};

// Keeps every frame that differs from the one before.
class Recorder : public platform::HeadlessFrontEnd {
 public:
  void Present(const platform::Frame& frame) override {
    HeadlessFrontEnd::Present(frame);
    Recorded shot{};
    std::copy_n(frame.page0, shot.page.size(), shot.page.begin());
    shot.border = frame.display.border;
    shot.colour_signal = frame.display.colour_signal;
    if (!frames.empty() && frames.back().page == shot.page && frames.back().border == shot.border)
      return;
    frames.push_back(shot);
  }
  std::vector<Recorded> frames;
};

// The random variety of the starter zoo, from a return start in colour.
const std::vector<Recorded>& StarterZooFrames() {
  static std::vector<Recorded> frames = [] {
    auto dir =
        std::filesystem::temp_directory_path() / ("lifeforms-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(LIFEFORMS_SOURCE_DIR) / "data"))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    {
      FILE* link = std::fopen((dir / "LINK").c_str(), "wb");
      std::fputs(" 1             1             0 \r\n\x1a", link);
      std::fclose(link);
    }
    Recorder recorder;
    recorder.Type("1");
    {
      platform::Machine machine(recorder, dir);
      core::Program program(machine);
      try {
        shell::RunActivities(program, core::Activity::StartUp);
      } catch (const platform::ScriptEnded&) {
      }
    }
    std::filesystem::remove_all(dir);
    return recorder.frames;
  }();
  return frames;
}

int ChangedCells(const Page& before, const Page& after) {
  int changed = 0;
  for (int i = 0; i < 1000; ++i)
    changed += before[2 * i] != after[2 * i] || before[2 * i + 1] != after[2 * i + 1];
  return changed;
}

// A terminal that takes whatever it is sent: curses writes to it as to a
// terminal of the size COLUMNS and LINES give.
class Sink {
 public:
  explicit Sink(int columns, int rows) {
    setenv("COLUMNS", std::to_string(columns).c_str(), 1);
    setenv("LINES", std::to_string(rows).c_str(), 1);
    out_ = std::fopen("/dev/null", "w");
    in_ = std::fopen("/dev/null", "r");
    counted_fd = fileno(out_);
  }
  ~Sink() {
    counted_fd = -1;
    std::fclose(out_);
    std::fclose(in_);
  }
  FILE* out() { return out_; }
  FILE* in() { return in_; }

 private:
  FILE* out_;
  FILE* in_;
};

// The plain reference: for each changed cell a cursor address unless the
// cursor is already there (or on its row: a column address), the colour codes
// that differ, and the cell's two columns; the frame when the border changes.
class ReferenceEncoder {
 public:
  ReferenceEncoder(int top, int left) : top_(top), left_(left) {}

  long long Encode(const Recorded& frame) {
    std::string out;
    auto colour = [&](bool fore, int pc) {
      platform::Rgb shown = platform::ShownColour(pc, frame.colour_signal);
      return platform::ToTerminalColour(shown, platform::ColourDepth::kPalette256, fore).number;
    };
    auto put = [&](int row, int column, int fore, int back, const std::string& glyphs) {
      if (row != row_ || column != column_) {
        out += row == row_ ? tiparm(tigetstr("hpa"), column) : tiparm(tigetstr("cup"), row, column);
      }
      if (fore != fore_) out += tiparm(tigetstr("setaf"), fore), fore_ = fore;
      if (back != back_) out += tiparm(tigetstr("setab"), back), back_ = back;
      out += glyphs;
      row_ = row;
      column_ = column + static_cast<int>(glyphs.size() > 0 ? 2 : 0);
    };
    if (frame.border != border_) {
      int b = colour(false, frame.border);
      for (int r = top_ - 1; r <= top_ + 25; ++r)
        for (int c = left_ - 1; c <= left_ + 80; ++c)
          if (r == top_ - 1 || r == top_ + 25 || c == left_ - 1 || c == left_ + 80) {
            put(r, c, b, b, " ");
            column_ = c + 1;
          }
      border_ = frame.border;
    }
    for (int i = 0; i < 1000; ++i) {
      uint8_t code = frame.page[2 * i], attribute = frame.page[2 * i + 1];
      if (known_ && shown_[2 * i] == code && shown_[2 * i + 1] == attribute) continue;
      platform::Attribute colours = platform::UnpackAttribute(attribute);
      platform::WideGlyphs wide = platform::WideGlyphsFor(code);
      put(top_ + i / 40, left_ + 2 * (i % 40), colour(true, colours.foreground),
          colour(false, colours.background),
          platform::Utf8(wide.left) + platform::Utf8(wide.right));
    }
    shown_ = frame.page;
    known_ = true;
    return static_cast<long long>(out.size());
  }

 private:
  int top_, left_;
  int row_ = -1, column_ = -1, fore_ = -1, back_ = -1, border_ = -1;
  Page shown_{};
  bool known_ = false;
};

// Replays the recorded frames through the terminal front end (100 x 30,
// two columns a cell and the frame) and through the reference encoder.
void BM_ReplayStarterZoo(benchmark::State& state) {
  const std::vector<Recorded>& frames = StarterZooFrames();
  long long changed = 0;
  for (std::size_t i = 1; i < frames.size(); ++i)
    changed += ChangedCells(frames[i - 1].page, frames[i].page);
  long long bytes = 0, writes = 0, reference = 0, replays = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Sink sink(100, 30);
    platform::CursesFrontEnd front_end(sink.out(), sink.in(), "xterm-256color");
    ReferenceEncoder encoder(2, 10);
    platform::Frame frame;
    frame.page0 = frames[0].page.data();
    frame.display.border = frames[0].border;
    frame.display.colour_signal = frames[0].colour_signal;
    front_end.Present(frame);
    encoder.Encode(frames[0]);
    long long bytes_before = bytes_written, writes_before = write_calls;
    state.ResumeTiming();
    for (std::size_t i = 1; i < frames.size(); ++i) {
      frame.page0 = frames[i].page.data();
      frame.display.border = frames[i].border;
      frame.display.colour_signal = frames[i].colour_signal;
      front_end.Present(frame);
    }
    state.PauseTiming();
    bytes += bytes_written - bytes_before;
    writes += write_calls - writes_before;
    for (std::size_t i = 1; i < frames.size(); ++i) reference += encoder.Encode(frames[i]);
    ++replays;
    front_end.Restore();
    state.ResumeTiming();
  }
  double presented = static_cast<double>(frames.size() - 1) * static_cast<double>(replays);
  double cells = static_cast<double>(changed) * static_cast<double>(replays);
  state.counters["frames"] = static_cast<double>(frames.size() - 1);
  state.counters["changed_cells_per_frame"] = static_cast<double>(changed) / (frames.size() - 1);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / presented;
  state.counters["writes_per_frame"] = static_cast<double>(writes) / presented;
  state.counters["bytes_per_changed_cell"] = static_cast<double>(bytes) / cells;
  state.counters["reference_bytes_per_changed_cell"] = static_cast<double>(reference) / cells;
  state.counters["bytes_vs_reference"] =
      static_cast<double>(bytes) / static_cast<double>(reference);
  state.counters["total_MB"] = static_cast<double>(bytes) / replays / 1e6;
  state.counters["reference_total_MB"] = static_cast<double>(reference) / replays / 1e6;
  state.counters["cpu_per_frame"] =
      benchmark::Counter(presented, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayStarterZoo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fastest growth: a frame drawn and polled for keys at once, again and
// again, as a growth at no delay does. Shows the frames a second it keeps.
void BM_FastestGrowthPace(benchmark::State& state) {
  Sink sink(100, 30);
  platform::CursesFrontEnd front_end(sink.out(), sink.in(), "xterm-256color");
  platform::Machine machine(front_end);
  long long frames = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // A busy generation: every cell changes.
    for (int i = 0; i < 1000; ++i) {
      machine.Poke(640 + 2 * i, static_cast<uint8_t>('A' + (i + frames) % 26));
      machine.Poke(641 + 2 * i, static_cast<uint8_t>((i * 7 + frames) % 128));
    }
    machine.ReadKeyNoWait();
    ++frames;
  }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["frames_per_second"] = static_cast<double>(frames) / elapsed.count();
  front_end.Restore();
}
BENCHMARK(BM_FastestGrowthPace)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

// Wake-ups in a second of idle: a key wait with nothing blinking and no key
// (the input is a pipe nobody writes to), and a busy wait of one second with
// nothing new to show.
void BM_IdleWakeups(benchmark::State& state) {
  bool key_wait = state.range(0) == 0;
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) std::abort();
  setenv("COLUMNS", "100", 1);
  setenv("LINES", "30", 1);
  FILE* out = std::fopen("/dev/null", "w");
  FILE* in = fdopen(pipe_ends[0], "r");
  long long woken = 0, seconds = 0;
  {
    platform::CursesFrontEnd front_end(out, in, "xterm-256color");
    platform::Machine machine(front_end);
    machine.Present();
    for (auto _ : state) {
      long long before = sleeps;
      if (key_wait) {
        std::deque<platform::Key> keys;
        front_end.WaitKeys(keys, front_end.Now() + std::chrono::seconds(1));
      } else {
        machine.Wait(100000);  // 100,000 turns of 10 us
      }
      woken += sleeps - before;
      ++seconds;
    }
    front_end.Restore();
  }
  std::fclose(out);
  std::fclose(in);
  ::close(pipe_ends[1]);
  state.counters["wakeups_per_second"] = static_cast<double>(woken) / static_cast<double>(seconds);
}
BENCHMARK(BM_IdleWakeups)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
