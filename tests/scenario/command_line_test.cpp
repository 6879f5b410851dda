// The editor from the command line: what each form of arguments prints, writes and exits with.
#include "editor/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

#include "editor/growth_pictures.h"
#include "editor/pattern_file.h"
#include "picture_files.h"
#include "scenario.h"
#include "start/command_line.h"
#include "store/collection_files.h"
#include "store/life_link.h"
#include "store/tar_archive.h"
#include "system/file_change.h"
#include "system/file_steps.h"
#include "zoo_fixtures.h"

namespace {

// Fixture life form k, growing for 20 + k generations at most.
core::LifeForm Sample(int k) {
  // The number k sets both fields below, so a form can be told apart by its limit alone: ALPHA is
  // Sample(1) and its limit of 21 is the last column of its --list line. Changing either formula
  // changes texts that the tests compare word for word.
  core::LifeForm life = testing_support::FixtureLifeForm(k);
  life.GrowthDelay = static_cast<int16_t>(1000 * k);
  life.CycleLimit = static_cast<int16_t>(20 + k);
  return life;
}

// The order gives the numbers: name k in this list goes with record k, counted from 1. "NO/WAY"
// holds a slash, which an export's own file name turns into NO_WAY.PNG. "12" is a name made of
// digits in a zoo of four, so "--export-rle 12" must find it by name, while "4" reaches the same
// form by number.
const std::vector<std::string> kNames = {"ALPHA", "BETA", "NO/WAY", "12"};

// Each test gets a new fixture and so a zoo of its own. Within one test the folder lives on, and
// later runs see what earlier ones wrote.
class CommandLineTest : public ::testing::Test {
 protected:
  testing_support::Scenario s;

  // Names and records are built in one loop because the zoo pairs them only by position: line k of
  // the list belongs to the k-th record.
  void SetUp() override {
    std::string lines, records;
    for (std::size_t k = 0; k < kNames.size(); ++k) {
      lines += store::NameLine(kNames[k]);
      // k counts from 0 here, the fixture life forms and the zoo's numbers from 1.
      const core::LifeForm life = Sample(static_cast<int>(k) + 1);
      auto record = store::EncodeZooRecord(life, life.CycleLimit);
      records.append(record.begin(), record.end());
    }
    // The \x1a ends the name list. The import test counts on it being the last byte when it works
    // out where a new line goes.
    s.WriteBytes("ZOONAMES.SEQ", lines + "\x1a");
    s.WriteBytes("ZOOLIFES.RND", records);
  }

