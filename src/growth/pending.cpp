// Placeholders for the growth engine until it lands.
#include "growth/growth.h"
#include "shell/program.h"

namespace growth {
void DrawSeed(Program&) {}
Activity StartGrowthRun(Program&) { return Activity::MainMenu; }
Activity GrowthRun(Program&) { return Activity::MainMenu; }
void ShowKeyHelp(Program&) {}
void PauseOneSecond(Program& program) { program.machine.WaitForNextSecond(); }
}  // namespace growth
