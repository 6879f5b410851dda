// The one UTF-8 decoder: well-formed sequences give their code points, and every kind of
// malformed one gives the mark and moves one byte on.
#include "system/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u32string Decoded(const std::string& bytes) {
  std::u32string out;
  const auto* at = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint8_t* end = at + bytes.size();
  while (at < end) out += platform::NextUtf8(at, end);
  return out;
}

TEST(Utf8, DecodesWellFormedAndMarksTheRest) {
  constexpr char32_t kMark = platform::kNotACharacter;
  struct Case {
    std::string bytes;
    std::u32string code_points;
    bool well_formed;
  };
  const std::vector<Case> cases = {
      {"A~", U"A~", true},
      {"\xC3\xA9", U"\u00E9", true},
      {"\xE2\x96\x88", U"\u2588", true},
      {"\xF0\x9F\x98\x80", U"\U0001F600", true},
      {"\xEF\xBF\xBD", U"\uFFFD", true},
      {"\x80" "A", {kMark, U'A'}, false},                        // a stray continuation byte
      {"\xC3", {kMark}, false},                               // cut short
      {"\xE2\x96!", {kMark, kMark, U'!'}, false},            // cut short before a character
      {"\xC0\x80", {kMark, kMark}, false},                   // over-long
      {"\xE0\x80\x80", {kMark, kMark, kMark}, false},       // over-long
      {"\xED\xA0\x80", {kMark, kMark, kMark}, false},       // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", {kMark, kMark, kMark, kMark}, false},  // above U+10FFFF
      {"\xFF", {kMark}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decoded(c.bytes), c.code_points) << c.code_points.size();
    EXPECT_EQ(platform::DecodeUtf8(c.bytes).has_value(), c.well_formed) << c.code_points.size();
  }
}

TEST(Utf8, EncodesWhatItDecodes) {
  for (char32_t c : {U'\0', U'A', U'\u00E9', U'\u2588', U'\uFFFD', U'\U0001F600', U'\U0010FFFF'})
    EXPECT_EQ(platform::DecodeUtf8(platform::Utf8(c)), std::u32string(1, c));
}

}  // namespace