  // Status is 0 for done, 1 for a command that failed and 2 for a usage error, or kScreen when no
  // command was given. Since kScreen is -1, it can't be mistaken for one of the other three.
  struct Outcome {
    int status;
    std::string out, err;
  };
  // As the editor's main does it: the common options answered first, then a command,
  // or the screen (status kScreen).
  static constexpr int kScreen = -1;
  // Help, version and usage errors are answered from the parsed arguments alone, before the zoo is
  // touched; that is why --help works even with the name list gone. Only a parsed line with a
  // command in it reaches RunCommand.
  Outcome Run(const std::vector<std::string>& arguments) {
    static constexpr platform::ProgramInfo kInfo{"EDITOR", "The editor.", editor::kCommandOptions};
    const platform::ParsedCommandLine parsed =
        platform::ParseCommandLine(kInfo, "EDITOR", arguments);
    switch (parsed.kind) {
      case platform::ParsedCommandLine::Kind::Help:
        return {0, platform::HelpText(kInfo, "EDITOR", ""), ""};
      case platform::ParsedCommandLine::Kind::Version:
        return {0, platform::VersionText("EDITOR"), ""};
      case platform::ParsedCommandLine::Kind::UsageError:
        return {2, "", platform::UsageErrorText("EDITOR", parsed.error)};
      case platform::ParsedCommandLine::Kind::Run:
        break;
    }
    if (!editor::HasCommand(parsed.line)) return {kScreen, "", ""};
    std::ostringstream out, err;
    // Both folder arguments are the scratch folder, so the zoo is read there and relative file
    // names in the arguments land there too. The terminal flag is left at its default; the test
    // for "-" passes it itself.
    int status = editor::RunCommand(parsed.line, s.dir, out, err, s.dir);
    return {status, out.str(), err.str()};
  }
  // Copies by length, not up to a NUL, so GIF, PNG and record files compare whole.
  std::string FileText(const std::string& name) const {
    auto bytes = s.ReadBytes(name);
    return std::string(bytes.begin(), bytes.end());
  }
};

// One table runs every form against the same folder. The checks after the loop then look at what
// all the runs together left behind.
TEST_F(CommandLineTest, EachFormExitsAndReportsAsItShould) {
  s.WriteBytes("PLAIN", "a file, not a folder");
  // An empty err in a failing case doesn't mean silence: it leaves the exact wording open, and
  // only the general shape of the message is checked.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out;   // the start of what goes to the standard output
    std::string err;   // the whole of what goes to the standard error
    std::string file;  // a file it writes
  };
  // The numbers follow from Sample: ALPHA stops at generation 21, so its GIF has generations 0 to
  // 21, which makes 22 frames, and asking for generation 22 is refused. That refusal has status 1,
  // since it takes the zoo to know it, while a generation of -1 or 3x is a usage error with status
  // 2.
  const Case cases[] = {
      {{"--help"}, 0, "Usage: EDITOR [OPTION]...\n", "", ""},
      {{"--list", "--help"}, 0, "Usage: EDITOR", "", ""},
      {{"--version"}, 0, "EDITOR ", "", ""},
      {{"--list"},
       0,
       "  1  ALPHA     2  1  17     21\n"
       "  2  BETA      3  1  19     22\n"
       "  3  NO/WAY    1  2  21     23\n"
       "  4  12        2  2  23     24\n",
       "",
       ""},
      {{"--export-gif", "ALPHA"}, 0, "Wrote ALPHA.GIF (22 frames)\n", "", "ALPHA.GIF"},
      {{"--export-gif", "beta", "b.gif", "--scale", "2"}, 0, "Wrote b.gif", "", "b.gif"},
      {{"--export-gif=2", "--screen", "--scale=1"}, 0, "Wrote BETA.GIF", "", "BETA.GIF"},
      {{"--export-png", "NO/WAY"}, 0, "Wrote NO_WAY.PNG (the last", "", "NO_WAY.PNG"},
      {{"--export-png", "1", "seed.png", "--generation", "0"},
       0,
       "Wrote seed.png (generation 0)",
       "",
       "seed.png"},
      {{"--export-rle", "12"}, 0, "Wrote 12.RLE (pattern)\n", "", "12.RLE"},
      {{"--export-rle", "4", "four.rle"}, 0, "Wrote four.rle", "", "four.rle"},
      {{"--export-link", "beta"}, 0, "index.html#lf=", "", ""},
      {{"--export-link", "2", "--link-base", "https://example.org/life/"},
       0,
       "https://example.org/life/#lf=",
       "",
       ""},
      // Failures: one line on the standard error, nothing written.
      {{"--export-gif", "GAMMA"}, 1, "", "EDITOR: the zoo has no life form 'GAMMA'\n", ""},
      {{"--export-gif", "5"}, 1, "", "EDITOR: the zoo has no life form '5'\n", ""},
      {{"--export-gif", "TOOLONGNAME"},
       1,
       "",
       "EDITOR: the zoo has no life form 'TOOLONGNAME'\n",
       ""},
      {{"--export-rle", "1", "PLAIN/x.rle"}, 1, "", "", ""},
      {{"--export-gif", "1", "no-folder/x.gif"}, 1, "", "", ""},
      {{"--export-rle", "1", "zoolifes.rnd"}, 1, "", "", ""},
      {{"--export-png", "1", "."}, 1, "", "", ""},
      {{"--export-png", "1", "--generation", "22"},
       1,
       "",
       "EDITOR: ALPHA grows only to generation 21\n",
       ""},
      // Usage errors.
      {{"--bogus"}, 2, "", "EDITOR: unknown option '--bogus' (try 'EDITOR --help')\n", ""},
      {{"list"}, 2, "", "EDITOR: unexpected argument 'list' (try 'EDITOR --help')\n", ""},
      {{"--export-gif"},
       2,
       "",
       "EDITOR: option '--export-gif' needs NAME|NUMBER (try 'EDITOR --help')\n",
       ""},
      {{"--export-png", "1", "--generation", "3", "seed.png"}, 2, "", "", ""},
      {{"--export-gif", "1", "--scale", "x"},
       2,
       "",
       "EDITOR: option '--scale' takes a whole number from 1 to 64, not 'x' (try 'EDITOR "
       "--help')\n",
       ""},
      {{"--export-gif", "--scale", "2"}, 2, "", "", ""},
      {{"--list", "--export-rle", "1"}, 2, "", "", ""},
      {{"--export-gif", "1", "a.gif", "b.gif"}, 2, "", "", ""},
      {{"--export-gif", "1", "--generation", "3"}, 2, "", "", ""},
      {{"--export-rle", "1", "--scale", "2"}, 2, "", "", ""},
      {{"--export-png", "1", "--scale", "0"}, 2, "", "", ""},
      {{"--export-png", "1", "--scale", "65"}, 2, "", "", ""},
      {{"--export-png", "1", "--generation", "-1"}, 2, "", "", ""},
      {{"--export-png", "1", "--generation", "3x"}, 2, "", "", ""},
      {{"--list=yes"}, 2, "", "", ""},
      {{"--export-link", "GAMMA"}, 1, "", "EDITOR: the zoo has no life form 'GAMMA'\n", ""},
      {{"--import-link", "index.html#lf=AAAA"},
       1,
       "",
       "EDITOR: the code is 4 characters long, not 91: part of it is missing or extra\n",
       ""},
      {{"--import-link"},
       2,
       "",
       "EDITOR: option '--import-link' needs CODE (try 'EDITOR --help')\n",
       ""},
      {{"--link-base", "x"}, 2, "", "", ""},
      {{"--export-rle", "1", "--link-base", "x"}, 2, "", "", ""},
      {{"--export-link", "1", "--import-link", "x"}, 2, "", "", ""},
      {{"--screen", "--scale", "2"},
       2,
       "",
       "EDITOR: options '--generation', '--scale' and '--screen' go with an export (try 'EDITOR "
       "--help')\n",
       ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& argument : c.arguments) shown += " " + argument;
    SCOPED_TRACE("EDITOR" + shown);
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    // Compares only as many characters as the case gives, so "Wrote b.gif" passes whatever follows
    // it. An empty out matches any output here; for failures the check below asks for none at all.
    EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out);
    if (c.status == 0) {
      EXPECT_EQ(outcome.err, "");
    } else if (c.status == kScreen) {
      EXPECT_EQ(outcome.out + outcome.err, "");
    } else {
      EXPECT_EQ(outcome.out, "");
      // Exactly one newline means the whole failure is told in one line, which a script can read
      // as one message.
      EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
      // rfind with position 0 can only match at the very start, so this asks whether the message
      // begins with the program's name.
      EXPECT_EQ(outcome.err.rfind("EDITOR: ", 0), 0u) << outcome.err;
    }
    if (!c.err.empty()) {
      EXPECT_EQ(outcome.err, c.err);
    }
    if (!c.file.empty()) {
      EXPECT_TRUE(std::filesystem::exists(s.File(c.file)));
    }
  }
  // Without a command the editor starts its screen; with --data-dir alone too.
  EXPECT_EQ(Run({}).status, kScreen);
  // --data-dir is an option and no command, so HasCommand still says no.
  EXPECT_EQ(Run({"--data-dir", s.dir.string()}).status, kScreen);
  // --help tells of every command and option.
  const std::string help = Run({"--help"}).out;
  // The blanks at the start and end of these texts matter: they match an option's own line in the
  // help, not a mention of it inside a sentence.
  for (const char* line : {"  --export-gif NAME|NUMBER [FILE]  write an animated GIF", "  --list ",
                           "  --generation N ", "  --scale K ", "  --screen ",
                           "  --import FILE [NAME] ", "  --colour yes|no ", "  --machine-speed N "})
    EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;

  // No failure left a file behind, nor wrote over the zoo.
  for (const char* never :
       {"x.gif", "no-folder", "GAMMA.GIF", "ALPHA.PNG", "ALPHA.PNG.new", "a.gif"})
    EXPECT_FALSE(std::filesystem::exists(s.File(never))) << never;
  // One failing case exports to "zoolifes.rnd", the record file's name in small letters. Four
  // whole records here show that the export did not take its place.
  EXPECT_EQ(s.ReadBytes("ZOOLIFES.RND").size(), 4 * store::kZooRecordLength);
}

