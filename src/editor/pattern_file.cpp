#include "editor/pattern_file.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/program.h"
#include "design/design_steps.h"
#include "growth/growth.h"
#include "system/base64.h"
#include "system/text_case.h"

namespace editor {

namespace {

using core::kSeedSide;
constexpr int kMaxSeedCells = kSeedSide * kSeedSide;
// Counts and coordinates beyond this cannot belong to a pattern that fits a seed.
constexpr long kLargest = 1000000;
constexpr std::size_t kLineWidth = 70;
// The chain's new-cell colour and up to 16 more, should a damaged table loop.
constexpr std::size_t kLongestChain = 17;

constexpr const char* kChainTag = "colour chain:";
constexpr const char* kDelayTag = "growth delay:";
constexpr const char* kCyclesTag = "growth cycles:";
constexpr const char* kTableTag = "colour table:";
constexpr const char* kKindTag = "A life form of complexity";
constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The numbers of a text: every run of digits, as long as it stays small.
std::vector<long> Numbers(const std::string& text) {
  std::vector<long> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
      value = std::min(kLargest, value * 10 + (text[i] - '0'));
    numbers.push_back(value);
  }
  return numbers;
}

std::string Digits(const std::set<int>& counts) {
  std::string text;
  for (int n : counts) text += static_cast<char>('0' + n);
  return text;
}

int FloorHalf(int n) {
  return n >= 0 ? n / 2 : -((1 - n) / 2);
}

// The run of n equal cells or row ends: the count (when above 1) and the tag.
std::string Run(int n, char tag) {
  return (n > 1 ? std::to_string(n) : "") + tag;
}

void ParseHeader(const std::string& line, Pattern& pattern) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t equals = line.find('=', i);
    if (equals == std::string::npos) break;
    std::string key = platform::Upper(Trim(line.substr(i, equals - i)));
    if (key == "RULE") {
      // The rule runs to the end of the line: its grid suffix holds a comma.
      std::string rule = Trim(line.substr(equals + 1));
      std::size_t colon = rule.find(':');
      if (colon != std::string::npos) {
        std::string grid = Trim(rule.substr(colon + 1));
        rule = rule.substr(0, colon);
        pattern.grid = grid;
        if (!grid.empty())
          pattern.grid_kind = static_cast<char>(std::toupper(static_cast<unsigned char>(grid[0])));
        std::vector<long> size = Numbers(grid);
        // A bounded grid's size, when it is one plain "w,h".
        if (pattern.grid_kind == 'P' && size.size() == 2 &&
            grid.find_first_not_of("0123456789, ", 1) == std::string::npos) {
          pattern.grid_width = static_cast<int>(size[0]);
          pattern.grid_height = static_cast<int>(size[1]);
        }
      }
      pattern.rule = Trim(rule);
      return;
    }
    std::size_t comma = line.find(',', equals);
    std::string value = line.substr(
        equals + 1, comma == std::string::npos ? std::string::npos : comma - equals - 1);
    std::vector<long> number = Numbers(value);
    if (key == "X" && !number.empty()) pattern.width = static_cast<int>(number[0]);
    if (key == "Y" && !number.empty()) pattern.height = static_cast<int>(number[0]);
    if (comma == std::string::npos) break;
    i = comma + 1;
  }
}

// The seed where it grows in the s x s habitat: rows, then columns, from 0.
std::vector<std::vector<bool>> SeedGrid(const core::LifeForm& life) {
  const int s = life.HabitatSize;
  const int h = (s - 1) / 2;
  std::vector<std::vector<bool>> grid(s, std::vector<bool>(s, false));
  for (int i = 1; i <= kSeedSide; ++i) {
    int value = life.SeedRows[i];
    if (value < 0) continue;  // a negative row draws as an empty one
    for (int j = 1; j <= kSeedSide; ++j) {
      int row = h - 7 + i - 1, column = h - 7 + j - 1;
      if (((value >> (15 - j)) & 1) && row >= 0 && row < s && column >= 0 && column < s)
        grid[row][column] = true;
    }
  }
  return grid;
}

