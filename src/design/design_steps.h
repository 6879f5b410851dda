#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/activity.h"
#include "core/design_state.h"
#include "core/lifeform.h"
#include "display/text_screen.h"

// Steps of the design pages that live in their own files.
namespace design {

using core::Activity;
using core::DesignState;
using core::LifeForm;
using core::Program;

// Page 3, choice 4: sizes the life form's habitat with the cursor keys until Enter.
void AdjustHabitat(display::TextScreen& screen, const display::CellOrderTable& order,
                   LifeForm& life);

// Page 2, choice 1: the standard colour chain of the display in use, on a cleared AgeTable.
void SetStandardChain(core::LifeForm& life, int16_t colour_mode);

// Page 6, dissolved in at the speed setting: the user types the life form's
// colour chain, one colour a line, on a cleared AgeTable.
void EnterOwnColourChain(display::TextScreen& screen, const display::CellOrderTable& order,
                         int speed_setting, LifeForm& life);

// Reads one line typed at the cursor, echoed and editable with Backspace,
// ended by Enter. At most `width` characters are taken, so the echo never
// leaves its field.
std::string ReadTypedLine(display::TextScreen& screen, int width);

}  // namespace design
