/*
 * Checks how TypedNumber turns typed text into an int16_t: it takes the leading number, ignores
 * what follows, and gives 0 when there is none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "display/prompts.h"

namespace {

TEST(TypedNumber, LeadingNumberRoundedHalfAwayFromZero) {
  // 32767.5 has no value because rounding would take it to 32768, one past the largest int16_t.
  const std::vector<std::pair<std::string, std::optional<int16_t>>> cases = {
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"7", 7},
      {"  12", 12},
      {"+3", 3},
      {"-1", -1},
      {"2.4", 2},
      {"2.5", 3},
      {"2.49", 2},
      {"-2.5", -3},
      {"-0.4", 0},
      {".5", 1},
      {"3abc", 3},
      {"4.", 4},
      {"5 6", 5},
      {"1e3", 1},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},
      {"99999", std::nullopt},
      {"32767.5", std::nullopt},
      {"123456789012345678901234567890", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(display::TypedNumber(text), value) << text;
}

}  // namespace
