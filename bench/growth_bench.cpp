// Time per generation of the growth kernels, visible and hidden rows together,
// on a busy habitat: the kernel alone and with the repaint of the screen, for
// every build of the kernels this processor runs, beside two anchors timed in
// the same run: the plain reference model of the tests, and a kernel written
// by hand for AVX2 (four rows to a register, sixteen cells to a repaint).
// The summary at the end gives each figure as a ratio to its anchors.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "../tests/unit/growth_reference.h"
#include "core/program.h"
#include "display/text_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "growth/growth_rules.h"
#include "machine/text_mode.h"

namespace {

using core::KernelBuild;

// Generations between returns to the starting pattern, so that the habitat
// stays busy however the rule develops.
constexpr int kGenerationsPerRound = 1024;
// Run before the start state is saved, so that a timed round begins from a pattern the rule has
// already shaped and not from raw random noise.
constexpr int kWarmUpGenerations = 64;

const char* BuildName(KernelBuild build) {
  switch (build) {
    case KernelBuild::kPortable:
      return "portable";
    case KernelBuild::kShuffle:
      return "shuffle";
    case KernelBuild::kWide:
      return "wide";
  }
  return "?";
}

// The members are built in the order declared, and each of the first three is handed the one
// before it, so that order must stay. The constructor leaves a warmed-up habitat and a copy of its
// run state and screen, to which Restart returns.
struct Habitat {
  platform::HeadlessFrontEnd front_end;
  platform::Machine machine{front_end};
  core::Program program{machine};
  core::RunState start_state;
  std::array<uint8_t, platform::kTextMemorySize> start_screen{};

  Habitat(int size, int complexity, int variant, KernelBuild build) {
    display::BuildCellOrder(program.CellOrder);
    display::ClearToBlack(program.screen, program.CellOrder);
    auto& life = program.life;
    life.Complexity = static_cast<int16_t>(complexity);
    life.RuleVariant = static_cast<int16_t>(variant);
    life.HabitatSize = static_cast<int16_t>(size);
    life.NewCellColour = 15;
    life.AgeTable = {};
    // A chain of fading colours: 15 goes to 2, then 6, then 4, then 0, which is black. The entries
    // not named here are 0 as well.
    life.AgeTable[15] = 2, life.AgeTable[2] = 6, life.AgeTable[6] = 4, life.AgeTable[4] = 0;
    // Comes after the settings in life are complete, and before the loop below reads the habitat's
    // rows and columns from run.
    growth::SetRuleState(program);
    auto& run = program.run;
    run.Kernel = build;
    // The pattern below is written to buffer 0, so the current generation must be 0 when the first
    // step reads it.
    run.CurGen = 0, run.NextGen = 1;
    for (auto& buffer : run.CellState) buffer.fill(0);
    // Every habitat cell live with probability one half.
    std::mt19937 random(12345);
    // Bit c of HabitatColumns stands for column c. The random number is drawn for habitat cells
    // alone, and the seed is fixed, so one size gives the same pattern in each run and for each
    // build.
    for (int row = run.HabitatFirstRow; row <= run.HabitatLastRow; ++row)
      for (int column = 1; column <= 40; ++column)
        if (((run.HabitatColumns >> column) & 1) && (random() & 1)) {
          core::SetLive(run, 0, row, column, true);
          // The habitat can reach past the 25 rows of the screen; cells in the hidden rows live
          // without a screen byte.
          if (row >= 1 && row <= 25)
            program.screen.PutScreenByte(platform::CellPosition(row, column), 15);
        }
    for (int i = 0; i < kWarmUpGenerations; ++i) Step();
    start_state = run;
    start_screen = machine.memory();
  }

  // The swap comes after the growth, so between steps CurGen names the newest generation and
  // NextGen the buffer the next step may overwrite.
  void Step() {
    growth::GrowGeneration(program);
    std::swap(program.run.CurGen, program.run.NextGen);
  }
  void StepCellsOnly() {
    growth::GrowCellsOnly(program);
    std::swap(program.run.CurGen, program.run.NextGen);
  }

