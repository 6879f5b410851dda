#pragma once
// Terminfo's parameter strings of up to two parameters filled in without
// curses, for the moves and codes a frame sends: the text, the parameters
// pushed (%p1, %p2), constants, %i, arithmetic, comparisons and logic, the
// conditionals and the output of a number (%d) or a character (%c), as
// terminfo defines them. Kept free of curses so that it can be tested
// against curses' own filling.
#include <string>

namespace platform::terminfo {

// The form with its parameters filled in, appended to `out`; false (and `out`
// as it was) where the form uses what is not filled in here: a third
// parameter, printf-style widths and bases, strings, variables, or a
// malformed part.
bool FillParameters(const char* form, int first, int second, std::string& out);

}  // namespace platform::terminfo
