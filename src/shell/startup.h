#pragma once
#include <cstdint>

#include "core/activity.h"
#include "platform/machine.h"

namespace shell {

using core::Activity;
using core::Program;

Activity StartUp(Program& program);
Activity ConfirmExit(Program& program);
Activity LaunchEditor(Program& program);
// Sets the start-up tables that depend on the speed setting.
void SetStartUpTables(Program& program);

}  // namespace shell
