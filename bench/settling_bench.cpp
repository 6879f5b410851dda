// What the status line costs a generation: the watch for a repeating life form
// (a hash and a ring copy, the full comparison only on a matching hash) and
// the line's text, against the kernel's generation in growth_bench.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "growth/settling.h"

namespace {

// Generations that never repeat: the watch's steady cost with its ring full.
void BM_WatchNewGeneration(benchmark::State& state) {
  std::mt19937_64 random(7);
  std::vector<growth::GenerationCells> generations(4096);
  for (auto& cells : generations)
    for (auto& word : cells) word = random() & 0x3FFFFFFFFFEull;
  growth::SettlingWatch watch;
  int n = 0;
  for (auto _ : state) {
    watch.Look(n, generations[n % generations.size()]);
    if (watch.settled()) {
      state.PauseTiming();
      watch = growth::SettlingWatch();
      state.ResumeTiming();
    }
    ++n;
  }
}
BENCHMARK(BM_WatchNewGeneration);

void BM_StatusLineText(benchmark::State& state) {
  std::optional<growth::Settling> settled = growth::Settling{15, 31200};
  int n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(growth::StatusLine(31215 + (n++ & 7), 412, 3000, settled));
}
BENCHMARK(BM_StatusLineText);

}  // namespace
