#pragma once
#include "core/activity.h"

namespace shell {

using core::Activity;
using core::Program;

// Asks which machine this is and sets SpeedSetting.
void AskMachineSpeed(Program& program);
Activity TitleSequence(Program& program);
// Draws one title block and reads a key without waiting into KeyText.
void FlashBlock(Program& program);

}  // namespace shell
