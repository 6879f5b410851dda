// A life form that came by a link: shown by its name as a zoo specimen is, grown at
// once as the zoo replays it (its own delay and cycle limit), and then offered to the
// zoo as a designed one is, to be kept as it came.
#include "collections/collections.h"
#include "core/program.h"
#include "display/text_screen.h"
#include "growth/growth.h"
#include "store/collection_files.h"

namespace collections {

Activity GrowLinkedLifeForm(Program& program, const std::string& name,
                            const std::vector<uint8_t>& record) {
  auto& screen = program.screen;
  auto& session = program.session;
  program.life = store::ZooRecordValues(record);
  program.zoo.LinkedRecord = record;
  session.MenuMode = core::MenuMode::kDesign;
  session.RunCount = 1;
  program.design.SeedIsNew = 0;
  screen.SetColours(3, 0, 0);
  screen.ClearScreen();
  screen.MoveCursor(1, 1);
  screen.PrintText(" CAPTURING THE " + store::FitName(name) + " ");
  screen.PrintText(" LIFE FORM...           ");
  screen.PrintBlanks(24, true);
  growth::PauseOneSecond(program);
  display::ClearToBlack(program.screen, program.CellOrder);
  growth::PrepareRun(program, growth::RunKind::kReplay);
  return Activity::GrowthRun;
}

}  // namespace collections
