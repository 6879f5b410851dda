#pragma once
#include "shell/activity.h"

struct Program;

namespace shell {
Activity MainMenu(Program& program);
}
