#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/design.h"
#include "display/text_screen.h"

// Steps of the design pages that live in their own files.
namespace design {

// Page 3, choice 4: sizes the life form's habitat with the cursor keys until Enter.
void AdjustHabitat(display::TextScreen& screen, const display::CellOrderTable& order,
                   LifeForm& life);

// Page 2, choice 1: the standard colour chain of the display in use, on a cleared AgeTable.
void SetStandardChain(core::LifeForm& life, int16_t colour_mode);

// The colours of the life form's chain, from the new-cell colour along the
// AgeTable to the 0 that ends it: at most `longest`, as a damaged table may loop.
std::vector<int> ColourChain(const LifeForm& life, std::size_t longest);

// Page 6, dissolved in at the speed setting: the user types the life form's
// colour chain, one colour a line, on a cleared AgeTable.
void EnterOwnColourChain(display::TextScreen& screen, const display::CellOrderTable& order,
                         int speed_setting, LifeForm& life);

}  // namespace design