// The expected bytes come from the editor's own picture and pattern functions, so this test is
// about the options reaching them unchanged, not about the formats.
TEST_F(CommandLineTest, ExportsAreTheEditorsOwn) {
  ASSERT_EQ(Run({"--export-gif", "2", "two.gif", "--scale", "3"}).status, 0);
  // The braces hold the scale and the screen flag, as --scale 3 without --screen should set them.
  EXPECT_EQ(FileText("two.gif"), editor::GrowthGif(Sample(2), {3, false}));
  ASSERT_EQ(Run({"--export-png", "BETA", "two.png", "--generation", "5", "--screen"}).status, 0);
  // No --scale was given, so the 8 is the default that the command line must fill in.
  EXPECT_EQ(FileText("two.png"), editor::GenerationPng(Sample(2), {8, true}, 5));
  // Decoding the file checks the size apart from GenerationPng, which made both sides of the
  // comparison above. With --screen the picture is 320 by 200.
  const auto png = testing_support::DecodePng(FileText("two.png"));
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);
  ASSERT_EQ(Run({"--export-rle", "ALPHA"}).status, 0);
  const core::LifeForm alpha = Sample(1);
  // The name is passed with blanks up to 8 characters, as the zoo's name list holds it. An
  // unpadded "ALPHA" would not be what the export starts from.
  EXPECT_EQ(FileText("ALPHA.RLE"),
            editor::PatternText(
                alpha, "ALPHA   ",
                editor::GollyRule(alpha.Complexity,
                                  editor::RuleSumsOf(alpha.Complexity, alpha.RuleVariant))));
  // A second export replaces the first.
  ASSERT_EQ(Run({"--export-rle", "BETA", "ALPHA.RLE"}).status, 0);
  EXPECT_NE(FileText("ALPHA.RLE").find("#N BETA"), std::string::npos);
}

TEST_F(CommandLineTest, ALinkAddsItsLifeFormToAnotherZoo) {
  Outcome made = Run({"--export-link", "NO/WAY", "--link-base", "https://example.org/"});
  ASSERT_EQ(made.status, 0) << made.err;
  ASSERT_EQ(made.out.back(), '\n');
  // The command prints the link and a newline; the newline has to go before the link can serve as
  // an argument.
  const std::string link = made.out.substr(0, made.out.size() - 1);
  const auto records = s.ReadBytes("ZOOLIFES.RND");
  // NO/WAY is the third form, so its record starts after two others: with 56 bytes each, bytes 112
  // to 167.
  const std::vector<uint8_t> third(records.begin() + 2 * store::kZooRecordLength,
                                   records.begin() + 3 * store::kZooRecordLength);

  // The name is taken in this zoo: the import says so and changes nothing.
  Outcome taken = Run({"--import-link", link});
  EXPECT_EQ(taken.status, 1);
  EXPECT_EQ(taken.err,
            "EDITOR: the zoo already has a life form 'NO/WAY': give the link another name\n");
  // The records are compared in full, because a refusal that came after the record was added would
  // leave a record without a name.
  EXPECT_EQ(s.ReadBytes("ZOOLIFES.RND"), records);

  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    std::string name;  // the new line of the name list
    int entry;
  };
  // The order counts: the first case makes entry 5 and the second entry 6. The second cuts the
  // link after "#lf=", which is 4 characters long, and passes only the code.
  const Case cases[] = {
      {{"--import-link", link, "copy"}, "Added COPY to the zoo as number 5\n", "COPY    ", 5},
      // The bare code works as the link does.
      {{"--import-link", link.substr(link.find("#lf=") + 4), "again"},
       "Added AGAIN to the zoo as number 6\n",
       "AGAIN   ",
       6},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
    const auto now = s.ReadBytes("ZOOLIFES.RND");
    ASSERT_EQ(now.size(), c.entry * store::kZooRecordLength);
    // A record holds no name, so the imported one equals the third byte for byte although it
    // stands under a new name.
    EXPECT_EQ(std::vector<uint8_t>(now.end() - store::kZooRecordLength, now.end()), third);
    EXPECT_EQ(store::ParseZooNames(s.ReadBytes("ZOONAMES.SEQ")).back(), c.name);
  }
  // A name that is too long is a failure with status 1 here, while --import treats one as a usage
  // error with status 2.
  EXPECT_EQ(Run({"--import-link", link, "TOOLONGNAME"}).status, 1);
  // A base from outside reaches the terminal as a link and nothing else.
  EXPECT_EQ(Run({"--export-link", "COPY", "--link-base", "a\x1b]0;x\x07 b\xc3\x84"}).out,
            store::LifeLinkOf("a%1B]0;x%07%20b%C3%84", "COPY", third) + "\n");
  // What was imported exports to the same link under its new name.
  EXPECT_EQ(Run({"--export-link", "COPY"}).out,
            store::LifeLinkOf("index.html", "COPY", third) + "\n");
}

