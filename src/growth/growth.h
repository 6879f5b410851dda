#pragma once
#include <array>
#include <cstdint>

#include "core/activity.h"
#include "core/lifeform.h"
#include "core/session.h"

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

// Paints the seed rows in SeedColour into the seed square and buffer 0.
void DrawSeed(Program& program, const std::array<int16_t, 16>& seed_rows);

// How a run of the program's life form goes. A replay (a captured specimen, or
// one the editor grows) and a designed life form first show the key-help box;
// a designed one grows without delay for up to 32000 cycles; a run of the
// random variety goes on to the next specimen when it ends.
enum class RunKind { kVariety, kReplay, kDesigned };
RunKind RunKindOf(core::MenuMode mode);
// Clears the generation buffers, draws the seed and derives the rule state.
void PrepareRun(Program& program, RunKind kind);
// Generation after generation until the run ends: true when it came to its
// end, false when the user stopped it with Esc, Esc (the screen is cleared).
// At its end, a run other than the random variety's clears the screen and
// reports a life form that stopped growing.
bool GrowUntilEnd(Program& program, RunKind kind);

// The activities of a run in the mode of the main menu: the preparation, and
// the run loop, which continues with the next specimen or the dialog after it.
Activity StartGrowthRun(Program& program);
Activity GrowthRun(Program& program);
// The key-help box over rows 1 to 8; waits for a key and restores the rows.
void ShowKeyHelp(Program& program);
// Waits until the time-of-day clock has moved on by one second.
void PauseOneSecond(Program& program);
// The turns the run loop waits after each generation at a speed setting: none at a delay of 0.
long GenerationWaitTurns(int growth_delay, int speed_setting);

}  // namespace growth
