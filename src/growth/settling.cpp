/*
 * Detects when a run starts repeating and words its status line. Look checks each generation
 * against the ring before storing it and keeps the first match. StatusLine takes such a result, if
 * any, as an argument.
 */
#include "growth/settling.h"

#include <bit>

namespace growth {

namespace {

uint64_t HashOf(const GenerationCells& cells) {
  uint64_t hash = 0x9E3779B97F4A7C15u;
  for (uint64_t word : cells) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 29;
  }
  return hash;
}

}  // namespace

void SettlingWatch::Look(int generation, const GenerationCells& cells) {
  if (settled_) return;
  uint64_t hash = HashOf(cells);
  // The stored generations all differ, so at most one slot can match and the search order is free.
  for (int slot = 0; slot < kept_; ++slot) {
    if (hashes_[slot] == hash && ring_[slot] == cells) {
      // Generation 41 equal to stored 39 gives period 2 since 39.
      settled_ = Settling{generation - generations_[slot], generations_[slot]};
      return;
    }
  }
  // A full ring loses its oldest here; storing only after the search keeps period 64 detectable.
  ring_[next_] = cells;
  hashes_[next_] = hash;
  generations_[next_] = generation;
  next_ = (next_ + 1) % kLongestPeriod;
  if (kept_ < kLongestPeriod) ++kept_;
}

int LiveCells(const GenerationCells& cells) {
  int count = 0;
  // Cells in hidden rows count too.
  for (uint64_t word : cells) count += std::popcount(word);
  return count;
}

std::string StatusLine(int generation, int live_cells, int growth_delay,
                       const std::optional<Settling>& settled) {
  constexpr int kDelayStep = 1000, kSteps = 10;
  // Delay 3000 gives speed 7; 2500 or 10000 is shown as a delay.
  std::string speed =
      growth_delay >= 0 && growth_delay % kDelayStep == 0 && growth_delay / kDelayStep < kSteps
          ? "speed " + std::to_string(kSteps - growth_delay / kDelayStep)
          : "delay " + std::to_string(growth_delay);
  std::string text = "generation " + std::to_string(generation) + "  cells " +
                     std::to_string(live_cells) + "  " + speed;
  // A settled run goes on to its cycle limit: the line says how to end it.
  if (settled)
    text += "  settled at " + std::to_string(settled->since) + ", period " +
            std::to_string(settled->period) + "  Esc Esc ends";
  return text;
}

}  // namespace growth
