#include "growth/growth_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__aarch64__)
#include <arm_neon.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "core/program.h"
#include "machine/text_mode.h"

// The kernels are written once and built several times: for the processor the
// program is built for, and on x86-64 also for the byte shuffle and blend (SSE4.1) and the
// wide vectors (AVX2) that most of its processors have; SetRuleState picks the
// best build this processor runs. An explicit choice rather than load-time
// function versions, so that it needs no support of the platform's loader and
// the tests can run every build.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define LIFEFORMS_X86_BUILDS 1
// The C library's own account of the processor, where it gives one. Its header
// is written for C and for g++, which takes C's _Bool; clang's C++ does not.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>
#define LIFEFORMS_GLIBC_CPU_FEATURES 1
#endif
#endif

#if defined(__GNUC__) || defined(__clang__)
#define LIFEFORMS_INLINE inline __attribute__((always_inline))
#else
#define LIFEFORMS_INLINE inline
#endif

namespace growth {

namespace {

using core::KernelBuild;
using core::Neighbours;

// A whole row is computed at once: each neighbour is a shifted copy of a row
// word, the counts are added bit-sliced, and each sum is a mask of the columns
// whose count equals it. The compiler turns the loop over rows into vector
// code of the build's width, two to eight rows at a time.

// Neighbour counts 0..8 of a row, as four bit planes (weights 1, 2, 4, 8).
struct Counts {
  uint64_t b0, b1, b2, b3;
};

LIFEFORMS_INLINE void FullAdd(uint64_t a, uint64_t b, uint64_t c, uint64_t& sum, uint64_t& carry) {
  uint64_t half = a ^ b;
  sum = half ^ c;
  carry = (a & b) | (half & c);
}

// Bit c of a shifted copy holds the cell of column c - 1 (<< 1) or c + 1 (>> 1).
template <Neighbours kind>
LIFEFORMS_INLINE Counts CountNeighbours(uint64_t above, uint64_t row, uint64_t below) {
  if constexpr (kind == Neighbours::kAll) {
    uint64_t s1, c1, s2, c2, b0, c4, t0, t1;
    FullAdd(above << 1, above, above >> 1, s1, c1);
    FullAdd(below << 1, below, below >> 1, s2, c2);
    uint64_t left = row << 1, right = row >> 1;
    uint64_t s3 = left ^ right, c3 = left & right;
    FullAdd(s1, s2, s3, b0, c4);
    FullAdd(c1, c2, c3, t0, t1);  // the carries of weight 2
    uint64_t b1 = t0 ^ c4, t2 = t0 & c4;
    return {b0, b1, t1 ^ t2, t1 & t2};
  } else {
    uint64_t a, b, c, d;
    if constexpr (kind == Neighbours::kOrthogonal) {
      a = above, b = below, c = row << 1, d = row >> 1;
    } else {
      a = above << 1, b = above >> 1, c = below << 1, d = below >> 1;
    }
    uint64_t s, c1;
    FullAdd(a, b, c, s, c1);
    uint64_t c2 = s & d;
    return {s ^ d, c1 ^ c2, c1 & c2, 0};
  }
}

// The columns whose count equals a sum; a sum no count can reach matches nothing.
class SumMatch {
 public:
  explicit SumMatch(int sum) {
    valid_ = (sum >= 0 && sum <= 15) ? ~uint64_t{0} : 0;
    for (int i = 0; i < 4; ++i) planes_[i] = ((sum >> i) & 1) ? ~uint64_t{0} : 0;
  }
  LIFEFORMS_INLINE uint64_t operator()(const Counts& n) const {
    return ~((n.b0 ^ planes_[0]) | (n.b1 ^ planes_[1]) | (n.b2 ^ planes_[2]) |
             (n.b3 ^ planes_[3])) &
           valid_;
  }

