#pragma once
#include <cstdint>

namespace core {

// The record offset of the seed catalog's section of a complexity and rule variant:
// 0, 50, ..., 400 (the section of seeds 1 to 50 that grow under that rule).
constexpr long CatalogSectionBaseOf(int complexity, int variant) {
  return 150L * complexity + 50L * variant - 200;
}

struct DesignState {
  int16_t SeedIsNew = 0;           // 1 when the seed was drawn or edited by hand
  int16_t CatalogSectionBase = 0;  // record offset of the catalog section in use
  // Seed editor.
  int16_t CursorRow = 8;
  int16_t CursorBit = 128;
  int16_t CursorPosition = 1641;
  int16_t CellUnderCursor = 0;
};

}  // namespace core
