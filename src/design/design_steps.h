#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/design.h"
#include "display/text_screen.h"

// The steps of the design pages, which the design path and the editor both take.
namespace design {

// A design page: the background page dissolved in, the border colour it then takes and
// the highest digit it offers.
struct DesignPage {
  int page;
  int border;
  int16_t choices;
};
inline constexpr DesignPage kComplexityPage{1, display::kBrown, 3};
inline constexpr DesignPage kRuleVariantPage{4, display::kRed, 3};
inline constexpr DesignPage kColourChainPage{2, display::kBlue, 2};
inline constexpr DesignPage kHabitatPage{3, display::kGrey, 4};
inline constexpr DesignPage kSeedSourcePage{5, display::kGreen, 2};

// The habitat sizes of choices 1 to 3 on the habitat page; choice 4 is the adjuster.
inline constexpr int16_t kHabitatChoices[] = {17, 25, 39};

// Dissolves the page in, gives the border its colour and reads a choice: a digit, or
// nothing for Enter, which keeps the value once a life form has grown.
std::optional<int16_t> AskOnDesignPage(Program& program, const DesignPage& page);

// Each step shows its page and sets its value of the life form it is given (the
// program's own on the design path, the picked one in the editor); Enter keeps it.
void AskComplexity(Program& program, LifeForm& life);
void AskRuleVariant(Program& program, LifeForm& life);
// Choice 1: the standard chain; 2: the user types one on page 6.
void AskColourChain(Program& program, LifeForm& life);
// Choices 1 to 3: kHabitatChoices; 4: the habitat adjuster.
void AskHabitat(Program& program, LifeForm& life);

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
