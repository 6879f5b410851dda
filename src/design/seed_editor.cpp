// The seed editor: the user draws the seed in place in the seed square, one
// cell at a time, and SeedRows follows every change.
#include "core/program.h"
#include "design/design.h"
#include "growth/growth.h"
#include "platform/cp437.h"
#include "platform/text_mode.h"

namespace design {

namespace {

constexpr uint8_t kMark = 8;  // frame marks and the cursor
constexpr uint8_t kEmptyCell = 0, kLiveCell = 15;
constexpr uint8_t kOnBrown = 96;  // added to a cell's attribute while the cursor is on it
constexpr int16_t kCentre = 1641;
constexpr int16_t kStartRow = 8, kStartBit = 128;
constexpr int16_t kLeftmostBit = 16384;

constexpr const char* kTopLines[] = {"Use the cursor keys and the", "Insert and Delete keys to",
                                     "draw the seed pattern."};
constexpr const char kEscLine[] = "Press Esc to erase and start over.";
constexpr const char kEnterLine[] = "Press Enter to grow the seed.";

void DrawFrameMarks(platform::Machine& machine) {
  // The marks point at seed rows and columns 4, 8 and 12.
  for (int at : {17, 21, 25}) {
    machine.Poke(platform::CellPosition(5, at) - 1, kMark);
    machine.Poke(platform::CellPosition(21, at) - 1, kMark);
  }
  for (int at : {9, 13, 17}) {
    machine.Poke(platform::CellPosition(at, 13) - 1, kMark);
    machine.Poke(platform::CellPosition(at, 29) - 1, kMark);
  }
}

void WriteInstructions(display::TextScreen& screen) {
  screen.MoveCursor(1, 1);
  for (const char* line : kTopLines) screen.PrintText(line);
  screen.MoveCursor(23, 1);
  screen.PrintText(kEscLine);
  // Staying on row 24 keeps the screen from scrolling.
  screen.PrintText(kEnterLine, true);
}

// Repaints the seed from SeedRows and puts the cursor back in the centre.
void StartDrawing(Program& program) {
  auto& state = program.design;
  program.run.SeedColour = kLiveCell;
  growth::DrawSeed(program);
  state.CursorPosition = kCentre;
  state.CursorRow = kStartRow;
  state.CursorBit = kStartBit;
  state.SeedIsNew = 1;
}

void ShowEditorCursor(Program& program) {
  auto& machine = program.machine;
  auto& state = program.design;
  machine.Poke(state.CursorPosition - 1, kMark);
  state.CellUnderCursor = machine.Peek(state.CursorPosition);
  machine.Poke(state.CursorPosition, static_cast<uint8_t>(state.CellUnderCursor + kOnBrown));
}

void HideEditorCursor(Program& program) {
  auto& state = program.design;
  program.machine.Poke(state.CursorPosition, static_cast<uint8_t>(state.CellUnderCursor));
  program.machine.Poke(state.CursorPosition - 1, platform::kFullBlock);
}

}  // namespace

Activity EditSeed(Program& program) {
  auto& machine = program.machine;
  auto& state = program.design;
  auto& seed = program.life.SeedRows;
  int16_t& live_cells = program.run.SeedCellCount;

  DrawFrameMarks(machine);
  WriteInstructions(program.screen);
  StartDrawing(program);

  while (true) {
    ShowEditorCursor(program);
    int code = 0;
    // Insert and Delete change the cell under the cursor and keep the cursor shown.
    while (true) {
      code = machine.WaitForKey().LastCode();
      if (code == platform::scan::kInsert && state.CellUnderCursor == kEmptyCell) {
        seed[state.CursorRow] = static_cast<int16_t>(seed[state.CursorRow] + state.CursorBit);
        ++live_cells;
        machine.Poke(state.CursorPosition, kLiveCell + kOnBrown);
        state.CellUnderCursor = kLiveCell;
      } else if (code == platform::scan::kDelete && state.CellUnderCursor == kLiveCell) {
        seed[state.CursorRow] = static_cast<int16_t>(seed[state.CursorRow] - state.CursorBit);
        --live_cells;
        machine.Poke(state.CursorPosition, kEmptyCell + kOnBrown);
        state.CellUnderCursor = kEmptyCell;
      } else {
        break;
      }
    }

    HideEditorCursor(program);
    switch (code) {
      case platform::kEnter:
        if (live_cells > 0) return Activity::StartSeedGrowth;
        break;
      case platform::scan::kUp:
        if (state.CursorRow > 1) {
          state.CursorPosition -= 80;
          --state.CursorRow;
        }
        break;
      case platform::scan::kDown:
        if (state.CursorRow < 15) {
          state.CursorPosition += 80;
          ++state.CursorRow;
        }
        break;
      case platform::scan::kLeft:
        if (state.CursorBit < kLeftmostBit) {
          state.CursorPosition -= 2;
          state.CursorBit = static_cast<int16_t>(state.CursorBit * 2);
        }
        break;
      case platform::scan::kRight:
        if (state.CursorBit > 1) {
          state.CursorPosition += 2;
          state.CursorBit = static_cast<int16_t>(state.CursorBit / 2);
        }
        break;
      case platform::kEsc:
        for (int row = 1; row <= 15; ++row) seed[row] = 0;
        StartDrawing(program);
        break;
      default:
        break;
    }
  }
}

}  // namespace design
