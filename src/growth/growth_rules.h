#pragma once
#include "core/activity.h"
#include "core/lifeform.h"

namespace growth {

using core::Activity;
using core::IsLive;
using core::LifeForm;
using core::Program;
using core::RunState;
using core::SetLive;

// Derives the rule sums, neighbour steps, habitat bounds and ageing steps from the life form.
void SetRuleState(Program& program);
// Whether this processor can repaint a row eight cells at a time.
bool VectorPaintAvailable();

// One generation for Complexity 1 or 2 (four neighbours by NeighbourStepA and B):
// every visible habitat cell with its repaint, then the hidden rows.
void GrowStepFour(Program& program);
// The same for Complexity 3, all eight neighbours.
void GrowStepEight(Program& program);
// The four- and eight-neighbour rule over hidden rows first_row..last_row, never drawn.
void GrowHiddenFour(Program& program, int first_row, int last_row);
void GrowHiddenEight(Program& program, int first_row, int last_row);
// The visible kernel for the current Complexity.
void GrowGeneration(Program& program);

}  // namespace growth