  // The whole of run goes back, Kernel and the two generation numbers included, so a change made
  // to run after the constructor is lost here. The settings in life are not restored.
  void Restart() {
    program.run = start_state;
    machine.memory() = start_screen;
  }

  // Average live habitat cells, and visible cells not black, per generation over one round.
  std::pair<double, double> Busyness() {
    double live = 0, coloured = 0;
    for (int i = 0; i < kGenerationsPerRound; ++i) {
      Step();
      // Step has already swapped, so CurGen is the generation just grown. Each live cell is one
      // bit of a row's word.
      for (uint64_t word : program.run.CellState[program.run.CurGen]) live += std::popcount(word);
      // A screen cell is two bytes, the character and then its colour, so the colours are at the
      // odd offsets: cell 0 at byte 1, cell 999 at byte 1999.
      for (int cell = 0; cell < 1000; ++cell) coloured += machine.memory()[2 * cell + 1] != 0;
    }
    // Puts the habitat back, so that a timing that follows starts from the same state as one
    // without this count.
    Restart();
    return {live / kGenerationsPerRound, coloured / kGenerationsPerRound};
  }
};

// Runs `step` once per iteration, back to the start every round.
template <class Step>
void TimeGenerations(benchmark::State& state, Habitat& habitat, Step step) {
  int count = 0;
  for (auto _ : state) {
    step();
    // The flag and the memory clobber make the compiler treat the step's results as used; without
    // them it could drop or move work out of the timed loop.
    benchmark::DoNotOptimize(habitat.program.run.BirthFlag);
    benchmark::ClobberMemory();
    if (++count == kGenerationsPerRound) {
      // Copying the start state back is kept out of the time. Stopping the clock has a cost of its
      // own, which is spread over the 1024 generations of a round.
      state.PauseTiming();
      habitat.Restart();
      count = 0;
      state.ResumeTiming();
    }
  }
}

void BM_Generation(benchmark::State& state) {
  Habitat habitat(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)), growth::BestKernelBuild());
  // Counted before the timed loop begins, so its 1024 generations are not in the measured time.
  auto [live, coloured] = habitat.Busyness();
  TimeGenerations(state, habitat, [&] { habitat.Step(); });
  state.counters["live"] = live;
  state.counters["coloured"] = coloured;
}

// Habitat size, Complexity, RuleVariant; the best build.
BENCHMARK(BM_Generation)
    ->ArgNames({"habitat", "complexity", "rule"})
    ->ArgsProduct({{15, 25, 39}, {1, 2, 3}, {1, 2, 3}});

// The figures of the summary: 39 x 39, eight neighbours, the rule variant
// that keeps about a third of the habitat live (variant 2 dies down to about
// 80 cells of 1,521).
constexpr int kSize = 39, kComplexity = 3, kVariant = 3;
// The heading PrintSummary prints spells this number out in its text, so the two must change
// together.
constexpr int kRepetitions = 7;

void BM_KernelAlone(benchmark::State& state) {
  auto build = static_cast<KernelBuild>(state.range(0));
  // Tested before the habitat is made, because its warm-up already runs the chosen build. A
  // skipped run carries an error, SummaryReporter leaves it out, and the summary then finds a time
  // of 0 and says so.
  if (!growth::KernelBuildRuns(build)) return state.SkipWithError("not on this processor");
  Habitat habitat(kSize, kComplexity, kVariant, build);
  TimeGenerations(state, habitat, [&] { habitat.StepCellsOnly(); });
  state.SetLabel(BuildName(build));
}
BENCHMARK(BM_KernelAlone)->ArgName("build")->DenseRange(0, 2)->Repetitions(kRepetitions);

void BM_WithRepaint(benchmark::State& state) {
  auto build = static_cast<KernelBuild>(state.range(0));
  if (!growth::KernelBuildRuns(build)) return state.SkipWithError("not on this processor");
  Habitat habitat(kSize, kComplexity, kVariant, build);
  TimeGenerations(state, habitat, [&] { habitat.Step(); });
  state.SetLabel(BuildName(build));
}
BENCHMARK(BM_WithRepaint)->ArgName("build")->DenseRange(0, 2)->Repetitions(kRepetitions);

