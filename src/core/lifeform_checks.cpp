/*
 * Checks a life form's colours, complexity, rule variant and habitat size against fixed ranges and
 * describes the first value that fails, once briefly and once with its limit.
 */
#include "core/lifeform_checks.h"

namespace core {

namespace {

constexpr int kLargestColour = 15;
constexpr int kSmallestHabitat = 15, kLargestHabitat = 39;

bool OneToThree(int value) {
  return value >= 1 && value <= 3;
}

}  // namespace

// The first failure returns, so new-cell colour 20 with complexity 5 reports only the colour. Seed
// rows, growth delay and cycle limit are not looked at, and an empty result says nothing about
// them.
std::optional<LifeFormFault> FindLifeFormFault(const LifeForm& life) {
  auto text = [](int value) { return std::to_string(value); };
  if (life.NewCellColour > kLargestColour) {
    return LifeFormFault{"colour " + text(life.NewCellColour),
                         "new-cell colour " + text(life.NewCellColour) + " is above 15"};
  }
  for (int k = 1; k <= 15; ++k) {
    if (life.AgeTable[k] > kLargestColour) {
      return LifeFormFault{
          "colour " + text(life.AgeTable[k]),
          "age table entry " + text(k) + " holds colour " + text(life.AgeTable[k]) + ", above 15"};
    }
  }
  if (!OneToThree(life.Complexity)) {
    return LifeFormFault{"complexity " + text(life.Complexity),
                         "complexity " + text(life.Complexity) + " is not 1 to 3"};
  }
  if (!OneToThree(life.RuleVariant)) {
    return LifeFormFault{"rule variant " + text(life.RuleVariant),
                         "rule variant " + text(life.RuleVariant) + " is not 1 to 3"};
  }
  // Parity decides only within 15 to 39: 16 is refused as even, 41 as too large, and both ends
  // pass.
  if (life.HabitatSize < kSmallestHabitat || life.HabitatSize > kLargestHabitat ||
      life.HabitatSize % 2 == 0) {
    return LifeFormFault{
        "habitat size " + text(life.HabitatSize),
        "habitat size " + text(life.HabitatSize) + " is not an odd number from 15 to 39"};
  }
  return std::nullopt;
}

}  // namespace core
