/*
 * Grows a prepared life form generation by generation while the user's keys steer it. GrowthRun
 * lets GrowUntilEnd loop and turns its result into the next activity. Each turn of the loop
 * computes and paints NextGen from CurGen, shows the status, handles a key and waits, and then
 * swaps the two buffer indices and raises CycleCount. PrepareRun has to come first, since the loop
 * relies on the buffers, counters and rule it sets.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "core/program.h"
#include "display/prompts.h"
#include "growth/growth.h"
#include "growth/growth_rules.h"
#include "growth/settling.h"
#include "machine/keys.h"
#include "machine/text_mode.h"

namespace growth {

namespace {

// Generations without a birth, counted over the whole run: a later birth does not set BarrenCount
// back to 0.
constexpr int16_t kBarrenLimit = 8;
using core::kDelayStep;
using core::kFastestDelay;
using core::kSlowestDelay;
// The character byte of row 1, column 1.
constexpr int kStopMarkerPosition = platform::CellPosition(1, 1) - 1;
constexpr uint8_t kStopMarker = '*';
constexpr uint8_t kBlank = ' ';

constexpr int kHelpRows = 8;
constexpr int kHelpIndent = 6;
// As wide as the longest help lines. It must stand above kHelpLines, which copies it as both are
// initialised in order of definition.
const std::string kHelpRule(29, static_cast<char>(196));
const std::string kHelpLines[kHelpRows] = {
    "  KEYBOARD CODES TO CONTROL",
    "YOUR LIFE FORM WHILE IT GROWS",
    kHelpRule,
    "F=faster             S=slower",
    "ESC=stop         ESC+ESC=exit",
    "ENTER=re-start after stopping",
    kHelpRule,
    " PRESS ANY KEY TO CONTINUE: ",
};

enum class KeyOutcome { kGoOn, kEndRun };

// Acts on the key in KeyText: speed, stop, or the key-help box.
KeyOutcome HandleGrowthKey(Program& program) {
  LifeForm& life = program.life;
  platform::Machine& machine = program.machine;
  int key = static_cast<uint8_t>(program.session.KeyText[0]);
  if (key > 90) key -= 32;  // lower-case letters act as capitals
  switch (key) {
    case 'F':
      if (life.GrowthDelay > kFastestDelay) life.GrowthDelay -= kDelayStep;
      break;
    case 'S':
      if (life.GrowthDelay < kSlowestDelay) life.GrowthDelay += kDelayStep;
      break;
    case platform::kEsc: {
      // Keys typed before the beep are dropped, so that only a later one decides between going on
      // and ending.
      machine.DiscardKeys();
      machine.Beep();
      program.screen.PutScreenByte(kStopMarkerPosition, kStopMarker);
      platform::Expecting expecting(
          machine, platform::ExpectKeys(
                       {platform::CharKey(platform::kEnter), platform::CharKey(platform::kEsc)}));
      // Any key but Esc resumes the run. On Esc the marker may stay, as GrowUntilEnd clears the
      // screen.
      if (machine.WaitForKey().character == platform::kEsc) return KeyOutcome::kEndRun;
      program.screen.PutScreenByte(kStopMarkerPosition, kBlank);
      break;
    }
    default:
      machine.DiscardKeys();
      ShowKeyHelp(program);
      break;
  }
  return KeyOutcome::kGoOn;
}

// The busy wait between generations, scaled by the machine-speed setting.
void WaitBetweenGenerations(Program& program) {
  long turns = GenerationWaitTurns(program.life.GrowthDelay, program.session.SpeedSetting);
  if (turns > 0) program.machine.Wait(turns);
}

void ReportStopped(Program& program) {
  auto& screen = program.screen;
  program.machine.Beep();
  screen.PrintText("Your life form stopped growing.");
  screen.PrintText("If complexity, habitat, and seed are");
  screen.PrintText("not well-matched, the life form dies.");
  display::PrintRule(program.screen);
}

// While the run lasts: the generation in the title of a front end that has
// one, and the status line beside the screen, with what the watch for a
// repeating life form has found. The watch works only for a user who asked
// for the line or for the end of a settled run.
class RunStatus {
 public:
  // The starting cells enter the watch as generation CycleCount - 1, which is 0 after PrepareRun;
  // the first Show follows with generation 1.
  explicit RunStatus(Program& program)
      : machine_(program.machine),
        watching_(machine_.comforts.status_line || machine_.comforts.stop_when_settled) {
    const RunState& run = program.run;
    if (watching_) {
      watch_ = std::make_unique<SettlingWatch>();
      watch_->Look(run.CycleCount - 1, run.CellState[run.CurGen]);
    }
  }
  // Covers each return from GrowUntilEnd, so that neither title detail nor status line outlives
  // the run.
  ~RunStatus() {
    machine_.front_end().SetTitleDetail("");
    machine_.ShowStatus("");
  }
  RunStatus(const RunStatus&) = delete;
  RunStatus& operator=(const RunStatus&) = delete;

  // After the generation has been computed into NextGen.
  void Show(const Program& program) {
    const RunState& run = program.run;
    machine_.front_end().SetTitleDetail("generation " + std::to_string(run.CycleCount));
    if (!watching_) return;
    const GenerationCells& cells = run.CellState[run.NextGen];
    watch_->Look(run.CycleCount, cells);
    machine_.ShowStatus(
        StatusLine(run.CycleCount, LiveCells(cells), program.life.GrowthDelay, watch_->settled()));
  }
  bool EndsSettled() const { return machine_.comforts.stop_when_settled && watch_->settled(); }

 private:
  platform::Machine& machine_;
  bool watching_;
  std::unique_ptr<SettlingWatch> watch_;
};

}  // namespace

Activity GrowthRun(Program& program) {
  RunKind kind = RunKindOf(program.session.MenuMode);
  // GrowUntilEnd stands first because it does the growing: placed after the test of the kind, it
  // would be skipped for replays and designed life forms. A variety stopped with Esc, Esc gives
  // false and so leads to the dialog.
  if (GrowUntilEnd(program, kind) && kind == RunKind::kVariety) return Activity::GrowRandomVariety;
  return Activity::PostGrowthDialog;
}

bool GrowUntilEnd(Program& program, RunKind kind) {
  RunState& run = program.run;
  const LifeForm& life = program.life;
  RunStatus status(program);
  platform::Expecting expecting(
      program.machine, platform::ExpectKeys({platform::CharKey('F'), platform::CharKey('S'),
                                             platform::CharKey(platform::kEsc)}));
  while (true) {
    GrowGeneration(program);
    if (program.generation_drawn) program.generation_drawn(run.CycleCount);
    status.Show(program);
    program.session.KeyText = display::ReadKeyText(program.machine);
    if (!program.session.KeyText.empty() && HandleGrowthKey(program) == KeyOutcome::kEndRun) {
      program.screen.ClearScreen();
      return false;
    }
    // BirthFlag is set when a habitat cell meets the birth sum, even one that was already alive.
    if (run.BirthFlag == 0) ++run.BarrenCount;
    // The wait follows the key, so F or S already changes the delay after this generation.
    WaitBetweenGenerations(program);
    std::swap(run.CurGen, run.NextGen);
    // The cycle counter is 16 bits; a limit it cannot pass ends the run where it stops.
    if (run.CycleCount == std::numeric_limits<int16_t>::max()) break;
    // From here CycleCount numbers the next generation: with a CycleLimit of 3, generations 1 to 3
    // are grown and the value 4 ends the run. A limit below 1 still gives one generation, as the
    // test comes after the growth.
    ++run.CycleCount;
    if (run.CycleCount > life.CycleLimit || run.BarrenCount >= kBarrenLimit) break;
    if (status.EndsSettled()) break;
  }
  PauseOneSecond(program);
  if (kind == RunKind::kVariety) return true;
  program.screen.ClearScreen();
  if (run.BarrenCount == kBarrenLimit) ReportStopped(program);
  return true;
}

void ShowKeyHelp(Program& program) {
  auto& screen = program.screen;
  platform::Machine& machine = program.machine;
  auto& save = program.run.KeyHelpSave;
  screen.MoveCursor(1, 1);
  for (int row = 1; row <= kHelpRows; ++row) {
    const int first = platform::CellPosition(row, 1) - 1;
    // Characters and attributes are both saved before they are zeroed, so save must hold kHelpRows
    // x kRowBytes bytes.
    for (int i = 0; i < platform::kRowBytes; ++i) {
      save[first - platform::kPositionBase + i] = machine.Peek(first + i);
      machine.Poke(first + i, 0);
    }
    screen.PrintBlanks(kHelpIndent, true);
    screen.PrintText(kHelpLines[row - 1]);
  }
  // The indent of 6 and the prompt's 28 characters end in column 34, the blank after the colon.
  screen.MoveCursor(8, 34);
  screen.ShowCursor(true);
  {
    platform::Expecting expecting(machine, platform::ExpectAnyKey());
    machine.WaitForKey();
  }
  screen.ShowCursor(false);
  // Back byte by byte from the attribute of row 8, column 40.
  for (int p = platform::CellPosition(kHelpRows, platform::kColumns); p >= platform::kPositionBase;
       --p) {
    machine.Poke(p, save[p - platform::kPositionBase]);
    save[p - platform::kPositionBase] = 0;
  }
}

long GenerationWaitTurns(int growth_delay, int speed_setting) {
  // A speed setting of 4 and a delay of 10 give (4 + 1) x 2 x 10 = 100 turns. The delay is tested
  // as well as the product, because two negative factors would give a positive one.
  long turns = (speed_setting + 1L) * 2L * growth_delay;
  return growth_delay > 0 && turns > 0 ? turns : 0;
}

void PauseOneSecond(Program& program) {
  program.machine.WaitForNextSecond();
}

}  // namespace growth
