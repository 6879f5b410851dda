#pragma once
#include <cstdint>

namespace core {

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