TEST_F(CommandLineTest, AGifTakesThePaceOfTheMachineSpeedGiven) {
  ASSERT_EQ(Run({"--export-gif", "2", "slow.gif", "--machine-speed", "6"}).status, 0);
  // The option counts speeds from 1 and the picture options from 0, so --machine-speed 6 becomes
  // 5.
  EXPECT_EQ(FileText("slow.gif"), editor::GrowthGif(Sample(2), {8, false, 5}));
  // Without this check the test would also pass if the speed made no difference to the file at
  // all.
  EXPECT_NE(FileText("slow.gif"), editor::GrowthGif(Sample(2), {8, false, 0}));
  EXPECT_EQ(Run({"--export-gif", "2", "--machine-speed", "9"}).status, 2);
}

TEST_F(CommandLineTest, ImportAddsAPatternFileToTheZoo) {
  // Each file tries one thing: a name and a rule, neither of them, a grid the zoo can't keep, and
  // a row of three cells in a pattern declared two wide. The editor's own export of BETA joins
  // them below.
  s.WriteBytes("glider.rle", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
  s.WriteBytes("plain.rle", "x = 2, y = 1\n2o!\n");
  s.WriteBytes("torus.rle", "x = 2, y = 1, rule = B3/S23:T40,40\n2o!\n");
  s.WriteBytes("wide.rle", "x = 2, y = 1\n3o!\n");
  ASSERT_EQ(Run({"--export-rle", "BETA", "beta.rle"}).status, 0);
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out, err;
    std::string added;  // the name line added to the zoo
  };
  // The cases build on each other. Four imports take the numbers 5 to 8, and the second import of
  // the glider fails only because the first took its name. "PLAIN" finds plain.rle without its
  // ending and in other letters. A new successful case must go last or shift the numbers after it.
  const Case cases[] = {
      {{"--import", "glider.rle"},
       0,
       "Imported glider.rle as GLIDER (life form 5)\n",
       "",
       "GLIDER  "},
      {{"--import", "PLAIN"}, 0, "Imported plain.rle as PLAIN (life form 6)\n", "", "PLAIN   "},
      {{"--import", "beta.rle", "copy"},
       0,
       "Imported beta.rle as COPY (life form 7)\n",
       "",
       "COPY    "},
      {{"--import", "torus.rle", "T"},
       0,
       "Grid T40,40 not kept; habitat 25.\nImported torus.rle as T (life form 8)\n",
       "",
       "T       "},
      {{"--import", "glider.rle"},
       1,
       "",
       "EDITOR: the zoo already has a life form 'GLIDER': give another NAME\n",
       ""},
      {{"--import", "nothere.rle"},
       1,
       "",
       "EDITOR: nothere.rle: There is no file of that name.\n",
       ""},
      {{"--import", "wide.rle", "W"},
       1,
       "",
       "EDITOR: wide.rle: Cell x=2 y=0 is outside x=2 y=1.\n",
       ""},
      {{"--import", "plain.rle", "NINECHARS"},
       2,
       "",
       "EDITOR: the name 'NINECHARS' is no zoo name: it is longer than 8; a zoo name is up to 8 "
       "letters, digits, blanks and the marks !\"#$%&'()*+,-./:;<=>?@ (try 'EDITOR --help')\n",
       ""},
      {{"--import", "plain.rle", "X", "--list"},
       2,
       "",
       "EDITOR: give only one of --list, the exports, --import, --import-link, --backup and "
       "--restore (try 'EDITOR --help')\n",
       ""},
      {{"--import", "plain.rle", "X", "--scale", "2"}, 2, "", "", ""},
      {{"--import", "plain.rle", "X", "--colour", "maybe"}, 2, "", "", ""},
      {{"--import"}, 2, "", "", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& argument : c.arguments) shown += " " + argument;
    SCOPED_TRACE("EDITOR" + shown);
    // Read again for every case, since each successful import changes the list that the next one
    // starts from.
    const std::string names_before = FileText("ZOONAMES.SEQ");
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    if (!c.err.empty() || c.status == 0) {
      EXPECT_EQ(outcome.err, c.err);
    }
    const std::string names = FileText("ZOONAMES.SEQ");
    if (c.added.empty()) {
      EXPECT_EQ(names, names_before);
    } else {
      // The new line goes before the end mark: the old \x1a is cut off, the padded name and its
      // line end follow, and a new \x1a closes the list.
      EXPECT_EQ(names, names_before.substr(0, names_before.size() - 1) + c.added + "\r\n\x1a");
    }
  }
  // The editor's own export comes back as the same record; the zoo's records and names
  // stay paired.
  const auto records = s.ReadBytes("ZOOLIFES.RND");
  // Four forms from SetUp and four imports. A failed import that still added its record would show
  // up here as a ninth.
  ASSERT_EQ(records.size(), 8 * store::kZooRecordLength);
  // Takes the zoo's number, counted from 1: record(7) starts after six records, at byte 336 with
  // 56 bytes each.
  const auto record = [&](int n) {
    return std::vector<uint8_t>(records.begin() + (n - 1) * store::kZooRecordLength,
                                records.begin() + n * store::kZooRecordLength);
  };
  // Entry 7 is COPY, read from BETA's exported pattern, and BETA is entry 2. Their equality means
  // that the pattern file carries every value of the record.
  EXPECT_EQ(record(7), record(2));
  // The glider's last line, "3o", makes three neighbouring cells: 256 + 128 + 64 = 448. A row has
  // 15 cells in bits 14 to 0, so bit 7 is the middle, and a 3 by 3 pattern centred on row 8 ends
  // in row 9.
  EXPECT_EQ(store::DecodeZooRecord(record(5), 5).SeedRows[9], (1 << 8) | (1 << 7) | (1 << 6));
  EXPECT_FALSE(std::filesystem::exists(s.File("ZOONAMES.SEQ.new")));
}

