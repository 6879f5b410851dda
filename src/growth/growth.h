#pragma once
#include <cstdint>

#include "core/activity.h"
#include "core/lifeform.h"

namespace growth {

using core::Activity;
using core::IsLive;
using core::LifeForm;
using core::Program;
using core::RunState;
using core::SetLive;

// The neighbour counts of a rule: a cell is born on BirthSum and keeps its state on KeepSum.
struct RulePair {
  int16_t BirthSum;
  int16_t KeepSum;
};
// The pair of the rule table for a complexity and rule variant; off the table, -1 and -1,
// a rule under which nothing is born or kept.
RulePair LookUpRule(int complexity, int variant);

// Paints the seed from SeedRows in SeedColour into the seed square and buffer 0.
void DrawSeed(Program& program);
// Prepares a growth run; continues with the run loop.
Activity StartGrowthRun(Program& program);
// The run loop: generation after generation until the run ends.
Activity GrowthRun(Program& program);
// The key-help box over rows 1 to 8; waits for a key and restores the rows.
void ShowKeyHelp(Program& program);
// Waits until the time-of-day clock has moved on by one second.
void PauseOneSecond(Program& program);
// The turns the run loop waits after each generation at a speed setting: none at a delay of 0.
long GenerationWaitTurns(int growth_delay, int speed_setting);

}  // namespace growth
