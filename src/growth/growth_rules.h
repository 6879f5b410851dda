#pragma once
// The growth engine's rule state and kernels, below the run loop of growth.h.
#include "growth/growth.h"

namespace growth {

// Derives the rule sums, neighbour kind, habitat bounds and ageing steps from the life form.
void SetRuleState(Program& program);
// Whether this processor can repaint a row eight cells at a time.
bool VectorPaintAvailable();

// One generation by the run's neighbour kind: every visible habitat cell with
// its repaint, then the hidden rows.
void GrowGeneration(Program& program);

}  // namespace growth