 private:
  uint64_t planes_[4];
  uint64_t valid_;
};

// The cell rule over the rows first..last (indices of the generation buffers):
// a count equal to the birth sum gives a live cell (tested first), one equal
// to the keep sum keeps the cell's state, any other a dead cell. Each row's
// births are kept for the repaint. Returns whether any cell had the birth sum.
template <Neighbours kind>
LIFEFORMS_INLINE uint64_t GrowRows(const uint64_t* __restrict current, uint64_t* __restrict next,
                                   uint64_t* __restrict births, int first, int last,
                                   uint64_t columns, const SumMatch& born, const SumMatch& kept) {
  uint64_t any_birth = 0;
  for (int i = first; i <= last; ++i) {
    const uint64_t was_live = current[i];
    const Counts n = CountNeighbours<kind>(current[i - 1], was_live, current[i + 1]);
    const uint64_t birth = born(n) & columns;
    next[i] = birth | (kept(n) & was_live);
    births[i] = birth;
    any_birth |= birth;
  }
  return any_birth;
}

// The repaint works on 16 bytes of text memory at a time: eight cells, each a
// character byte and an attribute byte. Written with the compiler's vector
// types, it becomes SSE2, AVX, NEON or WebAssembly SIMD code as built.
using Bytes = uint8_t __attribute__((vector_size(16)));

LIFEFORMS_INLINE Bytes Splat(uint8_t value) {
  return Bytes{} + value;
}
LIFEFORMS_INLINE Bytes LoadBytes(const uint8_t* from) {
  Bytes bytes;
  std::memcpy(&bytes, from, sizeof bytes);
  return bytes;
}
LIFEFORMS_INLINE void StoreBytes(uint8_t* to, Bytes bytes) {
  std::memcpy(to, &bytes, sizeof bytes);
}
// The lanes of `chosen` where the mask is set (all ones), of `other` elsewhere.
LIFEFORMS_INLINE Bytes Select(Bytes mask, Bytes chosen, Bytes other) {
  using Signed = int8_t __attribute__((vector_size(16)));
  return (Signed)mask ? chosen : other;
}

// For each byte of row bits (bit j: the chunk's cell j), the lane mask that
// selects those cells' attribute bytes.
struct CellLanes {
  alignas(16) uint8_t lanes[256][16];
  constexpr CellLanes() : lanes() {
    for (int bits = 0; bits < 256; ++bits)
      for (int cell = 0; cell < 8; ++cell)
        lanes[bits][2 * cell + 1] = ((bits >> cell) & 1) ? 0xFF : 0;
  }
};
constexpr CellLanes kCellLanes;

LIFEFORMS_INLINE Bytes LanesOf(uint64_t bits) {
  return LoadBytes(kCellLanes.lanes[bits & 0xFF]);
}

// How a build finds the next colour of the ageing chain for 16 bytes at once.
enum class AgeBy {
  kCompare,  // one comparison per colour that the chain moves on
  kShuffle,  // the processor's byte shuffle as a table lookup
};

// The ageing step (RunState::AgeStep) of 16 bytes: the attributes 0..15 by
// the table, 16 and up to black.
class AgeLookup {
 public:
  explicit AgeLookup(const std::array<uint8_t, 256>& step) {
    std::memcpy(&table_, step.data(), sizeof table_);
    for (int colour = 0; colour < 16; ++colour) {
      if (step[colour] == 0) continue;
      from_[moving_] = Splat(static_cast<uint8_t>(colour));
      to_[moving_] = Splat(step[colour]);
      ++moving_;
    }
  }

  template <AgeBy by>
  LIFEFORMS_INLINE Bytes Step(Bytes attributes) const {
    if constexpr (by == AgeBy::kShuffle) {
#if defined(__aarch64__)
      // Indices of 16 and up give 0.
      return (Bytes)vqtbl1q_u8((uint8x16_t)table_, (uint8x16_t)attributes);
#elif defined(__wasm_simd128__)
      return (Bytes)wasm_i8x16_swizzle((v128_t)table_, (v128_t)attributes);
#elif defined(__GNUC__) && !defined(__clang__)
      // Takes the index modulo 16: the rest are masked off.
      return __builtin_shuffle(table_, attributes) & (Bytes)(attributes < Splat(16));
#endif
    }
    Bytes aged{};
    for (int i = 0; i < moving_; ++i) aged |= (Bytes)(attributes == from_[i]) & to_[i];
    return aged;
  }