// An export whose file is in place but whose folder was not flushed says so: the old
// file is gone, and only a power cut could bring it back.
TEST_F(CommandLineTest, AnExportWhoseFolderIsNotFlushedSaysItMayNotLast) {
  s.WriteBytes("OLD.RLE", "old");
  // Returning an error number makes that step fail with it, and 0 lets the step go on. Only the
  // flush of the folder fails, which comes once the new file already stands under its name.
  platform::SetFileFaultHook([](const char* step, const std::filesystem::path&) {
    return std::string(step) == "flush folder" ? EIO : 0;
  });
  const Outcome replaced = Run({"--export-rle", "ALPHA", "OLD.RLE"});
  const Outcome written = Run({"--export-rle", "ALPHA", "NEW.RLE"});
  // The hook holds for the whole process, so it is taken out before any check; otherwise later
  // file changes would fail as well.
  platform::SetFileFaultHook(nullptr);
  // The export still counts as done, because the new file can be read. The doubt about a power cut
  // goes into the message, not into the status.
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(replaced.out,
            "Wrote OLD.RLE (pattern); the old file is replaced, but may not last a power cut: "
            "its folder was not flushed (Device I/O error)\n");
  EXPECT_EQ(written.out,
            "Wrote NEW.RLE (pattern); the file is written, but may not last a power cut: its "
            "folder was not flushed (Device I/O error)\n");
  EXPECT_NE(FileText("OLD.RLE"), "old");
}

