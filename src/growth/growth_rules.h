#pragma once
// The growth engine's rule state and kernels, below the run loop of growth.h.
#include "growth/growth.h"

namespace growth {

// Derives the rule sums, neighbour kind, habitat bounds and ageing steps from the life form.
void SetRuleState(Program& program);
// Whether this processor runs a build of the kernels, and the fastest build it runs.
bool KernelBuildRuns(core::KernelBuild build);
core::KernelBuild BestKernelBuild();

// One generation by the run's neighbour kind: every habitat row, hidden ones included,
// then the repaint of the visible ones.
void GrowGeneration(Program& program);
// The same without the repaint: the kernel alone, as the benchmarks time it.
void GrowCellsOnly(Program& program);

}  // namespace growth
