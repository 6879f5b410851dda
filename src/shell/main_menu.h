/*
 * Declares the main menu, entered through the activity loop.
 */
#pragma once
#include "core/activity.h"

namespace shell {

using core::Activity;
using core::Program;
Activity MainMenu(Program& program);
}  // namespace shell
