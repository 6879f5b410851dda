// The terminal front end's output, measured on a recorded series of frames:
// the random-variety growth of every life form of the starter zoo, captured
// from the headless front end and replayed into a sink, on tmux-256color,
// tmux-direct and xterm-256color (which has repeat and erase). Reports bytes
// per changed cell, bytes and write() calls per frame and CPU time per frame,
// beside three encoders of the bench's own: a naive one that sends every
// changed cell with a cursor address (the reference), a plain one of a few
// simple means in screen order, and the anchor (frame_encoder.h), which does
// what a good encoder of these frames does. Also the bytes a second of the
// fastest growth, its pace, and the wake-ups of idle waits.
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
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../bench/frame_encoder.h"
#include "core/program.h"
#include "display/text_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/terminal/curses_front_end.h"
#include "frontends/terminal/terminal_look.h"
#include "growth/growth_rules.h"
#include "machine/cp437.h"
#include "machine/machine.h"
#include "machine/text_mode.h"
#include "shell/activities.h"
#include "system/errors.h"

// Last, for its macros.
#include "frontends/terminal/curses_headers.h"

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
  ReferenceEncoder(int top, int left, platform::ColourDepth depth)
      : top_(top), left_(left), depth_(depth) {}

  long long Encode(const Recorded& frame) {
    std::string out;
    auto colour = [&](bool fore, int pc) {
      platform::Rgb shown = platform::ShownColour(pc, frame.colour_signal);
      return platform::ToTerminalColour(shown, depth_, fore).number;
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
  platform::ColourDepth depth_;
  int row_ = -1, column_ = -1, fore_ = -1, back_ = -1, border_ = -1;
  Page shown_{};
  bool known_ = false;
};

// A plain encoder of a few simple means, cell by cell in screen order (it
// draws every cell as if nothing blinked and no cursor stood on it). A cell
// whose look is one colour (a blank: its background; a full block: its
// foreground) goes as two blanks of that background, so that only the
// background colour code is sent when that colour changes; a cell with a
// glyph sends the codes of the colours that differ and its two columns. The
// cursor gets to a cell by the cheapest of a cursor address, a column address,
// a relative move, and sending again a gap of up to four cells that are
// already shown in the current colours.
class PlainEncoder {
 public:
  PlainEncoder(int top, int left, platform::ColourDepth depth)
      : top_(top), left_(left), depth_(depth) {}

  long long Encode(const Recorded& frame) {
    std::string out;
    auto colour = [&](bool fore, int pc) {
      platform::Rgb shown = platform::ShownColour(pc, frame.colour_signal);
      return platform::ToTerminalColour(shown, depth_, fore).number;
    };
    auto code = [](const char* name, int value) {
      return std::string(tiparm(tigetstr(name), value));
    };
    // The cheapest way from the cursor to the column `x` of the row `y`.
    auto move = [&](int y, int x) {
      if (y == row_ && x == column_) return std::string();
      std::string best = tiparm(tigetstr("cup"), y, x);
      auto take = [&](const std::string& other) {
        if (other.size() < best.size()) best = other;
      };
      if (y == row_) {
        take(code("hpa", x));
        if (x > column_) take(code("cuf", x - column_));
        if (x < column_) take(code("cub", column_ - x));
        // The gap again, where each of its cells is shown in the current colours.
        if (x > column_ && x - column_ <= 8 && y >= top_ && y < top_ + 25 && column_ >= left_ &&
            (column_ - left_) % 2 == 0 && (x - left_) % 2 == 0) {
          std::string again;
          bool usable = true;
          for (int c = (column_ - left_) / 2; c < (x - left_) / 2 && usable; ++c) {
            const Cell& cell = cells_[(y - top_) * 40 + c];
            usable = cell.solid ? cell.back == back_ : cell.fore == fore_ && cell.back == back_;
            again += cell.glyphs;
          }
          if (usable) take(again);
        }
      } else if (x == column_) {
        take(y > row_ ? code("cud", y - row_) : code("cuu", row_ - y));
      }
      return best;
    };
    auto put = [&](int y, int x, int fore, int back, const std::string& glyphs) {
      out += move(y, x);
      if (fore >= 0 && fore != fore_) out += code("setaf", fore), fore_ = fore;
      if (back != back_) out += code("setab", back), back_ = back;
      out += glyphs;
      row_ = y;
      column_ = x + (glyphs.size() > 1 ? 2 : 1);
    };
    if (frame.border != border_) {
      int b = colour(false, frame.border);
      for (int r = top_ - 1; r <= top_ + 25; ++r)
        for (int c = left_ - 1; c <= left_ + 80; ++c)
          if (r == top_ - 1 || r == top_ + 25 || c == left_ - 1 || c == left_ + 80)
            put(r, c, -1, b, " ");
      border_ = frame.border;
    }
    for (int i = 0; i < 1000; ++i) {
      uint8_t glyph = frame.page[2 * i], attribute = frame.page[2 * i + 1];
      if (known_ && shown_[2 * i] == glyph && shown_[2 * i + 1] == attribute) continue;
      platform::Attribute colours = platform::UnpackAttribute(attribute);
      Cell cell;
      cell.solid = platform::IsBlankCode(glyph) || glyph == platform::kFullBlock;
      if (cell.solid) {
        cell.back =
            colour(false, glyph == platform::kFullBlock ? colours.foreground : colours.background);
        cell.glyphs = "  ";
        put(top_ + i / 40, left_ + 2 * (i % 40), -1, cell.back, cell.glyphs);
      } else {
        platform::WideGlyphs wide = platform::WideGlyphsFor(glyph);
        cell.fore = colour(true, colours.foreground);
        cell.back = colour(false, colours.background);
        cell.glyphs = platform::Utf8(wide.left) + platform::Utf8(wide.right);
        put(top_ + i / 40, left_ + 2 * (i % 40), cell.fore, cell.back, cell.glyphs);
      }
      cells_[i] = cell;
    }
    shown_ = frame.page;
    known_ = true;
    return static_cast<long long>(out.size());
  }

 private:
  struct Cell {
    bool solid = false;
    int fore = -1, back = -1;
    std::string glyphs;
  };
  int top_, left_;
  platform::ColourDepth depth_;
  int row_ = -1, column_ = -1, fore_ = -1, back_ = -1, border_ = -1;
  Page shown_{};
  std::array<Cell, 1000> cells_{};
  bool known_ = false;
};

// The anchor on the frames: the terminal cells of each as the front end's
// look gives them (two columns a cell at `top`, `left` of a 100 x 30
// terminal, the border as a frame around them), encoded by the bench's own
// frame encoder.
class AnchorEncoder {
 public:
  AnchorEncoder(int top, int left, platform::ColourDepth depth)
      : top_(top),
        left_(left),
        depth_(depth),
        encoder_(kRows, kColumns),
        used_(kRows * kColumns, false),
        wanted_(kRows * kColumns) {
    for (int r = top - 1; r <= top + 25; ++r)
      for (int c = left - 1; c <= left + 80; ++c) used_[r * kColumns + c] = true;
  }

  long long Encode(const Recorded& frame) {
    int fore[16], back[16];
    for (int pc = 0; pc < 16; ++pc) {
      platform::Rgb shown = platform::ShownColour(pc, frame.colour_signal);
      fore[pc] = platform::ToTerminalColour(shown, depth_, true).number;
      back[pc] = platform::ToTerminalColour(shown, depth_, false).number;
    }
    for (int r = top_ - 1; r <= top_ + 25; ++r)
      for (int c = left_ - 1; c <= left_ + 80; ++c)
        wanted_[r * kColumns + c] = {" ", -1, back[frame.border & 15], true};
    for (int i = 0; i < 1000; ++i) {
      uint8_t code = frame.page[2 * i];
      platform::Attribute colours = platform::UnpackAttribute(frame.page[2 * i + 1]);
      // A blinking glyph keeps its form and its ink.
      bool exact = (frame.page[2 * i + 1] & 0x80) != 0 && !platform::IsBlankCode(code);
      platform::WideGlyphs glyphs = platform::WideGlyphsFor(code);
      for (int k = 0; k < 2; ++k) {
        char32_t glyph = k == 0 ? glyphs.left : glyphs.right;
        int f = fore[colours.foreground], b = back[colours.background];
        bench::TermCell& cell = wanted_[(top_ + i / 40) * kColumns + left_ + 2 * (i % 40) + k];
        if (glyph == U' ') {
          cell = {" ", f, b, !exact};
        } else if (glyph == platform::kFullBlockGlyph && !exact && back[colours.foreground] == f) {
          cell = {" ", -1, f, true};
        } else {
          char bytes[MB_LEN_MAX];
          std::mbstate_t state{};
          std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(glyph), &state);
          bool drawable = ::wcwidth(static_cast<wchar_t>(glyph)) == 1 && length <= 4;
          cell = {
              drawable ? std::string(bytes, length) : std::string(1, platform::PlainGlyph(glyph)),
              f, b, false};
        }
      }
    }
    return encoder_.Encode(wanted_, used_);
  }

 private:
  static constexpr int kRows = 30, kColumns = 100;
  int top_, left_;
  platform::ColourDepth depth_;
  bench::FrameEncoder encoder_;
  std::vector<bool> used_;
  std::vector<bench::TermCell> wanted_;
};