// The "#N" line, our own values as "#C" lines, and the header line.
std::string HeaderText(const core::LifeForm& life, const std::string& name,
                       const std::string& rule) {
  std::string text = "#N " + Trim(name) + "\n";
  text += "#C A life form of complexity " + std::to_string(life.Complexity) + ", rule variant " +
          std::to_string(life.RuleVariant) + ".\n";
  std::string chain;
  for (int colour : design::ColourChain(life, kLongestChain)) chain += " " + std::to_string(colour);
  text += std::string("#C ") + kChainTag + chain + "\n";
  std::string table = " " + std::to_string(life.NewCellColour);
  for (int k = 1; k <= 15; ++k) table += " " + std::to_string(life.AgeTable[k]);
  text += std::string("#C ") + kTableTag + table + "\n";
  text += std::string("#C ") + kDelayTag + " " + std::to_string(life.GrowthDelay) + "\n";
  text += std::string("#C ") + kCyclesTag + " " + std::to_string(life.CycleLimit) + "\n";
  const int s = life.HabitatSize;
  text += "x = " + std::to_string(s) + ", y = " + std::to_string(s) + ", rule = " + rule + ":P" +
          std::to_string(s) + "," + std::to_string(s) + "\n";
  return text;
}

// The grid's cells as runs of 'b' and 'o', rows ended by '$', in lines of at most 70
// characters, and the closing '!'.
std::string CellRuns(const std::vector<std::vector<bool>>& grid) {
  const int s = static_cast<int>(grid.size());
  std::string text;
  std::string line;
  auto add = [&](const std::string& token) {
    if (line.size() + token.size() > kLineWidth) {
      text += line + "\n";
      line.clear();
    }
    line += token;
  };
  int row_ends = 0;  // row ends not written yet: empty rows are folded into one run
  for (int row = 0; row < s; ++row) {
    int last_live = -1;
    for (int column = 0; column < s; ++column)
      if (grid[row][column]) last_live = column;
    if (last_live >= 0) {
      if (row_ends > 0) add(Run(row_ends, '$'));
      row_ends = 0;
      for (int column = 0; column <= last_live;) {
        int end = column;
        while (end <= last_live && grid[row][end] == grid[row][column]) ++end;
        add(Run(end - column, grid[row][column] ? 'o' : 'b'));
        column = end;
      }
    }
    ++row_ends;
  }
  add("!");
  return text + line + "\n";
}

// The lines of a text, at CR, LF or both.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  lines.push_back(current);
  return lines;
}

// The "#N" name and the "#C" comments of the lines before the first that is
// neither blank nor a '#' line, whose number it gives.
std::size_t ReadComments(const std::vector<std::string>& lines, Pattern& pattern) {
  std::size_t n = 0;
  for (; n < lines.size(); ++n) {
    std::string line = Trim(lines[n]);
    if (line.empty()) continue;
    if (line[0] != '#') break;
    if (line.size() >= 2 && line[1] == 'N') pattern.name = Trim(line.substr(2));
    if (line.size() >= 2 && (line[1] == 'C' || line[1] == 'c'))
      pattern.comments.push_back(Trim(line.substr(2)));
  }
  return n;
}

// One run of `times` row ends ('$'), dead cells ('b' or '.') or live cells
// (any other letter) at (row, column), which it moves on.
std::optional<std::string> TakeRun(char tag, long times, long& row, long& column,
                                   Pattern& pattern) {
  if (tag == '$') {
    row += times;
    column = 0;
  } else if (tag == 'b' || tag == '.') {
    column += times;
  } else if (std::isalpha(static_cast<unsigned char>(tag))) {
    if (static_cast<long>(pattern.live.size()) + times > kMaxSeedCells)
      return "It has more than 225 live cells.";
    // Cells beyond the declared size belong to no pattern that says its size truly.
    const bool outside_rows = pattern.height > 0 && row >= pattern.height;
    const bool outside_columns = pattern.width > 0 && column + times > pattern.width;
    if (outside_rows || outside_columns) {
      const long x = outside_columns ? std::max(column, static_cast<long>(pattern.width)) : column;
      return "Cell x=" + std::to_string(x) + " y=" + std::to_string(row) +
             " is outside x=" + std::to_string(pattern.width) +
             " y=" + std::to_string(pattern.height) + ".";
    }
    for (long k = 0; k < times; ++k)
      pattern.live.emplace_back(static_cast<int>(row), static_cast<int>(column + k));
    column += times;
  } else {
    return "That is not an RLE pattern file.";
  }
  if (row >= kLargest || column >= kLargest) return "It is far larger than a seed.";
  return std::nullopt;
}

