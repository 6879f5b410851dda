#include "shell/title.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/program.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "machine/cp437.h"
#include "machine/text_mode.h"

namespace shell {

namespace {

// The attributes of the nine colour passes: blue up to bright white, then bright
// white four more times, which changes nothing and only holds the picture.
constexpr std::array<uint8_t, 9> kRevealColours = {1, 9, 3, 11, 15, 15, 15, 15, 15};
// Every colour but black, white, grey and bright white.
constexpr std::array<uint8_t, 12> kTitleColours = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};
// Block r spans BlockEdge r to BlockEdge (r + 1) - 2 on its top row and the nine
// rows below. Block 4 would run from the top half into the bottom half, so it is
// never drawn.
constexpr std::array<int16_t, 11> kBlockEdge = {653,  669,  677,  693,  709, 1521,
                                                1535, 1551, 1567, 1589, 1601};
constexpr int kUnusedBlock = 4;
constexpr int kBlockRows = 10;
constexpr int kBlocksBeforePrompt = 150;
constexpr int kScatterStep = 331;
constexpr int kScatterSteps = 1010;

// Our own line, shown where the prompt will later cover it.
constexpr const char* kCreditLine = "GROW A LIFE FORM";
static_assert(std::char_traits<char>::length(kCreditLine) == 16);

}  // namespace

void AskMachineSpeed(Program& program) {
  auto& screen = program.screen;
  screen.ClearScreen();
  screen.PrintText("To adjust the speed of this program");
  screen.PrintText("for your computer, press a number");
  screen.PrintText("from 1 through 6.");
  screen.PrintText("");
  screen.PrintText("1. PCjr");
  screen.PrintText("2. Standard IBM PC or PC-XT");
  screen.PrintText("3. Fast PC-compatible");
  screen.PrintText("4. Standard IBM PC-AT");
  screen.PrintText("5. Fast PC-AT-compatible");
  screen.PrintText("6. Something even faster");
  // Keys typed ahead count: a user who knows the question may answer it early.
  platform::Expecting expecting(program.machine, platform::ExpectKeys(platform::KeysOf("123456")));
  uint8_t c = 0;
  do {
    c = program.machine.WaitForKey().character;
  } while (c < '1' || c > '6');
  program.session.SpeedSetting = static_cast<int16_t>(c - '1');
}

Activity TitleSequence(Program& program) {
  auto& machine = program.machine;
  auto& screen = program.screen;
  const auto& order = program.CellOrder;
  const long speed = program.session.SpeedSetting;

  for (uint8_t colour : kRevealColours) {
    for (int i = 1; i <= display::kCells; ++i) {
      machine.Poke(order[i], colour);
      machine.Wait(4 * speed);
    }
  }

  // The red band of rows 23 to 25.
  for (int p = platform::CellPosition(23, 1); p <= platform::CellPosition(25, platform::kColumns);
       p += platform::kCellBytes)
    machine.Poke(p, 4);
  screen.SetColours(display::kBrightWhite, display::kRed);
  screen.MoveCursor(24, 13);
  screen.PrintText(kCreditLine, true);

  program.title.PreviousBlock = 0;
  program.title.ColourIndex = 0;
  for (int n = 0; n < kBlocksBeforePrompt; ++n) FlashBlock(program);
  // Keys pressed so far do not end the title.
  while (!program.session.KeyText.empty())
    program.session.KeyText = display::ReadKeyText(program.machine);

  screen.MoveCursor(24, 10);
  screen.PrintText("PRESS ANY KEY TO BEGIN", true);
  {
    platform::Expecting expecting(machine, platform::ExpectAnyKey());
    while (program.session.KeyText.empty()) FlashBlock(program);
  }

  // 331 and 1000 have no common factor, so the first 1000 steps visit every cell once.
  int j = 0;
  for (int step = 0; step < kScatterSteps; ++step) {
    j += kScatterStep;
    if (j > display::kCells) j -= display::kCells;
    int p = order[j];
    machine.Poke(p - 1, platform::kFullBlock);
    machine.Poke(p, 0);
    machine.Wait(10 * speed);
  }
  return Activity::MainMenu;
}

void FlashBlock(Program& program) {
  auto& title = program.title;
  const long speed = program.session.SpeedSetting;
  int r = 0;
  do {
    r = static_cast<int>(10 * program.session.random.Next());
  } while (r == title.PreviousBlock || r == kUnusedBlock);

  title.ColourIndex += 5;
  if (title.ColourIndex > 11) title.ColourIndex -= 12;
  title.PreviousBlock = r;

  uint8_t colour = kTitleColours[title.ColourIndex];
  int width = kBlockEdge[r + 1] - kBlockEdge[r] - 2;
  // Bottom row first, up to the top row.
  for (int s = kBlockEdge[r] + (kBlockRows - 1) * platform::kRowBytes; s >= kBlockEdge[r];
       s -= platform::kRowBytes)
    for (int q = s; q <= s + width; q += platform::kCellBytes) program.machine.Poke(q, colour);

  program.session.KeyText = display::ReadKeyText(program.machine);
  if (title.BlockDelay > 0) title.BlockDelay -= 50 * (speed + 1);
  program.machine.Wait(title.BlockDelay);
}

}  // namespace shell
