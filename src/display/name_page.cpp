/*
 * Draws a page of names in three columns and reads the number of the one wanted. PickFromNamePage
 * expects the page to be on the screen already and calls FillNamePage itself only when Esc turns
 * the page. The two share page_start, the number of entries before the page, so slot j stands for
 * entry page_start + j.
 */
#include "display/name_page.h"

#include <cstdio>
#include <cstring>

#include "display/prompts.h"
#include "display/text_entry.h"

namespace display {

namespace {

constexpr int kSlotsPerColumn = 20;
constexpr int kFieldRow = 24, kFieldColumn = 36;
constexpr int kMarkColour = kLightRed;

// Slot j (1..60): rows 3 to 22, the columns 13 apart.
int SlotRow(int j) {
  // Slots run down a column first: slot 45 gives row 3 + 44 % 20 = 7 and column 6 + 13 * 2 = 32.
  return 3 + (j - 1) % kSlotsPerColumn;
}
int SlotColumn(int j) {
  return 6 + 13 * ((j - 1) / kSlotsPerColumn);
}

}  // namespace

void FillNamePage(TextScreen& screen, const NamePage& page, int page_start) {
  constexpr int kNumberColour = kCyan;
  bool any_marked = false;
  if (!page.numbered) screen.SetColours(page.name_colour, page.background);
  for (int j = 1; j <= kNamesPerPage; ++j) {
    int entry = page_start + j;
    bool used = entry <= page.count;
    // Unused slots print eight blanks, which wipe the names a fuller page left there.
    std::string name = used ? page.names[entry - 1] : std::string(8, ' ');
    if (!page.numbered) {
      screen.MoveCursor(SlotRow(j), SlotColumn(j));
      screen.PrintText(name);
      continue;
    }
    screen.MoveCursor(SlotRow(j), SlotColumn(j) - 3);
    screen.SetColours(kNumberColour, page.background);
    // Two digits, a blank and the terminating zero just fit, as j ends at 60.
    char number[4];
    std::snprintf(number, sizeof number, "%2d ", j);
    screen.PrintText(used ? number : "   ", true);
    screen.SetColours(page.name_colour, page.background);
    screen.PrintText(name, true);
    if (page.marked) {
      bool marked = used && page.marked(entry);
      any_marked = any_marked || marked;
      screen.SetColours(marked ? kMarkColour : kNumberColour, page.background);
      screen.PrintText(marked ? "!" : " ", true);
    }
  }
  if (page.marked) {
    screen.SetColours(any_marked ? kMarkColour : kNumberColour, page.background);
    screen.MoveCursor(25, 1);
    // Blanks as long as the legend remove it when the new page has no marks. The text must stay on
    // its line, because a line end on row 25 would scroll the page.
    screen.PrintText(any_marked ? std::string(page.mark_legend)
                                : std::string(std::strlen(page.mark_legend), ' '),
                     true);
  }
  if (page.numbered) screen.SetColours(kNumberColour, page.background);
}

std::optional<int> PickFromNamePage(TextScreen& screen, const NamePage& page, int16_t& page_start,
                                    bool enter_alone) {
  while (true) {
    screen.SetColours(kYellow, page.field_background);
    screen.MoveCursor(kFieldRow, kFieldColumn);
    TypedText typed = ReadText(screen, 2, TextKind::Name, true);
    if (typed.key == platform::kEsc) {
      if (page.count <= kNamesPerPage) continue;
      // With 130 entries the starts go 0, 60, 120 and then, as 180 is past the end, back to 0. The
      // caller's page_start changes too.
      page_start = static_cast<int16_t>(page_start + kNamesPerPage);
      if (page.count <= page_start) page_start = 0;
      FillNamePage(screen, page, page_start);
      continue;
    }
    if (enter_alone && typed.text.empty()) return std::nullopt;
    std::optional<int16_t> n = TypedNumber(typed.text);
    // Without enter_alone an empty text counts as 0 and is refused here. The last test refuses
    // blank slots on a page that is partly filled.
    if (!n || *n < 1 || *n > kNamesPerPage || page_start + *n > page.count) {
      screen.MoveCursor(kFieldRow, kFieldColumn);
      screen.machine().Beep();
      screen.PrintBlanks(2, true);
      continue;
    }
    return page_start + *n;
  }
}

}  // namespace display
