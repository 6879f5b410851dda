// What a picture of a growth shows: which cells, in which colours, for how long.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "editor/growth_pictures.h"
#include "growth/growth.h"
#include "machine/cp437.h"
#include "machine/machine.h"
#include "machine/text_mode.h"

namespace editor {

namespace {
using platform::kFullBlock;
constexpr int kScreenCentreRow = 13, kScreenCentreColumn = 21;
}  // namespace

// Gives first row, first column, row count and column count, with rows and columns counted from 1.
CellArea PictureArea(const core::LifeForm& life, bool whole_screen) {
  if (whole_screen) return {1, 1, platform::kRows, platform::kColumns};
  // The habitat is centred on the screen's centre cell; its rows beyond the screen never show.
  const int half = std::clamp((life.HabitatSize - 1) / 2, 0, kScreenCentreColumn - 2);
  // Habitat 15 has half 7: rows 6 to 20, columns 14 to 28. Habitat 39 has half 19: its first row
  // would be -6 and is cut to 1, while its columns run from 2 to 40.
  const int first_row = std::max(kScreenCentreRow - half, 1);
  const int last_row = std::min(kScreenCentreRow + half, platform::kRows);
  return {first_row, kScreenCentreColumn - half, last_row - first_row + 1, 2 * half + 1};
}

// One colour per cell, row by row from the top left; the area must lie within the page.
std::vector<uint8_t> AreaColours(const uint8_t* page0, const CellArea& area) {
  std::vector<uint8_t> colours;
  colours.reserve(static_cast<std::size_t>(area.rows) * area.columns);
  for (int row = area.first_row; row < area.first_row + area.rows; ++row) {
    for (int column = area.first_column; column < area.first_column + area.columns; ++column) {
      // Index of the cell's attribute byte; its character is the byte before.
      const int at = platform::CellPosition(row, column) - platform::kPositionBase;
      const platform::Attribute attribute = platform::UnpackAttribute(page0[at]);
      // A full block hides the background, so the foreground is what is seen; any other character
      // counts as its background alone.
      colours.push_back(page0[at - 1] == kFullBlock ? attribute.foreground : attribute.background);
    }
  }
  return colours;
}

int FrameDelay(const core::LifeForm& life, int speed_setting) {
  using Centiseconds = std::chrono::duration<double, std::centi>;
  const long turns = growth::GenerationWaitTurns(life.GrowthDelay, speed_setting);
  // Kept as a double so that fractions of a centisecond last until the rounding: 5.5 becomes 6,
  // not 5.
  const double delay = std::chrono::duration_cast<Centiseconds>(platform::kTurn * turns).count();
  return std::max(kShortestFrameDelay, static_cast<int>(std::lround(delay)));
}

}  // namespace editor
