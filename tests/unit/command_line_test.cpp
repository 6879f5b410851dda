/*
 * Checks how a list of arguments becomes a parsed command line, and what is then read from it. A
 * small made-up program description supplies options of its own, which the parser accepts beside
 * the common ones such as --data-dir and --help. Parsing settles first whether to run, to show
 * help or the version, or to report a usage error. Only a line that is to run goes on to the
 * readers of the start answers and the growth comforts, and these check the values that parsing
 * let through. Other tests cover the help text, the program's name and the options passed on to a
 * partner program.
 */
#include "start/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "start/run_program.h"

namespace {

using Kind = platform::ParsedCommandLine::Kind;

// A program with options of its own: a handed-on flag, a verb with an optional
// second value and one with a required value.
constexpr platform::Option kOwnOptions[] = {
    {"--look", "", "a flag for both programs of the pair", true},
    {"--export", "NAME [FILE]", "export the life form NAME"},
    {"--scale", "K", "cells of K pixels"},
};
// The value texts of the options also steer the parser: NAME is required and [FILE], in brackets,
// may be left out. That is why --export alone is refused with "needs NAME".
constexpr platform::ProgramInfo kInfo{"demo", "A program to read options for.", kOwnOptions};

platform::ParsedCommandLine Parse(const std::vector<std::string>& arguments) {
  return platform::ParseCommandLine(kInfo, "demo", arguments);
}

// An optional value is taken only if the next argument does not look like an option: in --export
// ALPHA --scale 4 the export gets ALPHA alone. A required value takes whatever follows, even -odd.
// A bare -- with nothing after it changes nothing.
TEST(CommandLine, ReadsOptionsAndTheirValues) {
  struct Case {
    std::vector<std::string> arguments;
    std::string option;
    std::vector<std::string> values;
  };
  const std::vector<Case> cases = {
      {{"--data-dir", "zoo"}, "--data-dir", {"zoo"}},
      {{"--data-dir=zoo"}, "--data-dir", {"zoo"}},
      {{"--data-dir", "-odd"}, "--data-dir", {"-odd"}},  // a required value may begin with -
      {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir", {"b"}},  // the last one counts
      {{"--look"}, "--look", {}},
      {{"--export", "ALPHA"}, "--export", {"ALPHA"}},
      {{"--export", "ALPHA", "out.gif"}, "--export", {"ALPHA", "out.gif"}},
      {{"--export", "ALPHA", "--scale", "4"}, "--export", {"ALPHA"}},
      {{"--export", "ALPHA", "--scale", "4"}, "--scale", {"4"}},
      {{"--export=ALPHA", "out.gif"}, "--export", {"ALPHA", "out.gif"}},
      {{"--look", "--"}, "--look", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    platform::ParsedCommandLine parsed = Parse(c.arguments);
    ASSERT_EQ(parsed.kind, Kind::Run) << parsed.error;
    auto values = parsed.line.Values(c.option);
    // A flag that was given has an empty list of values, which is not the same as having no list.
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, c.values);
  }
  EXPECT_FALSE(Parse({}).line.Has("--look"));
  EXPECT_FALSE(Parse({"--look"}).line.Value("--data-dir").has_value());
}

// Names must match in full, so --color is not taken for --colour. The bare -- ends the options but
// does not make room for other arguments, as none are accepted. An unknown option is reported even
// when --help comes before it.
TEST(CommandLine, RefusesWhatItDoesNotKnowWithOneLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--color"}, "unknown option '--color'"},
      {{"--colour"}, "option '--colour' needs yes|no"},
      {{"-x"}, "unknown option '-x'"},
      {{"zoo"}, "unexpected argument 'zoo'"},
      {{"--", "zoo"}, "unexpected argument 'zoo'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--data-dir"}, "option '--data-dir' needs DIR"},
      {{"--export"}, "option '--export' needs NAME"},
      {{"--look=yes"}, "option '--look' takes no value"},
      {{"--help", "--color"}, "unknown option '--color'"},
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    platform::ParsedCommandLine parsed = Parse(arguments);
    EXPECT_EQ(parsed.kind, Kind::UsageError);
    EXPECT_EQ(parsed.error, error);
  }
  EXPECT_EQ(platform::UsageErrorText("demo", "unknown option '--color'"),
            "demo: unknown option '--color' (try 'demo --help')\n");
}

