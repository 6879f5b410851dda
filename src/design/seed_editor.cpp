// The seed editor: the user draws the seed in place in the seed square, one
// cell at a time, and the life form's SeedRows follow every change.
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
using core::kSeedSide;
// Seed row r is screen row 5 + r, seed column c screen column 13 + c; the
// cursor starts on seed row 8, column 8, the centre of the seed square.
constexpr int16_t kStartRow = 8, kStartBit = 128;
constexpr int16_t kCentre = platform::CellPosition(5 + kStartRow, 13 + kStartRow);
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

// Repaints the seed from its rows and puts the cursor back in the centre.
void StartDrawing(Program& program, const LifeForm& life) {
  auto& state = program.design;
  program.run.SeedColour = kLiveCell;
  growth::DrawSeed(program, life.SeedRows);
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

// Insert makes the cell under the cursor live, Delete empties it; the cursor
// stays shown. False for any other key, or one that changes nothing.
bool ChangeCell(Program& program, LifeForm& life, int code) {
  auto& state = program.design;
  int16_t& row = life.SeedRows[state.CursorRow];
  int16_t& live_cells = program.run.SeedCellCount;
  if (code == platform::scan::kInsert && state.CellUnderCursor == kEmptyCell) {
    row = static_cast<int16_t>(row + state.CursorBit);
    ++live_cells;
    state.CellUnderCursor = kLiveCell;
  } else if (code == platform::scan::kDelete && state.CellUnderCursor == kLiveCell) {
    row = static_cast<int16_t>(row - state.CursorBit);
    --live_cells;
    state.CellUnderCursor = kEmptyCell;
  } else {
    return false;
  }
  program.machine.Poke(state.CursorPosition,
                       static_cast<uint8_t>(state.CellUnderCursor + kOnBrown));
  return true;
}

// Moves the cursor one cell by a cursor key, as far as the edge of the seed square.
void MoveEditorCursor(core::DesignState& state, int code) {
  switch (code) {
    case platform::scan::kUp:
      if (state.CursorRow > 1) {
        state.CursorPosition -= platform::kRowBytes;
        --state.CursorRow;
      }
      break;
    case platform::scan::kDown:
      if (state.CursorRow < kSeedSide) {
        state.CursorPosition += platform::kRowBytes;
        ++state.CursorRow;
      }
      break;
    case platform::scan::kLeft:
      if (state.CursorBit < kLeftmostBit) {
        state.CursorPosition -= platform::kCellBytes;
        state.CursorBit = static_cast<int16_t>(state.CursorBit * 2);
      }
      break;
    case platform::scan::kRight:
      if (state.CursorBit > 1) {
        state.CursorPosition += platform::kCellBytes;
        state.CursorBit = static_cast<int16_t>(state.CursorBit / 2);
      }
      break;
    default:
      break;
  }
}

}  // namespace

Activity EditSeed(Program& program) {
  EditSeedRows(program, program.life);
  return Activity::StartSeedGrowth;
}

void EditSeedRows(Program& program, LifeForm& life) {
  DrawFrameMarks(program.machine);
  WriteInstructions(program.screen);
  StartDrawing(program, life);

  while (true) {
    ShowEditorCursor(program);
    int code = 0;
    do {
      code = program.machine.WaitForKey().LastCode();
    } while (ChangeCell(program, life, code));
    HideEditorCursor(program);

    if (code == platform::kEnter && program.run.SeedCellCount > 0) return;
    if (code == platform::kEsc) {
      for (int row = 1; row <= kSeedSide; ++row) life.SeedRows[row] = 0;
      StartDrawing(program, life);
    }
    MoveEditorCursor(program.design, code);
  }
}

}  // namespace design
