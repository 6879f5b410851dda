// Placeholders for the title sequence and the speed question until they land.
#include "shell/program.h"
#include "shell/title.h"

namespace shell {
void AskMachineSpeed(Program& program) { program.session.SpeedSetting = 0; }
Activity TitleSequence(Program&) { return Activity::MainMenu; }
void FlashBlock(Program&) {}
}  // namespace shell
