// The habitat adjuster: the brown area shows the habitat that will grow, and
// the cursor keys grow or shrink it ring by ring, then two columns at a time.
#include "design/design_steps.h"
#include "machine/text_mode.h"

namespace design {

namespace {

constexpr uint8_t kBrown = 6, kBlue = 1;
constexpr int kFullSquareCells = 625;  // the 25 x 25 square, the largest that fits the rows
constexpr int kColumnPairCells = 50;
constexpr int16_t kSmallest = 15, kLargest = 39;

constexpr const char* kInstructions[] = {
    "Press up/down",
    " cursor keys",
    "to change the",
    "habitat size.",
    "",
    " Press Enter",
    "when the size",
    " is correct.",
    "",
    "Width of this",
    "habitat is",
};

// Waits for Enter or an extended key and gives its code; other keys are skipped.
int NextAdjusterKey(platform::Machine& machine) {
  while (true) {
    platform::Key key = machine.WaitForKey();
    if (key.IsExtended() || key.character == platform::kEnter) return key.LastCode();
  }
}

}  // namespace

void AdjustHabitat(display::TextScreen& screen, const display::CellOrderTable& order,
                   LifeForm& life) {
  auto& machine = screen.machine();
  int16_t& size = life.HabitatSize;

  display::FillCells(machine, order, 1, kFullSquareCells, kBrown);
  display::FillCells(machine, order, kFullSquareCells + 1, display::kCells, kBlue);
  size = 25;
  int shown = kFullSquareCells;

  screen.SetColours(display::kYellow, display::kBrown, display::kBlue);
  int row = 8;
  for (const char* line : kInstructions) {
    screen.MoveCursor(row++, 15);
    screen.PrintText(line, true);
  }

  platform::Expecting expecting(machine,
                                platform::ExpectKeys({platform::ExtendedKey(platform::scan::kUp),
                                                      platform::ExtendedKey(platform::scan::kDown),
                                                      platform::CharKey(platform::kEnter)}));
  while (true) {
    screen.MoveCursor(18, 25);
    screen.PrintNumber(size, true);
    while (true) {
      int code = NextAdjusterKey(machine);
      if (code == platform::kEnter) return;
      if (code == platform::scan::kUp && size < kLargest) {
        int count = shown + 1 < kFullSquareCells ? 4 * (size + 1) : kColumnPairCells;
        size += 2;
        for (int i = shown + 1; i <= shown + count; ++i) machine.Poke(order[i], kBrown);
        shown += count;
        break;
      }
      if (code == platform::scan::kDown && size > kSmallest) {
        int count = shown - 1 < kFullSquareCells ? 4 * (size - 1) : kColumnPairCells;
        size -= 2;
        for (int i = shown; i > shown - count; --i) machine.Poke(order[i], kBlue);
        shown -= count;
        break;
      }
    }
  }
}

}  // namespace design