// The reference model of the tests, on the same habitat and screen.
void BM_ReferenceModel(benchmark::State& state) {
  Habitat habitat(kSize, kComplexity, kVariant, KernelBuild::kPortable);
  growth_reference::Grid grid(kSize, kComplexity, kVariant);
  const auto& run = habitat.program.run;
  for (int row = run.HabitatFirstRow; row <= run.HabitatLastRow; ++row)
    for (int column = 1; column <= 40; ++column)
      if (core::IsLive(run, run.CurGen, row, column)) grid.SetLive(row, column, 1);
  uint8_t* screen = habitat.machine.memory().data();
  const auto& life = habitat.program.life;
  for (auto _ : state) {
    bool birth = grid.Step(screen, static_cast<uint8_t>(life.NewCellColour), life.AgeTable);
    benchmark::DoNotOptimize(birth);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReferenceModel)->Repetitions(kRepetitions);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The hand kernel: eight neighbours, four rows to an AVX2 register, the rows
// of the last register overlapping those before it; then the repaint, sixteen
// cells (32 bytes) at a time with the byte shuffle as the ageing table.
#define HAND_AVX2 __attribute__((target("avx2"), always_inline)) inline
namespace hand {

// Spreads one bit of a neighbour count over the whole register, to be compared with 256 cells at
// once. For a count of 3, planes 0 and 1 are all ones and planes 2 and 3 all zeros.
HAND_AVX2 __m256i Plane(int sum, int bit) {
  return _mm256_set1_epi64x((sum >> bit) & 1 ? -1 : 0);
}
HAND_AVX2 __m256i Load(const uint64_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
// A full adder on each bit position by itself: a + b + c = sum + 2 * carry. Three ones give half
// 0, sum 1 and carry 1, which is 3.
HAND_AVX2 void Add(__m256i a, __m256i b, __m256i c, __m256i& sum, __m256i& carry) {
  __m256i half = _mm256_xor_si256(a, b);
  sum = _mm256_xor_si256(half, c);
  carry = _mm256_or_si256(_mm256_and_si256(a, b), _mm256_and_si256(half, c));
}
// A bit of differ is set where at least one of the four count planes disagrees with the wanted
// sum, so its complement marks the cells whose count is exactly that sum.
HAND_AVX2 __m256i Match(const __m256i* sum, __m256i b0, __m256i b1, __m256i b2, __m256i b3) {
  __m256i differ =
      _mm256_or_si256(_mm256_or_si256(_mm256_xor_si256(b0, sum[0]), _mm256_xor_si256(b1, sum[1])),
                      _mm256_or_si256(_mm256_xor_si256(b2, sum[2]), _mm256_xor_si256(b3, sum[3])));
  return _mm256_andnot_si256(differ, _mm256_set1_epi64x(-1));
}
// Lane 2j + 1 of 16 cells: all ones where bit j of the 16 row bits is clear;
// every character lane all ones.
HAND_AVX2 __m256i LanesClear(uint64_t bits) {
  // The byte shuffle works within each 128-bit half. Both halves hold the 16 bits, so the first
  // half can take the low byte for cells 0 to 7 and the second the high byte for cells 8 to 15.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                                          1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  // The even lanes test no bit, so they always compare equal to zero. With bits = 2, lane 3 holds
  // 2 and comes out zero, while the other 31 lanes come out all ones. The -128 is the byte 0x80,
  // bit 7.
  const __m256i bit = _mm256_setr_epi8(0, 1, 0, 2, 0, 4, 0, 8, 0, 16, 0, 32, 0, 64, 0, -128, 0, 1,
                                       0, 2, 0, 4, 0, 8, 0, 16, 0, 32, 0, 64, 0, -128);
  __m256i b = _mm256_shuffle_epi8(_mm256_set1_epi16(static_cast<short>(bits & 0xFFFF)), spread);
  return _mm256_cmpeq_epi8(_mm256_and_si256(b, bit), _mm256_setzero_si256());
}
// The shuffle gives 0 for an index with its top bit set and otherwise uses the low four bits.
// Adding 0x70 turns 15 into 0x7F, which reads entry 15, and 16 into 0x80, which gives 0; the
// saturating add keeps larger values from wrapping round.
HAND_AVX2 __m256i Paint(__m256i bytes, uint64_t birth, uint64_t dead, __m256i table,
                        __m256i colour) {
  // Attributes of 16 and up come out of the shuffle as 0.
  __m256i aged = _mm256_shuffle_epi8(table, _mm256_adds_epu8(bytes, _mm256_set1_epi8(0x70)));
  // The blend takes its second operand where the mask is set. Character lanes are set in both
  // masks, so characters pass through unchanged; dead cells take the aged colour and births the
  // new one.
  __m256i painted = _mm256_blendv_epi8(aged, bytes, LanesClear(dead));
  return _mm256_blendv_epi8(colour, painted, LanesClear(birth));
}

__attribute__((target("avx2"))) void Repaint(core::Program& program, const uint64_t* births,
                                             const uint64_t* next) {
  auto& run = program.run;
  uint8_t* memory = program.machine.memory().data();
  // The 16 entries are copied to both halves of the register, since the shuffle looks up each half
  // separately.
  const __m256i table = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(run.AgeStep.data())));
  const __m256i colour = _mm256_set1_epi8(static_cast<char>(program.life.NewCellColour));
  for (int row = std::max<int>(1, run.HabitatFirstRow);
       row <= std::min<int>(25, run.HabitatLastRow); ++row) {
    const int i = core::RunState::RowIndex(row);
    // The column mask keeps screen cells outside the habitat from ageing. A born cell is live in
    // next, so no cell is both born and dead.
    const uint64_t birth = births[i], dead = run.HabitatColumns & ~next[i];
    uint8_t* bytes = memory + platform::kRowBytes * (row - 1);
    for (int k = 0; k < 2; ++k) {
      auto* chunk = reinterpret_cast<__m256i*>(bytes + 32 * k);
      // Column 1 is bit 1 of a row word, hence the extra 1 in the shift: k = 0 paints columns 1 to
      // 16 and k = 1 columns 17 to 32.
      _mm256_storeu_si256(chunk, Paint(_mm256_loadu_si256(chunk), birth >> (16 * k + 1),
                                       dead >> (16 * k + 1), table, colour));
    }
    // Columns 33 to 40, the last 16 bytes.
    auto* tail = reinterpret_cast<__m128i*>(bytes + 64);
    // The upper half of the widened register is undefined, but just the lower 16 bytes are stored,
    // so nothing is written past the row's 80 bytes.
    __m256i last = Paint(_mm256_castsi128_si256(_mm_loadu_si128(tail)), birth >> 33, dead >> 33,
                         table, colour);
    _mm_storeu_si128(tail, _mm256_castsi256_si128(last));
  }
}

// Grows one generation from CurGen into NextGen and tells whether there was a birth. It does not
// swap the two; the caller must. Rows of births outside the habitat stay uninitialised, and
// Repaint does not read them.
__attribute__((target("avx2"))) bool Step(core::Program& program, bool paint) {
  auto& run = program.run;
  const uint64_t* current = run.CellState[run.CurGen & 1].data();
  uint64_t* next = run.CellState[run.NextGen & 1].data();
  alignas(32) uint64_t births[core::RunState::kRowWords];
  const int first = core::RunState::RowIndex(run.HabitatFirstRow);
  const int last = core::RunState::RowIndex(run.HabitatLastRow);
  const __m256i born[4] = {Plane(run.BirthSum, 0), Plane(run.BirthSum, 1), Plane(run.BirthSum, 2),
                           Plane(run.BirthSum, 3)};
  const __m256i kept[4] = {Plane(run.KeepSum, 0), Plane(run.KeepSum, 1), Plane(run.KeepSum, 2),
                           Plane(run.KeepSum, 3)};
  const __m256i columns = _mm256_set1_epi64x(static_cast<long long>(run.HabitatColumns));
  __m256i any = _mm256_setzero_si256();
  for (int i = first;; i += 4) {
    // Needs a habitat of at least four rows, and a readable word before the first row and after
    // the last. With 39 rows the groups start at 0, 4 and so on to 32, then at 35. Row 35 is done
    // twice with the same result, because current is never written.
    if (i > last - 3) i = last - 3;
    __m256i above = Load(current + i - 1), row = Load(current + i), below = Load(current + i + 1);
    __m256i s1, c1, s2, c2, b0, c4, t0, t1;
    // The shifts bring the side neighbours into a cell's own bit position, so s1 and c1 count the
    // three cells above it; the next line does the same below.
    Add(_mm256_slli_epi64(above, 1), above, _mm256_srli_epi64(above, 1), s1, c1);
    Add(_mm256_slli_epi64(below, 1), below, _mm256_srli_epi64(below, 1), s2, c2);
    __m256i left = _mm256_slli_epi64(row, 1), right = _mm256_srli_epi64(row, 1);
    // Adds the ones of the two rows and the two side cells; the twos follow in the next line, and
    // the carries then ripple up. With all eight neighbours live, b0 = 0, c4 = 1, t0 = t1 = 1, so
    // b1 = 0, t2 = 1, b2 = 0 and b3 = 1: eight.
    Add(s1, s2, _mm256_xor_si256(left, right), b0, c4);
    Add(c1, c2, _mm256_and_si256(left, right), t0, t1);
    __m256i b1 = _mm256_xor_si256(t0, c4), t2 = _mm256_and_si256(t0, c4);
    __m256i b2 = _mm256_xor_si256(t1, t2), b3 = _mm256_and_si256(t1, t2);
    // A cell already live that has the birth sum counts as born too, and so is painted in the new
    // colour again.
    __m256i birth = _mm256_and_si256(Match(born, b0, b1, b2, b3), columns);
    // The kept cells need no column mask, since row holds no live cells outside the habitat.
    __m256i live = _mm256_or_si256(birth, _mm256_and_si256(Match(kept, b0, b1, b2, b3), row));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(next + i), live);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(births + i), birth);
    any = _mm256_or_si256(any, birth);
    if (i == last - 3) break;
  }
  if (paint) Repaint(program, births, next);
  return !_mm256_testz_si256(any, any);
}

}  // namespace hand

