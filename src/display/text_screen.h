#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "machine/machine.h"

namespace display {

inline constexpr int kCells = platform::kPageCells;

// The text mode's colour numbers, for foregrounds, backgrounds (0-7 only), the border
// and attribute bytes.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kWhite = 7,
  kGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kBrightWhite = 15,
};
// SetColours keeps a colour given as kKeep; a foreground plus kBlinking blinks.
inline constexpr int kKeep = -1;
inline constexpr int kBlinking = platform::kBlinkingForeground;

// Text output and direct access over the machine's text memory, page 0.
class TextScreen {
 public:
  explicit TextScreen(platform::Machine& machine) : machine_(machine) {}

  // kKeep (any negative value) keeps the current one.
  void SetColours(int foreground, int background = kKeep, int border = kKeep);
  void ClearScreen();
  void MoveCursor(int row, int column = -1);
  void ShowCursor(bool on);
  // Prints at the cursor; stay = no line end after the text.
  void PrintText(const std::string& text, bool stay = false);
  void PrintNumber(int16_t value, bool stay = false);
  void PrintBlanks(int count, bool stay = false);
  void LineEnd();

  void PutScreenByte(int position, uint8_t value) { machine_.Poke(position, value); }
  uint8_t GetScreenByte(int position) const { return machine_.Peek(position); }

  void InitScreen();
  void SetColourSignal(int colour_mode);

  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int row() const { return machine_.display.cursor_row; }
  int column() const { return machine_.display.cursor_column; }
  platform::Machine& machine() { return machine_; }

 private:
  void PutCharacter(uint8_t character);
  void ScrollUp();

  platform::Machine& machine_;
  int foreground_ = kWhite;
  int background_ = kBlack;
};

// The 1000 cell positions in centre-out order, entry i at index i (index 0 unused).
using CellOrderTable = std::array<int16_t, kCells + 1>;
void BuildCellOrder(CellOrderTable& order);

// Copies page n onto page 0 cell by cell in cell order, waiting 4 x speed turns after each.
void ShowPage(platform::Machine& machine, const CellOrderTable& order, int page, int speed_setting);
// Gives the cells of entries first..last attribute a and the full-block character.
void FillCells(platform::Machine& machine, const CellOrderTable& order, int first, int last,
               uint8_t attribute);
// Every cell a black full block; text colours cyan on black, border black.
void ClearToBlack(TextScreen& screen, const CellOrderTable& order);

// Loads a picture file (a memory image) into the text memory where the file says.
void LoadPicture(platform::Machine& machine, const std::string& name);
// The same for a picture file's bytes, reported under the given name.
void LoadPictureBytes(platform::Machine& machine, const std::vector<uint8_t>& bytes,
                      const std::string& name);

}  // namespace display
