#pragma once
#include <cstdint>

#include "platform/machine.h"
#include "shell/activity.h"

struct Program;

namespace shell {

// The three values of the hand-off file LINK.
struct LinkValues {
  int16_t ReturnFlag = 0;
  int16_t ColourMode = 0;
  int16_t SpeedSetting = 0;
};
LinkValues ReadLink(platform::Machine& machine);
void WriteLink(platform::Machine& machine, const LinkValues& values);

Activity StartUp(Program& program);
Activity ConfirmExit(Program& program);
Activity LaunchEditor(Program& program);
// Sets the start-up tables that depend on the speed setting.
void SetStartUpTables(Program& program);

}  // namespace shell