 private:
  Bytes table_;
  int moving_ = 0;
  Bytes from_[16], to_[16];
};

// Whether the byte shuffle is one instruction in every build of this target.
constexpr AgeBy kPortableAgeBy =
#if defined(__aarch64__) || defined(__wasm_simd128__)
    AgeBy::kShuffle;
#else
    AgeBy::kCompare;
#endif

// Repainting a screen row after its generation, the cell rule's screen part:
// cells with the birth count show the new-cell colour, dead cells move one
// step along the ageing chain, and live cells kept by the keep count are left
// alone. Column c of a row is its bytes 2c - 2 (character, rewritten with the
// value it holds) and 2c - 1 (attribute); chunk k holds columns 8k + 1 to 8k + 8.
template <AgeBy by>
LIFEFORMS_INLINE void PaintRow(uint8_t* row, uint64_t birth, uint64_t dead, const AgeLookup& ages,
                               Bytes colour) {
  for (int k = 0; k < platform::kRowBytes / 16; ++k) {
    const int shift = 8 * k + 1;
    const Bytes bytes = LoadBytes(row + 16 * k);
    Bytes painted = Select(LanesOf(dead >> shift), ages.Step<by>(bytes), bytes);
    painted = Select(LanesOf(birth >> shift), colour, painted);
    StoreBytes(row + 16 * k, painted);
  }
}

// One generation: every habitat row, hidden ones included, then the repaint
// of the visible ones. Every read is from the current generation and every
// write to the next, so the order changes nothing but the order of the work.
template <Neighbours kind, AgeBy by, bool kPaint>
LIFEFORMS_INLINE void GrowStep(Program& program) {
  RunState& run = program.run;
  const auto& current = run.CellState[run.CurGen & 1];
  auto& next = run.CellState[run.NextGen & 1];
  std::array<uint64_t, RunState::kRowWords> births;
  const int first = RunState::RowIndex(run.HabitatFirstRow);
  const int last = RunState::RowIndex(run.HabitatLastRow);
  uint64_t any_birth = 0;
  if (first <= last)
    any_birth = GrowRows<kind>(current.data(), next.data(), births.data(), first, last,
                               run.HabitatColumns, SumMatch(run.BirthSum), SumMatch(run.KeepSum));
  run.BirthFlag = any_birth ? 1 : 0;
  if constexpr (kPaint) {
    const AgeLookup ages(run.AgeStep);
    const Bytes colour = Splat(static_cast<uint8_t>(program.life.NewCellColour));
    uint8_t* memory = program.machine.memory().data();
    const int first_row = std::max({1, int{run.VisibleFirstRow}, int{run.HabitatFirstRow}});
    const int last_row = std::min({25, int{run.VisibleLastRow}, int{run.HabitatLastRow}});
    for (int row = first_row; row <= last_row; ++row) {
      const int i = RunState::RowIndex(row);
      PaintRow<by>(memory + platform::kRowBytes * (row - 1), births[i],
                   run.HabitatColumns & ~next[i], ages, colour);
    }
  }
}

template <AgeBy by, bool kPaint>
LIFEFORMS_INLINE void GrowByKind(Program& program) {
  switch (program.run.NeighbourKind) {
    case Neighbours::kOrthogonal:
      return GrowStep<Neighbours::kOrthogonal, by, kPaint>(program);
    case Neighbours::kDiagonal:
      return GrowStep<Neighbours::kDiagonal, by, kPaint>(program);
    case Neighbours::kAll:
      return GrowStep<Neighbours::kAll, by, kPaint>(program);
  }
}

// The builds.
template <bool kPaint>
void GrowPortable(Program& program) {
  GrowByKind<kPortableAgeBy, kPaint>(program);
}
#ifdef LIFEFORMS_X86_BUILDS
template <bool kPaint>
__attribute__((target("sse4.1"))) void GrowShuffled(Program& program) {
  GrowByKind<AgeBy::kShuffle, kPaint>(program);
}
template <bool kPaint>
__attribute__((target("avx2"))) void GrowWide(Program& program) {
  GrowByKind<AgeBy::kShuffle, kPaint>(program);
}
#endif

template <bool kPaint>
void GrowWith(Program& program) {
#ifdef LIFEFORMS_X86_BUILDS
  switch (program.run.Kernel) {
    case KernelBuild::kWide:
      return GrowWide<kPaint>(program);
    case KernelBuild::kShuffle:
      return GrowShuffled<kPaint>(program);
    case KernelBuild::kPortable:
      break;
  }
#endif
  GrowPortable<kPaint>(program);
}

}  // namespace

bool KernelBuildRuns(KernelBuild build) {
  switch (build) {
    case KernelBuild::kPortable:
      return true;
#ifdef LIFEFORMS_X86_BUILDS
#if LIFEFORMS_GLIBC_CPU_FEATURES
    // What the C library found as it started (and the system lets run): no
    // processor queries of the program's own, each of which costs a virtual
    // machine dearly.
    case KernelBuild::kShuffle:
      return CPU_FEATURE_ACTIVE(SSE4_1);
    case KernelBuild::kWide:
      return CPU_FEATURE_ACTIVE(AVX2);
#else
    case KernelBuild::kShuffle:
      return __builtin_cpu_supports("sse4.1");
    case KernelBuild::kWide:
      return __builtin_cpu_supports("avx2");
#endif
#endif
    default:
      return false;
  }
}

KernelBuild BestKernelBuild() {
  for (KernelBuild build : {KernelBuild::kWide, KernelBuild::kShuffle})
    if (KernelBuildRuns(build)) return build;
  return KernelBuild::kPortable;
}

void GrowGeneration(Program& program) {
  GrowWith<true>(program);
}

void GrowCellsOnly(Program& program) {
  GrowWith<false>(program);
}

}  // namespace growth
