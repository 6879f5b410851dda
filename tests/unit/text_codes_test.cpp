// The text codes of the programs: the one UTF-8 decoder (well-formed sequences give their
// code points, every kind of malformed one the mark, one byte on) and base64.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/base64.h"
#include "system/utf8.h"

namespace {

// NextUtf8 moves `at` forward itself, so the loop ends only because each call takes at least one
// byte, even on malformed input. Bytes are read as uint8_t so that those above 0x7F do not turn
// negative.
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
      {"\x80"
       "A",
       {kMark, U'A'},
       false},                                                    // a stray continuation byte
      {"\xC3", {kMark}, false},                                   // cut short
      {"\xE2\x96!", {kMark, kMark, U'!'}, false},                 // cut short before a character
      {"\xC0\x80", {kMark, kMark}, false},                        // over-long
      {"\xE0\x80\x80", {kMark, kMark, kMark}, false},             // over-long
      {"\xED\xA0\x80", {kMark, kMark, kMark}, false},             // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", {kMark, kMark, kMark, kMark}, false},  // above U+10FFFF
      {"\xFF", {kMark}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decoded(c.bytes), c.code_points) << c.code_points.size();
    // DecodeUtf8 takes the string whole or not at all: one malformed sequence leaves it without a
    // value, where the loop in Decoded goes on and puts marks in the text.
    EXPECT_EQ(platform::DecodeUtf8(c.bytes).has_value(), c.well_formed) << c.code_points.size();
  }
}

TEST(Utf8, EncodesWhatItDecodes) {
  // The values cover each encoded length: U+0000 and A take one byte, U+00E9 two, U+2588 and
  // U+FFFD three, the last two four. The zero also shows that neither direction stops at a NUL.
  for (char32_t c : {U'\0', U'A', U'\u00E9', U'\u2588', U'\uFFFD', U'\U0001F600', U'\U0010FFFF'})
    EXPECT_EQ(platform::DecodeUtf8(platform::Utf8(c)), std::u32string(1, c));
}

TEST(Base64, BothAlphabetsUnpaddedAndBack) {
  using platform::Base64Alphabet;
  // No padding is written. 0xFB 0xFF splits into 111110, 111111 and 1111 filled up to 111100, that
  // is 62, 63 and 60, which gives "+/8".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},           {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF", "+/8"}};
  for (const auto& [text, digits] : cases) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(platform::Base64(bytes, Base64Alphabet::kStandard), digits);
    EXPECT_EQ(platform::FromBase64(digits, Base64Alphabet::kStandard), bytes);
  }
  // Only digits 62 and 63 differ between the alphabets, so the same bytes give "-_8" here.
  EXPECT_EQ(platform::Base64({0xFB, 0xFF}, Base64Alphabet::kUrl), "-_8");
  // Decoding is strict: digits of the other alphabet are refused, and so is a trailing '='.
  EXPECT_EQ(platform::FromBase64("-_8", Base64Alphabet::kStandard), std::nullopt);
  EXPECT_EQ(platform::FromBase64("Zm9v=", Base64Alphabet::kStandard), std::nullopt);
}

}  // namespace