// The cell runs of lines n on, up to the '!' that ends them.
// "x = ...": the header line of a pattern.
bool IsHeader(const std::string& line) {
  std::string text = Trim(line);
  return !text.empty() && (text[0] == 'x' || text[0] == 'X') &&
         Trim(text.substr(1)).rfind('=', 0) == 0;
}

std::optional<std::string> ReadCells(const std::vector<std::string>& lines, std::size_t n,
                                     Pattern& pattern) {
  long row = 0, column = 0, count = 0;
  for (; n < lines.size(); ++n) {
    for (char c : lines[n]) {
      if (std::isdigit(static_cast<unsigned char>(c))) {
        count = std::min(kLargest, count * 10 + (c - '0'));
        continue;
      }
      long times = count > 0 ? count : 1;
      count = 0;
      if (c == '!') return std::nullopt;
      if (c == ' ' || c == '\t') continue;
      if (std::optional<std::string> problem = TakeRun(c, times, row, column, pattern))
        return problem;
    }
  }
  // A pattern cut short would lose its last rows without a word.
  return "It has no '!' at its end.";
}

}  // namespace

RuleSums RuleSumsOf(int complexity, int variant) {
  // The engine's own table decides, so that an exported rule always matches the growth.
  growth::RulePair rule = growth::LookUpRule(complexity, variant);
  return {rule.BirthSum, rule.KeepSum};
}

std::string DiagonalMapRule(const RuleSums& sums) {
  std::vector<uint8_t> bits(64, 0);
  for (int index = 0; index < 512; ++index) {
    // Bit 8 of the index is NW, then N NE W C E SW S, bit 0 SE.
    int corners = ((index >> 8) & 1) + ((index >> 6) & 1) + ((index >> 2) & 1) + (index & 1);
    bool centre = (index >> 4) & 1;
    bool live = corners == sums.birth || (centre && corners == sums.keep);
    if (live) bits[index / 8] |= static_cast<uint8_t>(0x80 >> (index % 8));
  }
  return platform::Base64(bits, platform::Base64Alphabet::kStandard);
}

std::string GollyRule(int complexity, const RuleSums& sums) {
  if (complexity == 2) return "MAP" + DiagonalMapRule(sums);
  std::string rule = "B" + Digits({sums.birth}) + "/S" + Digits({sums.birth, sums.keep});
  return complexity == 1 ? rule + "V" : rule;
}

std::string PatternText(const core::LifeForm& life, const std::string& name,
                        const std::string& rule) {
  return HeaderText(life, name, rule) + CellRuns(SeedGrid(life));
}

std::optional<std::string> ParsePattern(const std::string& text, Pattern& pattern) {
  pattern = Pattern{};
  const bool marked = text.rfind(kByteOrderMark, 0) == 0;
  std::vector<std::string> lines = SplitLines(marked ? text.substr(3) : text);
  std::size_t n = ReadComments(lines, pattern);
  // The header line "x = ..." comes first after the comments.
  while (n < lines.size() && Trim(lines[n]).empty()) ++n;
  if (n == lines.size() || !IsHeader(lines[n])) return "It has no 'x =' header line.";
  ParseHeader(lines[n], pattern);
  ++n;
  return ReadCells(lines, n, pattern);
}

std::optional<std::string> PlaceSeed(const Pattern& pattern, std::array<int16_t, 16>& rows) {
  if (pattern.live.empty()) return "It has no live cell.";
  int min_row = pattern.live[0].first, max_row = min_row;
  int min_column = pattern.live[0].second, max_column = min_column;
  for (auto [row, column] : pattern.live) {
    min_row = std::min(min_row, row), max_row = std::max(max_row, row);
    min_column = std::min(min_column, column), max_column = std::max(max_column, column);
  }
  int width = pattern.width > 0 ? pattern.width : max_column + 1;
  int height = pattern.height > 0 ? pattern.height : max_row + 1;
  // The centre of the pattern goes on the centre of the seed square.
  int top = FloorHalf(height - kSeedSide), left = FloorHalf(width - kSeedSide);
  bool fits = min_row - top >= 0 && max_row - top < kSeedSide && min_column - left >= 0 &&
              max_column - left < kSeedSide;
  if (!fits) {
    int box_height = max_row - min_row + 1, box_width = max_column - min_column + 1;
    if (box_height > kSeedSide || box_width > kSeedSide) {
      return "It is " + std::to_string(box_width) + " x " + std::to_string(box_height) +
             " cells; a seed is 15 x 15.";
    }
    top = min_row - (kSeedSide - box_height) / 2;
    left = min_column - (kSeedSide - box_width) / 2;
  }
  rows.fill(0);
  for (auto [row, column] : pattern.live)
    rows[row - top + 1] = static_cast<int16_t>(rows[row - top + 1] | (1 << (14 - (column - left))));
  return std::nullopt;
}

