#pragma once
#include "core/activity.h"
#include "core/design_state.h"
#include "core/lifeform.h"

namespace design {

using core::Activity;
using core::DesignState;
using core::LifeForm;
using core::Program;

Activity DesignLifeForm(Program& program);
Activity ChooseSeedSource(Program& program);
// Blacks out everything outside the seed square, then starts the growth run.
Activity StartSeedGrowth(Program& program);
// Writes the keep-current-values line into background pages 1 to 5.
void MarkKeepCurrentValues(Program& program);
Activity EditSeed(Program& program);

}  // namespace design
