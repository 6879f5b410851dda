// Time per generation of the growth kernels, visible and hidden rows together,
// with the screen repainted, on a busy habitat.
#include <benchmark/benchmark.h>

#include <bit>
#include <random>
#include <utility>

#include "core/program.h"
#include "display/text_screen.h"
#include "growth/growth_rules.h"
#include "platform/headless/headless_front_end.h"
#include "platform/text_mode.h"

namespace {

// Generations between returns to the starting pattern, so that the habitat
// stays busy however the rule develops.
constexpr int kGenerationsPerRound = 1024;
constexpr int kWarmUpGenerations = 64;

struct Habitat {
  platform::HeadlessFrontEnd front_end;
  platform::Machine machine{front_end};
  core::Program program{machine};
  core::RunState start_state;
  std::array<uint8_t, platform::kTextMemorySize> start_screen{};

  Habitat(int size, int complexity, int variant) {
    display::BuildCellOrder(program.CellOrder);
    display::ClearToBlack(program.screen, program.CellOrder);
    auto& life = program.life;
    life.Complexity = static_cast<int16_t>(complexity);
    life.RuleVariant = static_cast<int16_t>(variant);
    life.HabitatSize = static_cast<int16_t>(size);
    life.NewCellColour = 15;
    life.AgeTable = {};
    life.AgeTable[15] = 2, life.AgeTable[2] = 6, life.AgeTable[6] = 4, life.AgeTable[4] = 0;
    growth::SetRuleState(program);
    auto& run = program.run;
    run.CurGen = 0, run.NextGen = 1;
    for (auto& buffer : run.CellState) buffer.fill(0);
    // Every habitat cell live with probability one half.
    std::mt19937 random(12345);
    for (int row = run.HabitatFirstRow; row <= run.HabitatLastRow; ++row)
      for (int column = 1; column <= 40; ++column)
        if (((run.HabitatColumns >> column) & 1) && (random() & 1)) {
          core::SetLive(run, 0, row, column, true);
          if (row >= 1 && row <= 25)
            program.screen.PutScreenByte(platform::CellPosition(row, column), 15);
        }
    for (int i = 0; i < kWarmUpGenerations; ++i) Step();
    start_state = run;
    start_screen = machine.memory();
  }

  void Step() {
    growth::GrowGeneration(program);
    std::swap(program.run.CurGen, program.run.NextGen);
  }

  void Restart() {
    program.run = start_state;
    machine.memory() = start_screen;
  }

  // Average live habitat cells, and visible cells not black, per generation over one round.
  std::pair<double, double> Busyness() {
    double live = 0, coloured = 0;
    for (int i = 0; i < kGenerationsPerRound; ++i) {
      Step();
      for (uint64_t word : program.run.CellState[program.run.CurGen]) live += std::popcount(word);
      for (int cell = 0; cell < 1000; ++cell) coloured += machine.memory()[2 * cell + 1] != 0;
    }
    Restart();
    return {live / kGenerationsPerRound, coloured / kGenerationsPerRound};
  }
};

void BM_Generation(benchmark::State& state) {
  Habitat habitat(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
  auto [live, coloured] = habitat.Busyness();
  int count = 0;
  for (auto _ : state) {
    habitat.Step();
    benchmark::DoNotOptimize(habitat.program.run.BirthFlag);
    if (++count == kGenerationsPerRound) {
      state.PauseTiming();
      habitat.Restart();
      count = 0;
      state.ResumeTiming();
    }
  }
  state.counters["live"] = live;
  state.counters["coloured"] = coloured;
}

// Habitat size, Complexity, RuleVariant.
BENCHMARK(BM_Generation)
    ->ArgNames({"habitat", "complexity", "rule"})
    ->ArgsProduct({{15, 25, 39}, {1, 2, 3}, {1, 2, 3}});

}  // namespace
