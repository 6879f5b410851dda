/*
 * Writes coloured text into the text memory and keeps the cursor and current colours. PrintText
 * passes its characters to PutCharacter, and both move to a new row through LineEnd, which scrolls
 * when needed. The colours live in this class, while the cursor and border belong to the machine's
 * display, so other code holding the same machine sees them change.
 */
#include "display/text_screen.h"

#include <algorithm>

#include "machine/text_mode.h"

namespace display {

namespace {
constexpr uint8_t kCursorLeft = 29;
int CharPosition(int row, int column) {
  return platform::CellPosition(row, column) - 1;
}
}  // namespace

void TextScreen::SetColours(int foreground, int background, int border) {
  // The mask keeps the 16 colours and the blinking bit; a background has only three bits.
  if (foreground >= 0) foreground_ = foreground & 31;
  if (background >= 0) background_ = background & 7;
  if (border >= 0) machine_.display.border = static_cast<uint8_t>(border & 15);
}

void TextScreen::ClearScreen() {
  uint8_t attribute = platform::PackAttribute(foreground_, background_);
  for (int cell = 0; cell < kCells; ++cell) {
    // A cell is two bytes, the character and then its attribute.
    machine_.memory()[2 * cell] = ' ';
    machine_.memory()[2 * cell + 1] = attribute;
  }
  MoveCursor(1, 1);
}

void TextScreen::MoveCursor(int row, int column) {
  // A value below 1 leaves that coordinate alone, and one too large stops at the edge.
  if (row >= 1) machine_.display.cursor_row = std::clamp(row, 1, platform::kRows);
  if (column >= 1) machine_.display.cursor_column = std::clamp(column, 1, platform::kColumns);
}

void TextScreen::ShowCursor(bool on) {
  machine_.display.cursor_visible = on;
}

void TextScreen::ScrollUp() {
  // Rows 1 to 24 move up; row 25 stays; row 24 becomes blank.
  auto& memory = machine_.memory();
  std::copy(memory.begin() + platform::kRowBytes, memory.begin() + 24 * platform::kRowBytes,
            memory.begin());
  uint8_t attribute = platform::PackAttribute(foreground_, background_);
  for (int column = 1; column <= platform::kColumns; ++column) {
    // CharPosition counts as Poke does, from kPositionBase, while memory is indexed from 0.
    memory[CharPosition(24, column) - platform::kPositionBase] = ' ';
    memory[CharPosition(24, column) + 1 - platform::kPositionBase] = attribute;
  }
}

void TextScreen::LineEnd() {
  // Row 25 lies outside the scrolled area, so a line end there also scrolls and goes to row 24.
  if (machine_.display.cursor_row >= 24) {
    ScrollUp();
    machine_.display.cursor_row = 24;
  } else {
    ++machine_.display.cursor_row;
  }
  machine_.display.cursor_column = 1;
}

void TextScreen::PutCharacter(uint8_t character) {
  if (character == kCursorLeft) {
    if (machine_.display.cursor_column > 1) --machine_.display.cursor_column;
    return;
  }
  // The wrap waits until a character needs it. A text that fills the row exactly is thus followed
  // by one line end, without an empty row.
  if (machine_.display.cursor_column > platform::kColumns) LineEnd();
  int position = CharPosition(machine_.display.cursor_row, machine_.display.cursor_column);
  machine_.Poke(position, character);
  machine_.Poke(position + 1, platform::PackAttribute(foreground_, background_));
  ++machine_.display.cursor_column;
}

void TextScreen::PrintText(const std::string& text, bool stay) {
  // A text that does not fit in the rest of the row starts on a new one: at column 35 there is
  // room for 6, so 8 characters move down. From column 1 a longer text just wraps.
  int room = platform::kColumns - machine_.display.cursor_column + 1;
  if (static_cast<int>(text.size()) > room && machine_.display.cursor_column > 1) LineEnd();
  // After a full row the cursor stands just past column 40 until the next
  // character or line end moves it on.
  for (unsigned char c : text) PutCharacter(c);
  if (!stay) LineEnd();
}

void TextScreen::PrintNumber(int16_t value, bool stay) {
  // Negating as int keeps -32768 in range. A positive number gets a blank for its sign, so 5
  // prints as " 5 ".
  int magnitude = value < 0 ? -static_cast<int>(value) : value;
  PrintText((value < 0 ? "-" : " ") + std::to_string(magnitude) + " ", stay);
}

void TextScreen::PrintBlanks(int count, bool stay) {
  PrintText(std::string(static_cast<std::size_t>(std::max(count, 0)), ' '), stay);
}

void TextScreen::InitScreen() {
  machine_.display.colour_signal = false;
  machine_.display.border = 0;
  // The colours must be set before ClearScreen, which fills the cells with them.
  foreground_ = 7;
  background_ = 0;
  ClearScreen();
  ShowCursor(false);
}

void TextScreen::SetColourSignal(int colour_mode) {
  machine_.display.colour_signal = colour_mode != 0;
}

}  // namespace display
