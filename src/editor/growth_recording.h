#pragma once
// A growth recorded generation by generation, as the program's own run loop draws it.
#include <cstdint>
#include <functional>

#include "core/lifeform.h"

namespace core {
struct Program;
}

namespace editor {

// Page 0 of text memory: 1000 character and attribute pairs.
using PageObserver = std::function<void(int generation, const uint8_t* page0)>;

// Grows the life form as a zoo replay at speed setting 0, with the program's own run on a
// machine of its own that has no screen and no keyboard, until the run ends by itself. Page 0
// goes to `observe` once the seed is drawn (generation 0) and after each generation is
// drawn, as the run tells it. Returns the number of generations.
int RecordGrowth(const core::LifeForm& life, const PageObserver& observe);

// Makes a fresh program ready to grow the life form as RecordGrowth does: the screen black
// full blocks, the cell order built, speed setting 0. The run is then prepared as one
// of the random variety's, without the key-help box.
void PrepareReplay(core::Program& program, const core::LifeForm& life);

}  // namespace editor
