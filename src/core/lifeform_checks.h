#pragma once
// What a life form's values must be for it to grow: its complexity and rule variant
// 1 to 3, an odd habitat size from 15 to 39, and colours 0 to 15.
#include <optional>
#include <string>

#include "core/lifeform.h"

namespace core {

struct LifeFormFault {
  std::string brief;  // the value, as the screens show it: "habitat size 16"
  std::string
      detail;  // what is wrong with it: "habitat size 16 is not an odd number from 15 to 39"
};

// The first value unfit to grow, or nothing for a sound life form.
std::optional<LifeFormFault> FindLifeFormFault(const LifeForm& life);

}  // namespace core