void HandKernelStep(benchmark::State& state, bool paint) {
  // AVX2 instructions would fault on a processor without them, so this must come before the first
  // call of hand::Step.
  if (!__builtin_cpu_supports("avx2")) return state.SkipWithError("no AVX2 here");
  Habitat habitat(kSize, kComplexity, kVariant, KernelBuild::kPortable);
  auto& run = habitat.program.run;
  TimeGenerations(state, habitat, [&] {
    run.BirthFlag = hand::Step(habitat.program, paint) ? 1 : 0;
    std::swap(run.CurGen, run.NextGen);
  });
}
void BM_HandKernelAlone(benchmark::State& state) {
  HandKernelStep(state, false);
}
void BM_HandKernelWithRepaint(benchmark::State& state) {
  HandKernelStep(state, true);
}
BENCHMARK(BM_HandKernelAlone)->Repetitions(kRepetitions);
BENCHMARK(BM_HandKernelWithRepaint)->Repetitions(kRepetitions);

// The hand kernel is a true anchor only while it agrees with the program's.
bool HandKernelAgrees() {
  // Without AVX2 the hand benchmarks are skipped, so there is nothing to compare.
  if (!__builtin_cpu_supports("avx2")) return true;
  Habitat product(kSize, kComplexity, kVariant, KernelBuild::kPortable);
  // This variable does not hide the namespace of the same name: before a :: only namespaces, types
  // and templates are looked up.
  Habitat hand(kSize, kComplexity, kVariant, KernelBuild::kPortable);
  for (int i = 0; i < 200; ++i) {
    product.Step();
    hand.program.run.BirthFlag = hand::Step(hand.program, true) ? 1 : 0;
    std::swap(hand.program.run.CurGen, hand.program.run.NextGen);
    // Both sides have swapped by now, so the two generation buffers are compared like with like.
    // The 4000 bytes are the 1000 screen cells, characters and colours.
    if (product.program.run.CellState != hand.program.run.CellState ||
        product.program.run.BirthFlag != hand.program.run.BirthFlag ||
        std::memcmp(product.machine.memory().data(), hand.machine.memory().data(), 4000) != 0)
      return false;
  }
  return true;
}
#else
bool HandKernelAgrees() {
  return true;
}
#endif