TEST_F(CommandLineTest, AZooThatIsNotThereIsAFailure) {
  std::filesystem::remove(s.File("ZOONAMES.SEQ"));
  const Outcome outcome = Run({"--list"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  // The check looks for part of the message only, so it does not fix the rest of the wording.
  EXPECT_NE(outcome.err.find("File not found"), std::string::npos) << outcome.err;
  EXPECT_EQ(Run({"--help"}).status, 0) << "help needs no zoo";
}

TEST_F(CommandLineTest, AZooIsOnlyRead) {
  // The records of three of the four names: the zoo is damaged.
  auto records = s.ReadBytes("ZOOLIFES.RND");
  records.resize(3 * store::kZooRecordLength);
  s.WriteBytes("ZOOLIFES.RND", std::string(records.begin(), records.end()));
  Outcome outcome = Run({"--list"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "EDITOR: Bad file format: ZOONAMES.SEQ (line 4 names record 4, but ZOOLIFES.RND "
            "holds 3 records)\n");
  // Without its records the zoo is not there; none is made.
  std::filesystem::remove(s.File("ZOOLIFES.RND"));
  outcome = Run({"--export-gif", "1"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "EDITOR: File not found: ZOOLIFES.RND\n");
  // Opening the records in a way that creates a missing file would leave an empty one here, and
  // the next run would then report damage and not a missing file.
  EXPECT_FALSE(std::filesystem::exists(s.File("ZOOLIFES.RND")));
}

// Only a file is written over; "-" is the standard output.
TEST_F(CommandLineTest, AnExportWritesOverOnlyAFile) {
  auto fifo = [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0644); };
  // Binding a Unix socket to a path makes the file, and the file stays after the socket is closed.
  auto socket = [](const std::filesystem::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
  };
  // A character device like /dev/null, made in the scratch folder.
  auto device = [](const std::filesystem::path& path) {
    ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3));
  };
  auto folder = [](const std::filesystem::path& path) { std::filesystem::create_directory(path); };
  auto dangling = [](const std::filesystem::path& path) {
    std::filesystem::create_symlink("nothing", path);
  };
  // Makes the target beside the link and names it without a folder, since a relative link is
  // resolved from where it stands. The maker is captured by value because the returned function is
  // called long after link_to has ended.
  auto link_to = [](std::function<void(const std::filesystem::path&)> make) {
    return [make](const std::filesystem::path& path) {
      make(path.string() + "-target");
      std::filesystem::create_symlink(path.filename().string() + "-target", path);
    };
  };
  struct Case {
    std::string label;
    std::function<void(const std::filesystem::path&)> make;
    std::string err;  // "" for written
  };
  const std::vector<Case> cases = {
      {"fifo", fifo, "EDITOR: cannot write fifo: Not a regular file (a pipe)\n"},
      {"socket", socket, "EDITOR: cannot write socket: Not a regular file (a socket)\n"},
      {"device", device, "EDITOR: cannot write device: Not a regular file (a device)\n"},
      {"folder", folder, "EDITOR: folder is a folder\n"},
      {"dangling", dangling,
       "EDITOR: cannot write dangling: Not a regular file (a link to nothing)\n"},
      {"to-fifo", link_to(fifo),
       "EDITOR: cannot write to-fifo: Not a regular file (a link to a pipe)\n"},
      {"to-device", link_to(device),
       "EDITOR: cannot write to-device: Not a regular file (a link to a device)\n"},
      {"to-file", link_to([](const std::filesystem::path& path) { std::ofstream(path) << "old"; }),
       ""},
  };
  // Making a character device needs root, so for other users the two cases with "device" in their
  // label are skipped.
  const bool root = ::geteuid() == 0;
  if (!root) std::printf("not root: the character devices are left out\n");
  for (const Case& c : cases) {
    if (!root && c.label.find("device") != std::string::npos) continue;
    c.make(s.File(c.label));
    const Outcome outcome = Run({"--export-rle", "1", c.label});
    EXPECT_EQ(outcome.err, c.err) << c.label;
    EXPECT_EQ(outcome.status, c.err.empty() ? 0 : 1) << c.label;
  }
  // These checks look at the folder after the refusals: a message alone would not show that the
  // pipe was left in place or that the dangling link was not followed to create its target.
  EXPECT_TRUE(std::filesystem::is_fifo(s.File("fifo")));
  EXPECT_TRUE(std::filesystem::is_symlink(s.File("dangling")));
  EXPECT_FALSE(std::filesystem::exists(s.File("nothing")));
  if (root) {
    EXPECT_TRUE(std::filesystem::is_character_file(s.File("device")));
  }
  // The export went through the link: the link is still there, and the new pattern stands in the
  // file it points to.
  EXPECT_TRUE(std::filesystem::is_symlink(s.File("to-file")));
  EXPECT_EQ(FileText("to-file-target").rfind("#N ALPHA", 0), 0u);

  // "-": the bytes alone on the standard output, none to a terminal when they are a picture.
  Outcome outcome = Run({"--export-png", "2", "-", "--generation", "5"});
  EXPECT_EQ(outcome.status, 0);
  // The output must equal the picture exactly, so no "Wrote" line may be mixed into it. The empty
  // braces stand for the default scale without --screen.
  EXPECT_EQ(outcome.out, editor::GenerationPng(Sample(2), {}, 5));
  EXPECT_EQ(outcome.err, "");
  EXPECT_FALSE(std::filesystem::exists(s.File("-")));
  EXPECT_EQ(Run({"--export-rle", "1", "-"}).out, FileText("to-file-target"));
  // To a terminal: a pattern that prints, and neither a picture nor a pattern whose zoo name
  // holds a byte that would drive the terminal.
  s.WriteBytes("ZOONAMES.SEQ", "ALPHA   \r\nB\x1b]2;x\x07 \r\n\x1a");
  // Each entry has the arguments, whether the output is a terminal, and the status. Pictures are
  // refused only on a terminal. So is pattern 2, whose name now holds an escape byte, while the
  // same pattern goes to a pipe unchanged.
  const std::vector<std::tuple<std::vector<std::string>, bool, int>> to_terminal = {
      {{"--export-gif", "1", "-"}, false, 0}, {{"--export-gif", "1", "-"}, true, 1},
      {{"--export-rle", "1", "-"}, true, 0},  {{"--export-rle", "2", "-"}, true, 1},
      {{"--export-rle", "2", "-"}, false, 0},
  };
  for (const auto& [arguments, terminal, status] : to_terminal) {
    std::ostringstream out, err;
    static constexpr platform::ProgramInfo kInfo{"EDITOR", "", editor::kCommandOptions};
    const auto parsed = platform::ParseCommandLine(kInfo, "EDITOR", arguments);
    // Run can't say that the output is a terminal, so this calls RunCommand directly with the flag
    // as its last argument.
    EXPECT_EQ(editor::RunCommand(parsed.line, s.dir, out, err, s.dir, terminal), status)
        << arguments[0] << " " << arguments[1] << (terminal ? " to a terminal" : "");
    // Output and failure must exclude each other: a refused export may not have written part of
    // itself first.
    EXPECT_EQ(out.str().empty(), status != 0) << arguments[0] << " " << arguments[1];
  }
}

// The new file of an export has no name while it is written; one a kill left at the moment
// it was named goes at the next start, or the next export into its folder.
TEST_F(CommandLineTest, AKilledExportLeavesNothingForGood) {
  // Static so that the hook can read it without a capture; the child gets its value through the
  // fork.
  static const char* kill_step;
  for (const char* step : {"write", "flush", "rename"}) {
    kill_step = step;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The hook ends the child at once with status 75, as a kill would: no destructor runs and
      // nothing tidies up. If the step never comes, the child leaves with 0 and the parent's check
      // fails, so a renamed step can't pass unnoticed.
      platform::SetFileStepHook([](const char* now, const std::filesystem::path&) {
        if (std::string(now) == kill_step) ::_exit(75);
      });
      std::ostringstream out, err;
      static constexpr platform::ProgramInfo kInfo{"EDITOR", "", editor::kCommandOptions};
      const auto parsed =
          platform::ParseCommandLine(kInfo, "EDITOR", {"--export-gif", "1", "OUT.GIF"});
      editor::RunCommand(parsed.line, s.dir, out, err, s.dir);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 75) << step;
    std::vector<std::string> left;
    // The name is searched for "OUT.GIF" anywhere in it, because a leftover has more around the
    // name. Rename comes last in the loop, so its leftover can't be counted against another step.
    for (const auto& entry : std::filesystem::directory_iterator(s.dir))
      if (entry.path().filename().string().find("OUT.GIF") != std::string::npos)
        left.push_back(entry.path().filename().string());
    // Killed before the rename, the file was already named: it is the only one left.
    EXPECT_EQ(left.size(), std::string(step) == "rename" ? 1u : 0u) << step;
  }
  // A new file whose writer is alive holds its lock and stays; one whose writer is gone goes.
  s.WriteBytes(".A.GIF.abcdef.lifeforms-part", "alive");
  s.WriteBytes(".B.GIF.ghijkl.lifeforms-part", "gone");
  s.WriteBytes(".C.GIF.ghijkl.part", "someone else's");
  // The lock belongs to this open file, not to the process, so the clean-up below meets it as it
  // would another program's, though it runs in the same process.
  int alive = ::open(s.File(".A.GIF.abcdef.lifeforms-part").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(alive, LOCK_EX), 0);
  platform::RecoverChanges(s.dir, {"ZOONAMES.SEQ"});
  ::close(alive);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(s.dir))
    if (entry.path().filename().string().find("GIF") != std::string::npos)
      left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  // The file without a lock is gone and so is the one left by the rename step. The .part file
  // stays because its ending is not the one the editor uses. Once the lock is given up, the next
  // export removes the last one.
  EXPECT_EQ(left, (std::vector<std::string>{".A.GIF.abcdef.lifeforms-part", ".C.GIF.ghijkl.part"}));
  // The next export into the folder sweeps it too.
  ASSERT_EQ(Run({"--export-rle", "1", "x.rle"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(s.File(".A.GIF.abcdef.lifeforms-part")));
}

// The collection files of the fixture folder, by name.
std::map<std::string, std::string> CollectionFiles(const testing_support::Scenario& s) {
  std::map<std::string, std::string> files;
  for (const char* name : {"ZOONAMES.SEQ", "ZOOLIFES.RND", "SEEDNUMS.SEQ", "SEEDS.RND"}) {
    auto bytes = s.ReadBytes(name);
    files[name] = std::string(bytes.begin(), bytes.end());
  }
  return files;
}

// A backup is a tar archive that tar itself reads, and it brings the zoo and the catalog
// back as they were; one that tar wrote is taken as well.
TEST_F(CommandLineTest, ABackupRestoresTheZooAndTheCatalogAsTheyWere) {
  // The "1 seed" in the messages comes from these counts, not from the length of SEEDS.RND, which
  // holds two records of 30 bytes.
  s.WriteBytes("SEEDNUMS.SEQ", store::SeedCountsText({{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}}));
  s.WriteBytes("SEEDS.RND", std::string(30, '\0') + std::string(30, '\7'));
  const auto before = CollectionFiles(s);
  Outcome backup = Run({"--backup", "ZOO.TAR"});
  EXPECT_EQ(backup.status, 0) << backup.err;
  EXPECT_EQ(backup.out, "Wrote ZOO.TAR (4 life forms, 1 seed)\n");

  const std::filesystem::path unpacked = s.dir / "unpacked";
  std::filesystem::create_directory(unpacked);
  // Unpacking with the system's tar tests the archive against another reader; reading it back with
  // the editor's own would hide a mistake that both sides share.
  const std::string tar =
      "tar -xf '" + (s.dir / "ZOO.TAR").string() + "' -C '" + unpacked.string() + "'";
  ASSERT_EQ(std::system(tar.c_str()), 0);
  for (const auto& [name, bytes] : before) {
    std::ifstream file(unpacked / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), bytes) << name;
  }

  EXPECT_EQ(Run({"--import-link",
                 store::LifeLinkOf("index.html", "NEW", store::EncodeZooRecord(Sample(5), 25))})
                .status,
            0);
  // A fifth life form and empty counts make the folder differ from the backup, so that an equal
  // folder afterwards can only come from the restore.
  s.WriteBytes("SEEDNUMS.SEQ", store::SeedCountsText({}));
  Outcome restore = Run({"--restore", "ZOO.TAR"});
  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_EQ(restore.out,
            "Restored the zoo and the seed catalog from ZOO.TAR (4 life forms, 1 seed)\n");
  EXPECT_EQ(CollectionFiles(s), before);

  // tar's own archive of the folder's files, in its own format.
  const std::string made = "cd '" + unpacked.string() +
                           "' && tar -cf ../MADE.TAR ZOONAMES.SEQ ./ZOOLIFES.RND SEEDNUMS.SEQ "
                           "SEEDS.RND && printf 'X\\r\\n\\032' > ZOONAMES.SEQ";
  // This archive comes from tar itself and names one member "./ZOOLIFES.RND", so the restore has
  // to accept that form of the name too.
  ASSERT_EQ(std::system(made.c_str()), 0);
  EXPECT_EQ(Run({"--import-link",
                 store::LifeLinkOf("index.html", "NEW", store::EncodeZooRecord(Sample(5), 25))})
                .status,
            0);
  EXPECT_EQ(Run({"--restore", "MADE.TAR"}).status, 0);
  EXPECT_EQ(CollectionFiles(s), before);
}

