#include "growth/growth_rules.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "core/program.h"
#include "platform/text_mode.h"

namespace growth {

namespace {

using core::Neighbours;

// A whole row is computed at once: each neighbour is a shifted copy of a row
// word, the counts are added bit-sliced, and each sum is a mask of the columns
// whose count equals it.

// Neighbour counts 0..8 of a row, as four bit planes (weights 1, 2, 4, 8).
struct Counts {
  uint64_t b0, b1, b2, b3;
};

inline void FullAdd(uint64_t a, uint64_t b, uint64_t c, uint64_t& sum, uint64_t& carry) {
  uint64_t half = a ^ b;
  sum = half ^ c;
  carry = (a & b) | (half & c);
}

// Bit c of a shifted copy holds the cell of column c - 1 (<< 1) or c + 1 (>> 1).
template <Neighbours kind>
inline Counts CountNeighbours(uint64_t above, uint64_t row, uint64_t below) {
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
  uint64_t operator()(const Counts& n) const {
    return ~((n.b0 ^ planes_[0]) | (n.b1 ^ planes_[1]) | (n.b2 ^ planes_[2]) |
             (n.b3 ^ planes_[3])) &
           valid_;
  }

 private:
  uint64_t planes_[4];
  uint64_t valid_;
};

// Repainting a screen row after its generation, the cell rule's screen part:
// cells with the birth count show the new-cell colour, dead cells move one
// step along the ageing chain, and live cells kept by the keep count are left
// alone. The attribute of column c of row r is at text memory offset
// kRowBytes (r - 1) + kCellBytes c - 1.
void PaintRowByCell(Program& program, int row, uint64_t birth, uint64_t live) {
  RunState& run = program.run;
  uint8_t* memory = program.machine.memory().data();
  const int base = platform::kRowBytes * (row - 1) - 1;
  const auto colour = static_cast<uint8_t>(program.life.NewCellColour);
  for (uint64_t m = run.HabitatColumns; m; m &= m - 1) {
    const int column = std::countr_zero(m);
    const uint64_t bit = uint64_t{1} << column;
    uint8_t& attribute = memory[base + platform::kCellBytes * column];
    if (birth & bit)
      attribute = colour;
    else if (!(live & bit))
      attribute = run.AgeStep[attribute];
  }
}

#if defined(__x86_64__) || defined(__i386__)
#define LIFEFORMS_VECTOR_PAINT 1

// The same, eight cells (sixteen bytes) at a time. Character bytes are
// rewritten with the values they hold.
__attribute__((target("sse4.1"))) void PaintRowByVector(Program& program, int row, uint64_t birth,
                                                        uint64_t live) {
  RunState& run = program.run;
  uint8_t* memory = program.machine.memory().data() + platform::kRowBytes * (row - 1);
  // Lane 2j + 1 (the attribute of the chunk's cell j) selects bit j of a byte of row bits.
  const __m128i cell_bits =
      _mm_setr_epi8(0, 1, 0, 2, 0, 4, 0, 8, 0, 16, 0, 32, 0, 64, 0, static_cast<char>(128));
  const __m128i attributes = _mm_set1_epi16(static_cast<int16_t>(0xFF00));
  const __m128i high_nibble = _mm_set1_epi8(static_cast<char>(0xF0));
  const __m128i zero = _mm_setzero_si128();
  const __m128i age_step = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run.AgeStep.data()));
  const __m128i colour = _mm_set1_epi8(static_cast<char>(program.life.NewCellColour));
  auto lanes = [&](uint64_t bits) {
    const __m128i spread = _mm_and_si128(_mm_set1_epi8(static_cast<char>(bits)), cell_bits);
    return _mm_andnot_si128(_mm_cmpeq_epi8(spread, zero), attributes);
  };
  const uint64_t dead = run.HabitatColumns & ~live;
  // Chunk k holds columns 8k + 1 to 8k + 8.
  for (int k = 0; k < 5; ++k) {
    const int shift = 8 * k + 1;
    if (((run.HabitatColumns >> shift) & 0xFF) == 0) continue;
    auto* chunk = reinterpret_cast<__m128i*>(memory + 16 * k);
    const __m128i bytes = _mm_loadu_si128(chunk);
    // Attributes 16 and up are off the ageing table and turn black.
    const __m128i on_table = _mm_cmpeq_epi8(_mm_and_si128(bytes, high_nibble), zero);
    const __m128i aged = _mm_and_si128(_mm_shuffle_epi8(age_step, bytes), on_table);
    __m128i painted = _mm_blendv_epi8(bytes, aged, lanes(dead >> shift));
    painted = _mm_blendv_epi8(painted, colour, lanes(birth >> shift));
    _mm_storeu_si128(chunk, painted);
  }
}
#endif

void PaintRow(Program& program, int row, uint64_t birth, uint64_t live) {
#ifdef LIFEFORMS_VECTOR_PAINT
  if (program.run.VectorPaint) return PaintRowByVector(program, row, birth, live);
#endif
  PaintRowByCell(program, row, birth, live);
}

// The cell rule over rows first_row..last_row of the habitat: a count equal to
// BirthSum gives a live cell (tested first), one equal to KeepSum keeps the
// cell's state, any other a dead cell.
template <Neighbours kind, bool kPaint>
void GrowRows(Program& program, int first_row, int last_row) {
  RunState& run = program.run;
  const auto& current = run.CellState[run.CurGen & 1];
  auto& next = run.CellState[run.NextGen & 1];
  const SumMatch born(run.BirthSum), kept(run.KeepSum);
  const uint64_t columns = run.HabitatColumns;
  first_row = std::max<int>(first_row, run.HabitatFirstRow);
  last_row = std::min<int>(last_row, run.HabitatLastRow);
  if constexpr (kPaint) {
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, 25);
  }
  uint64_t any_birth = 0;
  for (int row = first_row; row <= last_row; ++row) {
    const int i = RunState::RowIndex(row);
    const uint64_t was_live = current[i];
    const Counts n = CountNeighbours<kind>(current[i - 1], was_live, current[i + 1]);
    const uint64_t birth = born(n) & columns;
    const uint64_t live = birth | (kept(n) & was_live);
    next[i] = live;
    any_birth |= birth;
    if constexpr (kPaint) PaintRow(program, row, birth, live);
  }
  if (any_birth) run.BirthFlag = 1;
}

template <Neighbours kind>
void GrowStep(Program& program) {
  RunState& run = program.run;
  run.BirthFlag = 0;
  GrowRows<kind, true>(program, run.VisibleFirstRow, run.VisibleLastRow);
  if (program.life.HabitatSize < 26) return;
  GrowRows<kind, false>(program, run.HabitatFirstRow, 0);
  GrowRows<kind, false>(program, 26, run.HabitatLastRow);
}

}  // namespace

bool VectorPaintAvailable() {
#ifdef LIFEFORMS_VECTOR_PAINT
  return __builtin_cpu_supports("sse4.1");
#else
  return false;
#endif
}

void GrowGeneration(Program& program) {
  switch (program.run.NeighbourKind) {
    case core::Neighbours::kOrthogonal:
      return GrowStep<core::Neighbours::kOrthogonal>(program);
    case core::Neighbours::kDiagonal:
      return GrowStep<core::Neighbours::kDiagonal>(program);
    case core::Neighbours::kAll:
      return GrowStep<core::Neighbours::kAll>(program);
  }
}

}  // namespace growth
