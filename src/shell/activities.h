#pragma once
#include "core/activity.h"

namespace shell {

using core::Activity;
using core::Program;

// Enters one activity and returns the one to enter next.
Activity Enter(Activity activity, Program& program);
// Runs activities from the given one until the program ends.
void RunActivities(Program& program, Activity first = Activity::StartUp);

}  // namespace shell