// A file that is no backup of a zoo is refused with why, and the folder keeps its files.
TEST_F(CommandLineTest, ARestoreRefusesAFileThatIsNoZoo) {
  const auto before = CollectionFiles(s);
  auto member = [&](const std::string& name) -> store::TarMember {
    return {name, before.at(name)};
  };
  const store::TarMember names = member("ZOONAMES.SEQ"), records = member("ZOOLIFES.RND"),
                         counts = member("SEEDNUMS.SEQ"), seeds = member("SEEDS.RND");
  const std::string whole = store::TarOf({names, records, counts, seeds}, 0);
  std::string bad_checksum = whole;
  // Changing one letter of the first header's name leaves its checksum wrong, which is how the
  // reader notices.
  bad_checksum[0] = 'z';
  // The last header made a folder's, its checksum with it.
  std::string folder = store::TarOf({names, records, counts, seeds, {"more", ""}}, 0);
  // The last member is empty, so the archive ends with its header and two closing blocks of 512
  // bytes: the header starts 1536 bytes before the end.
  const std::size_t last = folder.size() - 3 * 512;
  // Byte 156 of a tar header is the type, and '5' means a folder.
  folder[last + 156] = '5';
  // A tar checksum adds up the 512 header bytes with its own field, bytes 148 to 155, counted as
  // blanks. It must be made anew after the type was changed, or the archive would be refused for
  // its checksum before its type was looked at.
  unsigned sum = 0;
  for (std::size_t i = 0; i < 512; ++i)
    sum += i >= 148 && i < 156 ? ' ' : static_cast<uint8_t>(folder[last + i]);
  char checksum[8];
  std::snprintf(checksum, sizeof checksum, "%06o", sum);
  folder.replace(last + 148, 6, checksum);
  struct Case {
    const char* what;
    std::string bytes;
    std::string why;
  };
  const Case cases[] = {
      {"text", "ZOONAMES.SEQ\r\n", "it is too short for a tar archive"},
      {"not a tar", std::string(1024, 'x'), "it is not a tar archive"},
      {"a damaged header", bad_checksum, "it is not a tar archive"},
      {"cut short", whole.substr(0, 3 * 512 + 10), "it is cut short in ZOOLIFES.RND"},
      {"a member missing", store::TarOf({names, records, counts}, 0), "it holds no SEEDS.RND"},
      {"a member twice", store::TarOf({names, records, counts, seeds, names}, 0),
       "it holds ZOONAMES.SEQ twice"},
      {"another member", store::TarOf({names, records, counts, seeds, {"LINK", " 0 0 0"}}, 0),
       "it holds LINK, which is no file of a zoo"},
      {"a folder", folder, "it holds more, which is no plain file"},
      {"a member too long",
       store::TarOf({names, {"ZOOLIFES.RND", std::string(56 * 257, '\0')}, counts, seeds}, 0),
       "its ZOOLIFES.RND has 14392 bytes, more than the 14336 a zoo's can have"},
      {"a damaged name list",
       store::TarOf({{"ZOONAMES.SEQ", names.bytes + "MORE"}, records, counts, seeds}, 0),
       "its ZOONAMES.SEQ is damaged"},
      {"names without records",
       store::TarOf({names, {"ZOOLIFES.RND", records.bytes.substr(0, 56)}, counts, seeds}, 0),
       "its ZOOLIFES.RND is damaged: line 2 names record 2, but ZOOLIFES.RND holds 1 records"},
      {"a damaged count",
       store::TarOf({names, records, {"SEEDNUMS.SEQ", " 51 \r\n\x1a"}, seeds}, 0),
       "its SEEDNUMS.SEQ is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.WriteBytes("IN.TAR", c.bytes);
    Outcome outcome = Run({"--restore", "IN.TAR"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // Only the start is compared, because some reasons, such as a damaged list, go on with details
    // that the case leaves open.
    EXPECT_EQ(outcome.err.rfind("EDITOR: IN.TAR is no backup of a zoo: " + c.why, 0), 0u)
        << outcome.err;
    // Checked after every case, so a restore that replaced some of the files before it met the bad
    // one would fail here.
    EXPECT_EQ(CollectionFiles(s), before);
  }
  EXPECT_EQ(Run({"--restore", "NOTHERE.TAR"}).err,
            "EDITOR: cannot read NOTHERE.TAR: File not found\n");
  // A backup over the name list would destroy what it is meant to save, so the zoo's own file
  // names are refused as targets.
  EXPECT_EQ(Run({"--backup", "ZOONAMES.SEQ"}).err,
            "EDITOR: ZOONAMES.SEQ is one of the programs' own files\n");
  EXPECT_EQ(Run({"--backup", "A.TAR", "--list"}).status, 2);
}

}  // namespace