// The answers are stored as the program keeps them: yes is 1 and no is 0, and machine speeds 1 to
// 6 become settings 0 to 5. Without the option the answer stays empty. The spelling must be exact,
// so YES and 06 are refused. An escape character is shown as the text \x1b in the message, so that
// the terminal does not obey it.
TEST(CommandLine, ColourAndMachineSpeedAnswerTheStartQuestions) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> colour_mode, speed_setting;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt, std::nullopt, ""},
      {{"--colour", "yes"}, 1, std::nullopt, ""},
      {{"--colour=no"}, 0, std::nullopt, ""},
      {{"--machine-speed", "1"}, std::nullopt, 0, ""},
      {{"--machine-speed", "6", "--colour", "no"}, 0, 5, ""},
      {{"--machine-speed", "2", "--machine-speed", "4"}, std::nullopt, 3, ""},
      {{"--colour", "YES"},
       std::nullopt,
       std::nullopt,
       "option '--colour' takes yes or no, not 'YES'"},
      {{"--colour", "\x1b]2;x"},
       std::nullopt,
       std::nullopt,
       "option '--colour' takes yes or no, not '\\x1b]2;x'"},
      {{"--machine-speed", "0"},
       std::nullopt,
       std::nullopt,
       "option '--machine-speed' takes a number from 1 to 6, not '0'"},
      {{"--machine-speed", "7"},
       std::nullopt,
       std::nullopt,
       "option '--machine-speed' takes a number from 1 to 6, not '7'"},
      {{"--machine-speed", "06"},
       std::nullopt,
       std::nullopt,
       "option '--machine-speed' takes a number from 1 to 6, not '06'"},
      {{"--machine-speed", ""},
       std::nullopt,
       std::nullopt,
       "option '--machine-speed' takes a number from 1 to 6, not ''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    platform::ParsedCommandLine parsed = Parse(c.arguments);
    // Parsing accepts a wrong value such as speed 7, because it only checks that a value is there.
    // The range is checked by ReadStartAnswers.
    ASSERT_EQ(parsed.kind, Kind::Run) << parsed.error;
    platform::StartAnswers answers;
    std::optional<std::string> error = platform::ReadStartAnswers(parsed.line, answers);
    EXPECT_EQ(error.value_or(""), c.error);
    if (!error) {
      EXPECT_EQ(answers.colour_mode, c.colour_mode);
      EXPECT_EQ(answers.speed_setting, c.speed_setting);
    }
  }
  // Neither goes on to the partner: a return start asks nothing.
  EXPECT_TRUE(Parse({"--colour", "yes", "--machine-speed", "3"}).line.HandedOn().empty());
}

// Help wins over the version when both are given. The other arguments must still be valid ones,
// since an unknown option is an error even beside --help.
TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsGiven) {
  EXPECT_EQ(Parse({"--help"}).kind, Kind::Help);
  EXPECT_EQ(Parse({"--look", "--help", "--version"}).kind, Kind::Help);
  EXPECT_EQ(Parse({"--version"}).kind, Kind::Version);
  EXPECT_EQ(Parse({"--data-dir", "x", "--version"}).kind, Kind::Version);
  EXPECT_EQ(platform::VersionText("demo").rfind("demo ", 0), 0u);
}

