// The life form's link code: what it makes, and every kind of damaged code refused in words.
#include "store/life_link.h"

#include <gtest/gtest.h>

#include "store/collection_files.h"
#include "zoo_fixtures.h"

namespace {

using store::DecodeLifeLink;
using store::EncodeLifeLink;
using store::LinkedLifeForm;

// Checks that a name and a record survive the trip through a link code, and that spoiled codes
// come back as words. EncodeLifeLink makes the code, and DecodeLifeLink returns a variant holding
// either the life form or the text of the problem, so the tests look at which one it holds before
// reading it. Both tests start from this one sample record.
std::vector<uint8_t> SampleRecord() {
  return store::EncodeZooRecord(testing_support::FixtureLifeForm(3), 321);
}

TEST(LifeLinkTest, ACodeGivesBackItsNameAndRecord) {
  const std::vector<uint8_t> record = SampleRecord();
  const std::string code = EncodeLifeLink("GLIDER", record);
  EXPECT_EQ(code.size(), 91u);
  EXPECT_EQ(
      code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos)
      << code;
  for (const std::string& given :
       {code, "index.html#lf=" + code, "https://example.org/life/index.html#lf=" + code + "&x=1"}) {
    SCOPED_TRACE(given);
    auto decoded = DecodeLifeLink(given);
    // The message is evaluated only when the assertion fails; on success, getting the string from
    // the variant would throw.
    ASSERT_TRUE(std::holds_alternative<LinkedLifeForm>(decoded)) << std::get<std::string>(decoded);
    // The name comes back filled with blanks to eight characters.
    EXPECT_EQ(std::get<LinkedLifeForm>(decoded).name, "GLIDER  ");
    EXPECT_EQ(std::get<LinkedLifeForm>(decoded).record, record);
  }
  EXPECT_EQ(store::LifeLinkOf("index.html", "GLIDER", record), "index.html#lf=" + code);
  // The check covers the name: another name is another code.
  EXPECT_NE(EncodeLifeLink("GLIDES", record), code);
}

TEST(LifeLinkTest, DamagedCodesAreRefusedInWords) {
  const std::string code = EncodeLifeLink("GLIDER", SampleRecord());
  std::string flipped = code;
  // Choosing between A and B guarantees a different character that is still in the alphabet, so
  // the check has to catch it.
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
  std::string last_bits = code;
  // 91 characters of 6 bits carry 546 bits, two more than 68 whole bytes, so a change in the spare
  // bits must be refused too.
  last_bits.back() = static_cast<char>(last_bits.back() + 1);
  std::vector<uint8_t> bad_habitat = SampleRecord();
  // Changed before encoding, so the check matches and the refusal comes from the record's content.
  bad_habitat[50] = 16;  // an even habitat
  std::vector<uint8_t> short_record = SampleRecord();
  short_record.resize(20);
  struct Case {
    std::string code;
    std::string problem;  // the start of the words
  };
  // Replacing character 40 keeps the length at 91, so the length test does not hide the bad
  // character. Without "#lf=", the whole text counts as the code, hence the 10 characters of
  // "index.html".
  const Case cases[] = {
      {"", "the link holds no life form code"},
      {"index.html#lf=", "the link holds no life form code"},
      {"index.html", "the code is 10 characters long, not 91"},
      {code.substr(0, 90), "the code is 90 characters long, not 91"},
      {code + "A", "the code is 92 characters long, not 91"},
      {code.substr(0, 40) + "+" + code.substr(41), "the code holds a character"},
      {code.substr(0, 40) + "=" + code.substr(41), "the code holds a character"},
      {flipped, "the code is damaged: its check does not match"},
      {last_bits, "the code is damaged"},
      {EncodeLifeLink("", SampleRecord()), "the code's name is only blanks"},
      {EncodeLifeLink("A\x1b[2J", SampleRecord()),
       "the code's name is no zoo name: byte 27 is not taken"},
      {EncodeLifeLink("GLIDER", bad_habitat), "the code's life form cannot grow: habitat size 16"},
      {EncodeLifeLink("GLIDER", short_record), "the code's life form cannot grow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto decoded = DecodeLifeLink(c.code);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_EQ(std::get<std::string>(decoded).substr(0, c.problem.size()), c.problem);
  }
}

}  // namespace
