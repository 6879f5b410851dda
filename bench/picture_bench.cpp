// Time and size of the animated GIF of a long growth: a 39 x 39 habitat, 400 generations,
// each cell 8 x 8 pixels, as the editor writes it; and the growth alone, recorded without
// a picture, for comparison.
#include <benchmark/benchmark.h>

#include "editor/growth_pictures.h"
#include "editor/growth_recording.h"

namespace {

constexpr int kGenerations = 400;

// Born on one orthogonal neighbour: the habitat fills and churns to the cycle limit.
core::LifeForm LongGrowth() {
  core::LifeForm life;
  life.Complexity = 1;
  life.RuleVariant = 1;
  life.HabitatSize = 39;
  life.NewCellColour = 15;
  life.AgeTable[15] = 2, life.AgeTable[2] = 6, life.AgeTable[6] = 4;
  life.SeedRows[7] = 0x0100;
  life.SeedRows[8] = 0x0380;
  life.SeedRows[9] = 0x0100;
  life.SeedRows[12] = 0x000C;
  life.CycleLimit = kGenerations;
  return life;
}

void BM_GrowthGif(benchmark::State& state) {
  const core::LifeForm life = LongGrowth();
  editor::PictureOptions options;
  options.scale = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  int frames = 0;
  for (auto _ : state) {
    frames = 0;
    std::string gif = editor::GrowthGif(life, options, [&](int) { ++frames; });
    bytes = gif.size();
    benchmark::DoNotOptimize(gif.data());
  }
  if (frames != kGenerations + 1) state.SkipWithError("the growth ended early");
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["frames"] = frames;
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / frames;
}
BENCHMARK(BM_GrowthGif)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RecordGrowthOnly(benchmark::State& state) {
  const core::LifeForm life = LongGrowth();
  for (auto _ : state) {
    int generations = editor::RecordGrowth(
        life, [](int, const uint8_t* page0) { benchmark::DoNotOptimize(page0); });
    benchmark::DoNotOptimize(generations);
  }
}
BENCHMARK(BM_RecordGrowthOnly)->Unit(benchmark::kMillisecond);

}  // namespace
