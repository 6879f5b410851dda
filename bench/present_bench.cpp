// Presenting a frame on the terminal front end: bytes sent to the terminal and
// time per present, after every cell changed and after one cell changed.
// The terminal is a temporary file: the front end writes to it as to a
// terminal, so the growth of its size is what a terminal would receive.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/terminal/curses_front_end.h"
#include "machine/front_end.h"
#include "text_pages.h"

namespace {

class FileTerminal {
 public:
  FileTerminal(int columns, int rows) {
    // Without a real terminal curses takes its size from these.
    setenv("COLUMNS", std::to_string(columns).c_str(), 1);
    setenv("LINES", std::to_string(rows).c_str(), 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
  }
  ~FileTerminal() {
    std::fclose(out_);
    std::fclose(in_);
  }
  FILE* out() { return out_; }
  FILE* in() { return in_; }
  long Written() { return lseek(fileno(out_), 0, SEEK_CUR); }
  // Keeps the file small over long runs.
  void Empty() {
    if (Written() < (64L << 20)) return;
    if (ftruncate(fileno(out_), 0) != 0) std::abort();
    lseek(fileno(out_), 0, SEEK_SET);
  }

 private:
  FILE* out_;
  FILE* in_;
};

// Every cell the same: a screen cleared, or a page of full blocks.
Page UniformPage(uint8_t code, uint8_t attribute) {
  Page page{};
  for (int i = 0; i < 1000; ++i) {
    page[2 * i] = code;
    page[2 * i + 1] = attribute;
  }
  return page;
}

// Runs the presents that `change` prepares, counting bytes written per present.
template <typename Change>
void MeasurePresents(benchmark::State& state, Change change) {
  int columns = static_cast<int>(state.range(0));
  int rows = static_cast<int>(state.range(1));
  FileTerminal terminal(columns, rows);
  platform::CursesFrontEnd front_end(terminal.out(), terminal.in(), "xterm-256color");
  Page page = TextPage(0);
  platform::Frame frame;
  frame.page0 = page.data();
  frame.display.border = 1;
  frame.display.colour_signal = true;
  front_end.Present(frame);
  long bytes = 0;
  long presents = 0;
  for (auto _ : state) {
    change(page, presents);
    terminal.Empty();
    long before = terminal.Written();
    front_end.Present(frame);
    bytes += terminal.Written() - before;
    ++presents;
  }
  front_end.Restore();
  state.counters["bytes_per_present"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(presents));
}

void BM_PresentFullScreenChange(benchmark::State& state) {
  Page pages[2] = {TextPage(1), TextPage(0)};
  MeasurePresents(state, [&](Page& page, long n) { page = pages[n % 2]; });
}

// Every cell changes, from a screen cleared in one colour to one of blocks in another.
void BM_PresentFullScreenOneColour(benchmark::State& state) {
  Page pages[2] = {UniformPage(' ', 0x13), UniformPage(219, 0x06)};
  MeasurePresents(state, [&](Page& page, long n) { page = pages[n % 2]; });
}

void BM_PresentOneCellChange(benchmark::State& state) {
  MeasurePresents(state, [](Page& page, long n) {
    // The attribute of the centre cell, as a growing life form changes it.
    page[2 * (12 * 40 + 20) + 1] = static_cast<uint8_t>(n % 2 ? 0x0E : 0x06);
  });
}

void BM_PresentNoChange(benchmark::State& state) {
  MeasurePresents(state, [](Page&, long) {});
}

// 100 x 30: two columns per cell and the frame; 42 x 30: one column per cell;
// 80 x 24: the rows fitted into one fewer.
BENCHMARK(BM_PresentFullScreenChange)->Args({100, 30})->Args({42, 30})->Args({80, 24});
BENCHMARK(BM_PresentFullScreenOneColour)->Args({100, 30})->Args({42, 30})->Args({80, 24});
BENCHMARK(BM_PresentOneCellChange)->Args({100, 30})->Args({42, 30})->Args({80, 24});
BENCHMARK(BM_PresentNoChange)->Args({100, 30})->Args({80, 24});

}  // namespace