// Keeps each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The least of the repetitions: the machine is shared, and other work only adds time.
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates such as the mean; those are left out,
      // and so are skipped runs.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.function_name;
      // Gives keys such as BM_KernelAlone/build:0, which PrintSummary builds again by hand; a
      // changed benchmark or argument name must be changed there too.
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      double time = run.GetAdjustedRealTime();
      // The count is tested first because times_[name] would otherwise insert a 0, which no time
      // could be less than.
      if (times_.count(name) == 0 || time < times_[name]) times_[name] = time;
    }
  }
  // Gives 0 for a benchmark that left no time, which the summary takes as not run.
  double Time(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

void PrintSummary(const SummaryReporter& reporter) {
  const double reference = reporter.Time("BM_ReferenceModel");
  const double hand = reporter.Time("BM_HandKernelAlone");
  const double hand_paint = reporter.Time("BM_HandKernelWithRepaint");
  // The same size, rule and seed as the timed habitats, so these averages describe the pattern
  // they were timed on.
  Habitat busy(kSize, kComplexity, kVariant, KernelBuild::kPortable);
  auto [live, coloured] = busy.Busyness();
  std::printf(
      "\ngrowth step, 39 x 39, eight neighbours, rule variant %d: %.0f of %d cells live, %.0f of "
      "1000 screen cells coloured on average (ns a generation, least of 7 runs; ratios from "
      "this run)\n",
      kVariant, live, kSize * kSize, coloured);
  std::printf(
      "  reference model of the tests: %.0f ns; hand kernel (AVX2): %.1f ns alone, %.1f ns "
      "with the repaint\n",
      reference, hand, hand_paint);
  auto line = [&](const char* what, const std::string& name, double anchor, double goal) {
    double time = reporter.Time(name);
    // The comma with void() lets the lambda return nothing on this path too. Returning here also
    // keeps the zero time out of the division below.
    if (time == 0) return std::printf("  %-34s not on this processor\n", what), void();
    std::printf(
        "  %-34s %6.1f ns  %5.2f x the hand kernel  1/%.0f of the reference  goal %.0f ns\n", what,
        time, anchor > 0 ? time / anchor : 0, reference / time, goal);
  };
  // The numbers 0 to 2 serve both as KernelBuild values and as the build arguments registered with
  // DenseRange.
  for (int build = 0; build < 3; ++build) {
    std::string name = BuildName(static_cast<KernelBuild>(build));
    line(("kernel alone, " + name + " build").c_str(),
         "BM_KernelAlone/build:" + std::to_string(build), hand, 40);
  }
  for (int build = 0; build < 3; ++build) {
    std::string name = BuildName(static_cast<KernelBuild>(build));
    line(("with the repaint, " + name + " build").c_str(),
         "BM_WithRepaint/build:" + std::to_string(build), hand_paint, 150);
  }
  const double best = reporter.Time("BM_WithRepaint/build:" +
                                    std::to_string(static_cast<int>(growth::BestKernelBuild())));
  const double shuffle = reporter.Time("BM_WithRepaint/build:1");
  const double portable = reporter.Time("BM_WithRepaint/build:0");
  if (best > 0) {
    std::printf(
        "  the byte-shuffle build (what NEON and WebAssembly SIMD run) is %.2f x the best "
        "build (goal at most 1.5 x)\n",
        shuffle / best);
    std::printf("  the build for any x86-64 processor (SSE2 alone) is %.2f x the best build\n",
                portable / best);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken the library's own options out of argv, so whatever remains is a mistake
  // on the command line.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Checked before the timing, since ratios to a kernel that computes something else would mean
  // nothing.
  if (!HandKernelAgrees()) {
    std::fprintf(stderr, "growth_bench: the hand kernel does not agree with the program's\n");
    return 1;
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