// The terminal types measured, and their colours.
struct TerminalType {
  const char* name;
  platform::ColourDepth depth;
};
constexpr TerminalType kTerminalTypes[] = {{"tmux-256color", platform::ColourDepth::kPalette256},
                                           {"tmux-direct", platform::ColourDepth::kDirect},
                                           {"xterm-256color", platform::ColourDepth::kPalette256}};

// Replays the recorded frames through the terminal front end (100 x 30,
// two columns a cell and the frame) and through the reference, plain and
// anchor encoders, on one terminal type.
void BM_ReplayStarterZoo(benchmark::State& state) {
  const TerminalType& type = kTerminalTypes[state.range(0)];
  state.SetLabel(type.name);
  const std::vector<Recorded>& frames = StarterZooFrames();
  long long changed = 0;
  for (std::size_t i = 1; i < frames.size(); ++i)
    changed += ChangedCells(frames[i - 1].page, frames[i].page);
  long long bytes = 0, writes = 0, reference = 0, plain = 0, anchor = 0, replays = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Sink sink(100, 30);
    platform::CursesFrontEnd front_end(sink.out(), sink.in(), type.name);
    ReferenceEncoder encoder(2, 10, type.depth);
    PlainEncoder plain_encoder(2, 10, type.depth);
    AnchorEncoder anchor_encoder(2, 10, type.depth);
    platform::Frame frame;
    frame.page0 = frames[0].page.data();
    frame.display.border = frames[0].border;
    frame.display.colour_signal = frames[0].colour_signal;
    front_end.Present(frame);
    encoder.Encode(frames[0]);
    plain_encoder.Encode(frames[0]);
    anchor_encoder.Encode(frames[0]);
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
    for (std::size_t i = 1; i < frames.size(); ++i) {
      reference += encoder.Encode(frames[i]);
      plain += plain_encoder.Encode(frames[i]);
      anchor += anchor_encoder.Encode(frames[i]);
    }
    ++replays;
    front_end.Restore();
    state.ResumeTiming();
  }
  double presented = static_cast<double>(frames.size() - 1) * static_cast<double>(replays);
  double cells = static_cast<double>(changed) * static_cast<double>(replays);
  auto ratio = [&](long long other) {
    return static_cast<double>(bytes) / static_cast<double>(other);
  };
  state.counters["frames"] = static_cast<double>(frames.size() - 1);
  state.counters["changed_cells_per_frame"] = static_cast<double>(changed) / (frames.size() - 1);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / presented;
  state.counters["writes_per_frame"] = static_cast<double>(writes) / presented;
  state.counters["bytes_per_changed_cell"] = static_cast<double>(bytes) / cells;
  state.counters["reference_bytes_per_changed_cell"] = static_cast<double>(reference) / cells;
  state.counters["bytes_vs_reference"] = ratio(reference);
  state.counters["plain_bytes_per_changed_cell"] = static_cast<double>(plain) / cells;
  state.counters["bytes_vs_plain"] = ratio(plain);
  state.counters["anchor_bytes_per_changed_cell"] = static_cast<double>(anchor) / cells;
  state.counters["bytes_vs_anchor"] = ratio(anchor);
  state.counters["total_MB"] = static_cast<double>(bytes) / replays / 1e6;
  state.counters["cpu_per_frame"] =
      benchmark::Counter(presented, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayStarterZoo)
    ->ArgName("terminal")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The growth of a 39 x 39 habitat at no delay, one generation a frame at the