PatternValues ReadPatternValues(const Pattern& pattern) {
  PatternValues values;
  for (const std::string& comment : pattern.comments) {
    auto tagged = [&](const char* tag) {
      return platform::Upper(comment).rfind(platform::Upper(tag), 0) == 0;
    };
    std::vector<long> numbers = Numbers(comment);
    if (tagged(kTableTag)) {
      // The whole table, which also holds colours off the chain: it wins over the chain.
      bool good = numbers.size() == 16 &&
                  std::all_of(numbers.begin(), numbers.end(), [](long n) { return n <= 15; });
      if (!good) continue;
      std::array<int16_t, 16> table{};
      for (int k = 1; k <= 15; ++k) table[k] = static_cast<int16_t>(numbers[k]);
      values.chain = std::make_pair(static_cast<int16_t>(numbers[0]), table);
      values.table_given = true;
    } else if (tagged(kKindTag)) {
      if (numbers.size() == 2 && numbers[0] >= 1 && numbers[0] <= 3 && numbers[1] >= 1 &&
          numbers[1] <= 3)
        values.kind =
            std::make_pair(static_cast<int16_t>(numbers[0]), static_cast<int16_t>(numbers[1]));
    } else if (tagged(kChainTag)) {
      if (values.table_given) continue;
      // The same rules as a typed chain: 1 to 9 distinct colours 1..15, then 0.
      bool good = numbers.size() >= 2 && numbers.size() <= 10 && numbers.back() == 0;
      std::set<long> seen;
      for (std::size_t k = 0; good && k + 1 < numbers.size(); ++k)
        good = numbers[k] >= 1 && numbers[k] <= 15 && seen.insert(numbers[k]).second;
      if (!good) continue;
      std::array<int16_t, 16> table{};
      for (std::size_t k = 0; k + 1 < numbers.size(); ++k)
        table[numbers[k]] = static_cast<int16_t>(numbers[k + 1]);
      values.chain = std::make_pair(static_cast<int16_t>(numbers[0]), table);
    } else if (tagged(kDelayTag) && numbers.size() == 1 && core::IsGrowthDelay(numbers[0])) {
      values.delay = static_cast<int16_t>(numbers[0]);
    } else if (tagged(kCyclesTag) && numbers.size() == 1 && core::IsCycleLimit(numbers[0])) {
      values.cycles = static_cast<int16_t>(numbers[0]);
    }
  }
  return values;
}

std::string NormalRule(const std::string& rule) {
  std::string text = Trim(rule.substr(0, rule.find(':')));
  if (platform::Upper(text).rfind("MAP", 0) == 0) {
    std::string map = text.substr(3);
    map.erase(map.find_last_not_of('=') + 1);
    return "MAP" + map;
  }
  std::string upper = platform::Upper(text);
  bool orthogonal = !upper.empty() && upper.back() == 'V';
  if (orthogonal) upper.pop_back();
  std::set<int> birth, survival;
  std::size_t slash = upper.find('/');
  bool lettered = upper.find('B') != std::string::npos || upper.find('S') != std::string::npos;
  std::set<int>* into = nullptr;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    char c = upper[i];
    if (lettered) {
      if (c == 'B')
        into = &birth;
      else if (c == 'S')
        into = &survival;
      else if (std::isdigit(static_cast<unsigned char>(c)) && into)
        into->insert(c - '0');
      else if (c != '/')
        return upper;
    } else {
      // The old form: survival counts, a slash, birth counts.
      if (c == '/') continue;
      if (!std::isdigit(static_cast<unsigned char>(c))) return upper;
      (slash == std::string::npos || i < slash ? survival : birth).insert(c - '0');
    }
  }
  return "B" + Digits(birth) + "/S" + Digits(survival) + (orthogonal ? "V" : "");
}

}  // namespace editor