TEST(CommandLine, HelpListsEveryOptionWithItsValuesInOneColumn) {
  std::string help = platform::HelpText(kInfo, "demo", "Where the data lives.\n");
  EXPECT_EQ(help.rfind("Usage: demo [OPTION]...\nA program to read options for.\n", 0), 0u);
  const std::vector<std::pair<std::string, std::string>> options = {
      {"--data-dir DIR", "keep the zoo"},   {"--export NAME [FILE]", "export the life"},
      {"--help", "show this help and end"}, {"--look", "a flag for both"},
      {"--scale K", "cells of K pixels"},   {"--version", "show the version and end"}};
  std::set<std::size_t> help_columns;
  std::size_t previous = 0;
  for (const auto& [heading, text] : options) {
    // The two blanks after the heading make the match cover all of it, so that --export NAME
    // without [FILE] would not pass.
    std::size_t line = help.find("\n  " + heading + "  ");
    ASSERT_NE(line, std::string::npos) << heading << "\n" << help;
    EXPECT_GT(line, previous) << "in order of their names";
    previous = line;
    std::size_t text_at = help.find(text, line);
    ASSERT_NE(text_at, std::string::npos);
    // The 3 stands for the line feed and the two blanks before the heading. From there on only
    // blanks may come before the text.
    EXPECT_EQ(help.find_first_not_of(' ', line + 3 + heading.size()), text_at);
    help_columns.insert(text_at - line);
  }
  // The set holds the distance from line start to text for each option, so a single element means
  // that all the texts are aligned.
  EXPECT_EQ(help_columns.size(), 1u);
  EXPECT_NE(help.find("\n\nWhere the data lives.\n"), std::string::npos);
}

// Only --look carries the mark in the table above. It was given twice and is handed on twice,
// while --export and --data-dir stay behind with their values.
TEST(CommandLine, HandsOnOnlyTheOptionsMarkedSoWithTheirValues) {
  platform::ParsedCommandLine parsed =
      Parse({"--export", "ALPHA", "--look", "--data-dir", "zoo", "--look"});
  EXPECT_EQ(parsed.line.HandedOn(), (std::vector<std::string>{"--look", "--look"}));
}

// The last part of the path is the name, with its case kept. An empty or null path falls back on
// the name in the program description.
TEST(CommandLine, TheNameComesFromHowTheProgramWasCalled) {
  EXPECT_EQ(platform::ProgramNameFrom(kInfo, "/usr/bin/lifeforms-editor"), "lifeforms-editor");
  EXPECT_EQ(platform::ProgramNameFrom(kInfo, "./EDITOR"), "EDITOR");
  EXPECT_EQ(platform::ProgramNameFrom(kInfo, ""), "demo");
  EXPECT_EQ(platform::ProgramNameFrom(kInfo, nullptr), "demo");
}

TEST(CommandLine, TheComfortsOfAGrowthRunComeFromTheirOptionsAndGoToThePartner) {
  struct Case {
    std::vector<std::string> arguments;
    bool status_line;
    bool stop_when_settled;
  };
  const std::vector<Case> cases = {
      {{}, true, false},
      {{"--no-status"}, false, false},
      {{"--stop-when-settled"}, true, true},
      {{"--stop-when-settled", "--no-status"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    platform::ParsedCommandLine parsed = Parse(c.arguments);
    ASSERT_EQ(parsed.kind, Kind::Run) << parsed.error;
    platform::Comforts comforts = platform::ComfortsOf(parsed.line);
    EXPECT_EQ(comforts.status_line, c.status_line);
    EXPECT_EQ(comforts.stop_when_settled, c.stop_when_settled);
    // Both options are handed on in the order they were given, so the partner program grows with
    // the same comforts.
    EXPECT_EQ(parsed.line.HandedOn(), c.arguments);
  }
  EXPECT_EQ(Parse({"--no-status=yes"}).error, "option '--no-status' takes no value");
  std::string help = platform::HelpText(kInfo, "demo", "");
  EXPECT_NE(help.find("\n  --no-status  "), std::string::npos) << help;
  EXPECT_NE(help.find("\n  --stop-when-settled  "), std::string::npos) << help;
}

}  // namespace
