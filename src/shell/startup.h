#pragma once
#include <cstdint>

#include "core/activity.h"
#include "core/link.h"
#include "machine/machine.h"

namespace shell {

using core::Activity;
using core::Program;

Activity StartUp(Program& program);
// The start the editor shares: the screen initialised, the random numbers
// seeded from the clock, and LINK read.
core::LinkValues BeginStartUp(Program& program);
// A cleared black screen in the session's colour mode, and the background
// pages loaded.
void ShowStartScreen(Program& program);
Activity ConfirmExit(Program& program);
Activity LaunchEditor(Program& program);
// Sets the start-up tables that depend on the speed setting.
void SetStartUpTables(Program& program);

}  // namespace shell
