#pragma once
#include "shell/activity.h"

struct Program;

namespace growth {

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

}  // namespace growth
