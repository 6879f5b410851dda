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
void ClearAroundSeed(Program& program);
// Writes the keep-current-values line into background pages 1 to 5.
void MarkKeepCurrentValues(Program& program);

// The seed screen: a black seed square inside a cyan frame, black around it.
void ShowSeedScreen(Program& program);
// The seed editor on the program's life form, then the growth of the seed.
Activity EditSeed(Program& program);
// The seed editor: draws the life form's seed on the seed screen until Enter
// with at least one live cell.
void EditSeedRows(Program& program, LifeForm& life);

}  // namespace design
