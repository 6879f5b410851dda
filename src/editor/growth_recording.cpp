/*
 * Grows a life form on an off-screen machine and shows an observer the text page at the start and
 * after each drawn generation.
 */
#include "editor/growth_recording.h"

#include "core/program.h"
#include "display/text_screen.h"
#include "frontends/offscreen/offscreen_front_end.h"
#include "growth/growth.h"
#include "machine/machine.h"

namespace editor {

namespace {

// A replay that shows no key-help box first, as the random variety's runs do.
constexpr growth::RunKind kRecordedRun = growth::RunKind::kVariety;

}  // namespace

int RecordGrowth(const core::LifeForm& life, const PageObserver& observe) {
  platform::OffscreenFrontEnd front_end;
  platform::Machine machine(front_end);
  core::Program program(machine);
  PrepareReplay(program, life);

  // Every call of observe gets this same pointer, so an observer that keeps a generation must copy
  // the page before returning.
  const uint8_t* page0 = machine.memory().data();
  growth::PrepareRun(program, kRecordedRun);
  int last = 0;
  observe(last, page0);
  program.generation_drawn = [&](int generation) {
    last = generation;
    observe(generation, page0);
  };
  // If no generation is drawn, last is still 0.
  growth::GrowUntilEnd(program, kRecordedRun);
  return last;
}

void PrepareReplay(core::Program& program, const core::LifeForm& life) {
  program.screen.InitScreen();
  // CellOrder is built first because ClearToBlack takes it.
  display::BuildCellOrder(program.CellOrder);
  display::ClearToBlack(program.screen, program.CellOrder);
  program.life = life;
  program.session.SpeedSetting = 0;
}

}  // namespace editor
