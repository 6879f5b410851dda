#pragma once
// Life forms as RLE pattern files, the format Golly and most life programs read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lifeform.h"

namespace editor {

// The rule pair (BirthSum, KeepSum) of a complexity and rule variant, as the growth engine has it.
struct RuleSums {
  int birth = 0;
  int keep = 0;
};
RuleSums RuleSumsOf(int complexity, int variant);

// Golly's name of the rule: born on `birth`, kept on `birth` or `keep`. Eight neighbours
// "B3/S23"; the four orthogonal ones "B1/S13V"; the four diagonal ones a MAP rule.
std::string GollyRule(int complexity, const RuleSums& sums);
// The MAP rule for the four diagonal neighbours: 512 bits, one per 3 x 3 neighbourhood
// (NW N NE W C E SW S SE, most significant first), in base64 without the trailing '='.
std::string DiagonalMapRule(const RuleSums& sums);

// The pattern file of a life form: "#N name", our own values as "#C" lines (the
// complexity and variant, the colour chain, the whole colour table, the growth delay and
// the cycle limit: read back, they give the same zoo record), the header
// "x = s, y = s, rule = ...:Ps,s" and the seed where it grows in the s x s habitat.
std::string PatternText(const core::LifeForm& life, const std::string& name,
                        const std::string& rule);

// What a pattern file holds.
struct Pattern {
  std::string name;                       // the "#N" line, if any
  std::vector<std::string> comments;      // the "#C" and "#c" lines, without the tag
  int width = 0, height = 0;              // the header's x and y (0 when absent)
  std::string rule;                       // the header's rule, without a grid suffix
  std::string grid;                       // the grid suffix after the ':', as given
  char grid_kind = 0;                     // its letter in capitals ('P' bounded, 'T' torus)
  int grid_width = 0, grid_height = 0;    // its size ":Pw,h", 0 when absent
  std::vector<std::pair<int, int>> live;  // live cells (row, column), counted from 0
};
// Reads an RLE pattern (after a UTF-8 byte-order mark, if any); the error names what is
// wrong when the text is not one (it needs its "x =" header line and the "!" that ends
// the cells), when it has more live cells than a seed can hold, or when a live cell lies
// outside the header's x and y.
std::optional<std::string> ParsePattern(const std::string& text, Pattern& pattern);

// Puts the pattern's live cells into seed rows 1..15. A pattern is centred on the seed
// square, so one exported from a habitat of any size comes back where it was; when its
// cells fall outside, their bounding box is centred instead. Error when that box is larger
// than 15 x 15 or there is no live cell.
std::optional<std::string> PlaceSeed(const Pattern& pattern, std::array<int16_t, 16>& rows);

// The values our own "#C" lines carry, where they are present and valid.
struct PatternValues {
  std::optional<std::pair<int16_t, std::array<int16_t, 16>>> chain;  // NewCellColour, AgeTable
  std::optional<std::pair<int16_t, int16_t>> kind;                   // Complexity, RuleVariant
  bool table_given = false;  // the chain came from the whole colour table
  std::optional<int16_t> delay;
  std::optional<int16_t> cycles;
};
PatternValues ReadPatternValues(const Pattern& pattern);

// The rule written the way Golly reads it, in one form for comparing: "MAP" and the base64
// text, or "B<digits>/S<digits>" with "V" for the four orthogonal neighbours.
std::string NormalRule(const std::string& rule);

}  // namespace editor
