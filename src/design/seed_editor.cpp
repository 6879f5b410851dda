// The seed editor: the user draws the seed in place in the seed square, one
// cell at a time, and the life form's SeedRows follow every change.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/program.h"
#include "design/design.h"
#include "growth/growth.h"
#include "machine/cp437.h"
#include "machine/text_mode.h"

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

using SeedRows = std::array<int16_t, 16>;

// Keys the editor gives no other meaning: U (or u) and Ctrl-Z take the last
// change back, Ctrl-R and Ctrl-Y make it again.
constexpr uint8_t kCtrlR = 18, kCtrlY = 25, kCtrlZ = 26;
bool IsUndo(platform::Key key) {
  return key.character == 'U' || key.character == 'u' || key.character == kCtrlZ;
}
bool IsRedo(platform::Key key) {
  return key.character == kCtrlR || key.character == kCtrlY;
}

// The seed before each change (a cell, a drag of the mouse, an erase), to
// take the changes back one by one and make them again.
class SeedHistory {
 public:
  // The seed as it was before a change that has just been made.
  void Changed(const SeedRows& before) {
    if (undo_.size() == kKept) undo_.erase(undo_.begin());
    undo_.push_back(before);
    redo_.clear();
  }
  // Gives the seed its state before the last change; false when there is none.
  bool Undo(SeedRows& rows) { return Step(undo_, redo_, rows); }
  bool Redo(SeedRows& rows) { return Step(redo_, undo_, rows); }

 private:
  static constexpr std::size_t kKept = 1000;
  static bool Step(std::vector<SeedRows>& from, std::vector<SeedRows>& to, SeedRows& rows) {
    if (from.empty()) return false;
    to.push_back(rows);
    rows = from.back();
    from.pop_back();
    return true;
  }
  std::vector<SeedRows> undo_, redo_;
};

bool InSeedSquare(int row, int column) {
  return row >= 6 && row <= 20 && column >= 14 && column <= 28;
}

// The point `step` of `steps` along the way from one to another.
int Between(int from, int to, int step, int steps) {
  return steps == 0 ? to : from + (to - from) * step / steps;
}

// Puts the (hidden) cursor on a cell of the seed square.
void PlaceEditorCursor(core::DesignState& state, int row, int column) {
  state.CursorRow = static_cast<int16_t>(row - 5);
  state.CursorBit = static_cast<int16_t>(1 << (28 - column));
  state.CursorPosition = static_cast<int16_t>(platform::CellPosition(row, column));
}

// The mouse over the seed square, while the cursor is shown: a press moves
// the cursor to the cell and makes it live or empty, a drag gives every cell
// it passes the state the first one took, a release ends the drag.
class SeedMouse {
 public:
  void Handle(Program& program, LifeForm& life, SeedHistory& history,
              const platform::MouseEvent& event) {
    using Kind = platform::MouseEvent::Kind;
    if (event.kind == Kind::kRelease) {
      dragging_ = false;
      return;
    }
    if (event.kind == Kind::kDrag && !dragging_) return;
    bool inside = InSeedSquare(event.row, event.column);
    if (event.kind == Kind::kPress) {
      if (!inside) return;
      MoveTo(program, event.row, event.column);
      live_ = program.design.CellUnderCursor == kEmptyCell;
      history.Changed(life.SeedRows);
      Paint(program, life);
      dragging_ = true;
      row_ = event.row, column_ = event.column;
      return;
    }
    // Every cell of the square on the line from the last one, so that a quick
    // drag leaves no gaps; one that comes back into the square starts afresh.
    bool on_screen = event.row != 0;
    if (row_ != 0 && on_screen) {
      int steps = std::max(std::abs(event.row - row_), std::abs(event.column - column_));
      for (int step = 1; step <= steps; ++step) {
        int row = Between(row_, event.row, step, steps);
        int column = Between(column_, event.column, step, steps);
        if (!InSeedSquare(row, column)) continue;
        MoveTo(program, row, column);
        Paint(program, life);
      }
    } else if (inside) {
      MoveTo(program, event.row, event.column);
      Paint(program, life);
    }
    row_ = inside ? event.row : 0;
    column_ = inside ? event.column : 0;
  }

 private:
  static void MoveTo(Program& program, int row, int column) {
    HideEditorCursor(program);
    PlaceEditorCursor(program.design, row, column);
    ShowEditorCursor(program);
  }
  void Paint(Program& program, LifeForm& life) const {
    ChangeCell(program, life, live_ ? platform::scan::kInsert : platform::scan::kDelete);
  }

  bool dragging_ = false;
  bool live_ = false;
  int row_ = 0, column_ = 0;
};

// Turns the mouse on for the editor, with a line beside the screen that names
// the ways to draw the screen does not, and both off again however it ends.
class ListeningToMouse {
 public:
  explicit ListeningToMouse(platform::Machine& machine) : machine_(machine) {
    machine_.ListenToMouse(true);
    machine_.ShowStatus("click or drag to draw, U undo, Ctrl-R redo");
  }
  ~ListeningToMouse() {
    machine_.ShowStatus("");
    machine_.ListenToMouse(false);
  }
  ListeningToMouse(const ListeningToMouse&) = delete;
  ListeningToMouse& operator=(const ListeningToMouse&) = delete;

 private:
  platform::Machine& machine_;
};

// What the editor takes: the cursor keys, Insert and Delete, Enter, Esc, undo and
// redo, and the cells of the seed square under the mouse, a finger or a pen.
platform::InputExpectation SeedEditorKeys() {
  using platform::ExtendedKey;
  namespace scan = platform::scan;
  platform::InputExpectation expectation = platform::ExpectKeys(
      {ExtendedKey(scan::kUp), ExtendedKey(scan::kDown), ExtendedKey(scan::kLeft),
       ExtendedKey(scan::kRight), ExtendedKey(scan::kInsert), ExtendedKey(scan::kDelete),
       platform::CharKey(platform::kEnter), platform::CharKey(platform::kEsc),
       platform::CharKey('U'), platform::CharKey(kCtrlR)});
  expectation.cells = true;
  return expectation;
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

  ListeningToMouse listening(program.machine);
  platform::Expecting expecting(program.machine, SeedEditorKeys());
  SeedHistory history;
  SeedMouse mouse;
  while (true) {
    ShowEditorCursor(program);
    platform::Key key;
    while (true) {
      platform::Input input = program.machine.WaitForInput();
      if (input.mouse) {
        mouse.Handle(program, life, history, *input.mouse);
        continue;
      }
      key = *input.key;
      SeedRows before = life.SeedRows;
      if (!ChangeCell(program, life, key.LastCode())) break;
      history.Changed(before);
    }
    HideEditorCursor(program);

    int code = key.LastCode();
    if (code == platform::kEnter && program.run.SeedCellCount > 0) return;
    if (code == platform::kEsc) {
      SeedRows before = life.SeedRows;
      for (int row = 1; row <= kSeedSide; ++row) life.SeedRows[row] = 0;
      if (life.SeedRows != before) history.Changed(before);
      StartDrawing(program, life);
    }
    if ((IsUndo(key) && history.Undo(life.SeedRows)) ||
        (IsRedo(key) && history.Redo(life.SeedRows))) {
      program.run.SeedColour = kLiveCell;
      growth::DrawSeed(program, life.SeedRows);
    }
    MoveEditorCursor(program.design, code);
  }
}

}  // namespace design