// machine's 60 frames a second: the bytes a second the terminal receives
// (tmux-256color), beside the plain and the anchor encoders' for the same frames. Half the cells
// start live, in a habitat of every neighbour kind and rule.
void BM_FastestGrowthBytes(benchmark::State& state) {
  constexpr int kGenerations = 600;
  platform::HeadlessFrontEnd headless;
  platform::Machine machine(headless);
  core::Program program(machine);
  display::BuildCellOrder(program.CellOrder);
  display::ClearToBlack(program.screen, program.CellOrder);
  auto& life = program.life;
  life.Complexity = static_cast<int16_t>(state.range(0));
  life.RuleVariant = static_cast<int16_t>(state.range(1));
  life.HabitatSize = 39;
  life.NewCellColour = 15;
  life.AgeTable = {};
  life.AgeTable[15] = 14, life.AgeTable[14] = 12, life.AgeTable[12] = 4, life.AgeTable[4] = 0;
  growth::SetRuleState(program);
  auto& run = program.run;
  run.CurGen = 0, run.NextGen = 1;
  for (auto& buffer : run.CellState) buffer.fill(0);
  std::mt19937 random(12345);
  for (int row = run.HabitatFirstRow; row <= run.HabitatLastRow; ++row)
    for (int column = 1; column <= 40; ++column)
      if (((run.HabitatColumns >> column) & 1) && (random() & 1)) {
        core::SetLive(run, 0, row, column, true);
        if (row >= 1 && row <= 25)
          program.screen.PutScreenByte(platform::CellPosition(row, column), 15);
      }
  std::vector<Recorded> frames;
  auto shot = [&] {
    Recorded frame{};
    std::copy_n(machine.memory().begin(), frame.page.size(), frame.page.begin());
    frame.colour_signal = true;
    frames.push_back(frame);
  };
  shot();
  for (int i = 0; i < kGenerations; ++i) {
    growth::GrowGeneration(program);
    std::swap(run.CurGen, run.NextGen);
    shot();
  }
  long long bytes = 0, plain = 0, anchor = 0, changed = 0;
  for (std::size_t i = 1; i < frames.size(); ++i)
    changed += ChangedCells(frames[i - 1].page, frames[i].page);
  for (auto _ : state) {
    Sink sink(100, 30);
    platform::CursesFrontEnd front_end(sink.out(), sink.in(), "tmux-256color");
    PlainEncoder plain_encoder(2, 10, platform::ColourDepth::kPalette256);
    AnchorEncoder anchor_encoder(2, 10, platform::ColourDepth::kPalette256);
    platform::Frame frame;
    frame.display.colour_signal = true;
    frame.page0 = frames[0].page.data();
    front_end.Present(frame);
    plain_encoder.Encode(frames[0]);
    anchor_encoder.Encode(frames[0]);
    long long before = bytes_written;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      frame.page0 = frames[i].page.data();
      front_end.Present(frame);
      plain += plain_encoder.Encode(frames[i]);
      anchor += anchor_encoder.Encode(frames[i]);
    }
    bytes += bytes_written - before;
    front_end.Restore();
  }
  double presented = static_cast<double>(kGenerations) * static_cast<double>(state.iterations());
  state.counters["changed_cells_per_frame"] = static_cast<double>(changed) / kGenerations;
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / presented;
  state.counters["kB_per_second"] = static_cast<double>(bytes) / presented * 60 / 1000;
  state.counters["plain_kB_per_second"] = static_cast<double>(plain) / presented * 60 / 1000;
  state.counters["bytes_vs_plain"] = static_cast<double>(bytes) / static_cast<double>(plain);
  state.counters["anchor_kB_per_second"] = static_cast<double>(anchor) / presented * 60 / 1000;
  state.counters["bytes_vs_anchor"] = static_cast<double>(bytes) / static_cast<double>(anchor);
}
BENCHMARK(BM_FastestGrowthBytes)
    ->ArgNames({"complexity", "rule"})
    ->ArgsProduct({{1, 2, 3}, {1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
