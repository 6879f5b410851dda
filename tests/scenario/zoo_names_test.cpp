// One alphabet for zoo names: every way a name comes into the zoo folds it as the name
// prompt does, or refuses it and says which characters a name may hold.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "collections/collections.h"
#include "editor/command_line.h"
#include "scenario.h"
#include "start/command_line.h"
#include "store/collection_files.h"
#include "store/life_link.h"
#include "store/stores.h"
#include "store/tar_archive.h"
#include "system/report_text.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunEditor(Scenario& s, const std::vector<std::string>& arguments) {
  static constexpr platform::ProgramInfo kInfo{"EDITOR", "The editor.", editor::kCommandOptions};
  const platform::ParsedCommandLine parsed = platform::ParseCommandLine(kInfo, "EDITOR", arguments);
  if (parsed.kind == platform::ParsedCommandLine::Kind::UsageError)
    return {2, "", platform::UsageErrorText("EDITOR", parsed.error)};
  std::ostringstream out, err;
  const int status = editor::RunCommand(parsed.line, s.dir, out, err, s.dir);
  return {status, out.str(), err.str()};
}

// The names the zoo holds after one way in, from an empty zoo.
std::vector<std::string> NamesAfter(const std::function<void(Scenario&)>& way) {
  Scenario s;
  s.WriteBytes("ZOOLIFES.RND", "");
  way(s);
  store::Zoo zoo(s.dir);
  zoo.Open();
  std::vector<std::string> names;
  for (int n = 1; n <= zoo.Count(); ++n) names.push_back(zoo.Name(n));
  return names;
}

const std::string kPlainPattern = "x = 1, y = 1\no!\n";

TEST(ZooNames, EveryWayInFoldsAsThePromptDoesOrRefusesAndSaysWhatIsTaken) {
  const std::string taken = "a zoo name is " + std::string(store::kZooNameCharacters);
  struct Case {
    std::string text;
    std::string given;      // the name given whole (an argument, a link), or "" when refused
    std::string refusal;    // the words of the refusal
    std::string from_file;  // the default name of a file of that name
    std::optional<std::string> typed;  // what the prompt makes of the keys, where they are keys
  };
  const Case cases[] = {
      {"glider", "GLIDER  ", "", "GLIDER  ", "GLIDER  "},
      {"A b-1", "A B-1   ", "", "A B-1   ", "A B-1   "},
      {"!#@?;=", "!#@?;=  ", "", "!#@?;=  ", "!#@?;=  "},
      {"A_B", "", "'_' is not taken; " + taken, "A B     ", "A?B     "},
      {"my_glider2", "", "'_' is not taken; " + taken, "MY GLIDE", "MY?GLIDE"},
      {"x{y}", "", "'{' is not taken; " + taken, "X Y     ", "XY      "},
      {"~tilde", "", "'~' is not taken; " + taken, "TILDE   ", "TILDE   "},
      {"back\\", "", "'\\' is not taken; " + taken, "BACK    ", "BACK<   "},
      {"NINECHARS", "", "it is longer than 8; " + taken, "NINECHAR", "NINECHAR"},
      {"\xc3\x84pfel", "", "byte 195 is not taken; " + taken, "PFEL    ", std::nullopt},
  };
  const auto record = store::EncodeZooRecord(FixtureLifeForm(3), 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> given =
        c.given.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.given};
    // --import FILE NAME: a usage error, before the file is read.
    std::string words;
    EXPECT_EQ(NamesAfter([&](Scenario& s) {
                s.WriteBytes("plain.rle", kPlainPattern);
                const Outcome outcome = RunEditor(s, {"--import", "plain.rle", c.text});
                EXPECT_EQ(outcome.status, c.given.empty() ? 2 : 0) << outcome.err;
                words = outcome.err;
              }),
              given);
    EXPECT_EQ(words, c.given.empty()
                         ? "EDITOR: the name '" + platform::EscapedText(c.text) +
                               "' is no zoo name: " + c.refusal + " (try 'EDITOR --help')\n"
                         : "");
    // --import-link CODE NAME.
    const std::string link = store::LifeLinkOf("index.html", "LINKED", record);
    EXPECT_EQ(NamesAfter([&](Scenario& s) {
                const Outcome outcome = RunEditor(s, {"--import-link", link, c.text});
                EXPECT_EQ(outcome.status, c.given.empty() ? 1 : 0) << outcome.err;
                EXPECT_EQ(outcome.err, c.given.empty()
                                           ? "EDITOR: the name '" + platform::EscapedText(c.text) +
                                                 "' is no zoo name: " + c.refusal + "\n"
                                           : "");
              }),
              given);
    // A link whose code carries the name (--import-link CODE, and a link the page opens).
    if (c.text.size() <= store::kNameLength) {
      auto decoded = store::DecodeLifeLink(store::LifeLinkOf("index.html", c.text, record));
      if (c.given.empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
        EXPECT_EQ(std::get<std::string>(decoded), "the code's name is no zoo name: " + c.refusal);
      } else {
        ASSERT_TRUE(std::holds_alternative<store::LinkedLifeForm>(decoded));
        EXPECT_EQ(std::get<store::LinkedLifeForm>(decoded).name, c.given);
      }
      EXPECT_EQ(NamesAfter([&](Scenario& s) {
                  RunEditor(s, {"--import-link", store::LifeLinkOf("index.html", c.text, record)});
                }),
                given);
    }
    // A restored zoo.
    if (c.text.size() <= store::kNameLength) {
      std::string err;
      EXPECT_EQ(NamesAfter([&](Scenario& s) {
                  const std::string seeds(store::kSeedRecordLength, '\0');
                  s.WriteBytes("IN.TAR",
                               store::TarOf({{"ZOONAMES.SEQ", store::NameLine(c.text) + "\x1a"},
                                             {"ZOOLIFES.RND", Text(record)},
                                             {"SEEDNUMS.SEQ", store::SeedCountsText({})},
                                             {"SEEDS.RND", ""}},
                                            0));
                  err = RunEditor(s, {"--restore", "IN.TAR"}).err;
                }),
                given);
      EXPECT_EQ(err, c.given.empty() ? "EDITOR: IN.TAR is no backup of a zoo: its ZOONAMES.SEQ "
                                       "line 1 is no zoo name: " +
                                           c.refusal + "\n"
                                     : "");
    }
    // --import FILE: the file's name gives the name.
    EXPECT_EQ(NamesAfter([&](Scenario& s) {
                s.WriteBytes(c.text + ".rle", kPlainPattern);
                const Outcome outcome = RunEditor(s, {"--import", c.text + ".rle"});
                EXPECT_EQ(outcome.status, 0) << outcome.err;
              }),
              std::vector<std::string>{c.from_file});
    // The pattern's own name gives it the same way.
    EXPECT_EQ(NamesAfter([&](Scenario& s) {
                s.WriteBytes("named.rle", "#N " + c.text + "\n" + kPlainPattern);
                RunEditor(s, {"--import", "named.rle"});
              }),
              std::vector<std::string>{c.from_file});
    // The name prompt, key by key.
    if (c.typed) {
      Scenario s;
      StartAtMenu(s);
      s.program.screen.ClearScreen();
      for (unsigned char key : c.text) s.keys.Type(platform::CharKey(key));
      s.keys.Type(platform::CharKey('\r'));
      EXPECT_EQ(collections::AskForZooName(s.program, ""), *c.typed);
    }
  }
}

}  // namespace
