#pragma once
// A page of up to 60 names to pick one from by its number: the zoo's capture
// page and the editor's list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/text_screen.h"

namespace display {

inline constexpr int kNamesPerPage = 60;

struct NamePage {
  const std::vector<std::string>& names;  // entry n at index n - 1
  int count;                              // the entries in use
  int name_colour, background;
  bool numbered;         // each name after its slot number in cyan
  int field_background;  // of the yellow number field
  // Where set (numbered pages only), an entry it marks gets a red "!" after its
  // name, and a page that shows one explains it on row 25 with the legend.
  std::function<bool(int entry)> marked = nullptr;
  const char* mark_legend = "";
};

// The names of entries page_start + 1 on in three columns of 20 slots; slots
// past the last entry are blank.
void FillNamePage(TextScreen& screen, const NamePage& page, int page_start);

// Reads a slot number in the field at row 24, column 36 until it names an
// entry, which it returns; a wrong one beeps. Esc turns to the next page, and
// from the last back to the first. With enter_alone, Enter with nothing typed
// gives nothing.
std::optional<int> PickFromNamePage(TextScreen& screen, const NamePage& page, int16_t& page_start,
                                    bool enter_alone);

}  // namespace display
