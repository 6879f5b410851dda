#include "editor/growth_recording.h"

#include <deque>

#include "core/program.h"
#include "display/text_screen.h"
#include "growth/growth.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine.h"

namespace editor {

namespace {

// A replay that shows no key-help box first, as the random variety's runs do.
constexpr growth::RunKind kRecordedRun = growth::RunKind::kVariety;

// The run loop polls the keyboard once per generation, after the generation is drawn:
// there the page is what the screen shows of that generation.
class PollWatcher : public platform::HeadlessFrontEnd {
 public:
  std::function<void()> on_poll;
  void TakeKeys(std::deque<platform::Key>& queue) override {
    if (on_poll) on_poll();
    HeadlessFrontEnd::TakeKeys(queue);
  }
};

}  // namespace

int RecordGrowth(const core::LifeForm& life, const PageObserver& observe) {
  PollWatcher front_end;
  platform::Machine machine(front_end);
  core::Program program(machine);
  PrepareReplay(program, life);

  const uint8_t* page0 = machine.memory().data();
  growth::PrepareRun(program, kRecordedRun);
  int generation = 0;
  observe(generation, page0);
  front_end.on_poll = [&] { observe(++generation, page0); };
  growth::GrowUntilEnd(program, kRecordedRun);
  return generation;
}

void PrepareReplay(core::Program& program, const core::LifeForm& life) {
  program.screen.InitScreen();
  display::BuildCellOrder(program.CellOrder);
  display::ClearToBlack(program.screen, program.CellOrder);
  program.life = life;
  program.session.SpeedSetting = 0;
}

}  // namespace editor
