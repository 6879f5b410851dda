// Placeholders for the design pages and the seed editor until they land.
#include "design/design.h"
#include "shell/program.h"

namespace design {
Activity DesignLifeForm(Program&) { return Activity::MainMenu; }
Activity ChooseSeedSource(Program&) { return Activity::MainMenu; }
Activity StartSeedGrowth(Program&) { return Activity::MainMenu; }
void MarkKeepCurrentValues(Program&) {}
Activity EditSeed(Program&) { return Activity::MainMenu; }
}  // namespace design
