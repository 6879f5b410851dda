// A zoo with one damaged record: both programs start, the replay passes it over
// with a message, and the editor marks it and lets it be mended or deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "collections/collections.h"
#include "editor/command_line.h"
#include "editor/editor.h"
#include "scenario.h"
#include "zoo_fixtures.h"

using namespace testing_support;
using platform::CharKey;

namespace {

// Entry 2 of a three-entry fixture zoo gets the value at the record offset.
void DamageEntryTwo(Scenario& s, std::size_t offset, int16_t value) {
  auto bytes = s.ReadBytes("ZOOLIFES.RND");
  bytes[56 + offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[56 + offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  s.WriteBytes("ZOOLIFES.RND", Text(bytes));
}

struct Damage {
  std::size_t offset;
  int16_t value;
  std::string problem;  // the short form the screens show
  std::string detail;   // the error report's form
};
const std::vector<Damage> kDamages = {
    {46, 0, "complexity 0", "record 2: complexity 0 is not 1 to 3"},
    {46, 4, "complexity 4", "record 2: complexity 4 is not 1 to 3"},
    {48, 0, "rule variant 0", "record 2: rule variant 0 is not 1 to 3"},
    {48, -1, "rule variant -1", "record 2: rule variant -1 is not 1 to 3"},
    {50, 16, "habitat size 16", "record 2: habitat size 16 is not an odd number from 15 to 39"},
    {50, 13, "habitat size 13", "record 2: habitat size 13"},
    {50, 41, "habitat size 41", "record 2: habitat size 41"},
    {0, 16, "colour 16", "record 2: new-cell colour 16 is above 15"},
    {7, 200, "colour 200", "record 2: age table entry 7 holds colour 200, above 15"},
};

TEST(DamagedRecord, IsFoundOnLoadingWithItsFieldAndStartUpGoesOn) {
  for (const Damage& d : kDamages) {
    Scenario s;
    WriteFixtureZoo(s, 3);
    DamageEntryTwo(s, d.offset, d.value);
    StartAtMenu(s);
    EXPECT_EQ(s.stopped_in, Activity::MainMenu) << d.problem;
    EXPECT_EQ(s.program.zoo.ZooCount, 3);
    s.program.zoo.ZooEntry = 2;
    EXPECT_EQ(collections::LoadZooEntry(s.program).value_or("sound"), d.problem);
    s.program.zoo.ZooEntry = 3;
    EXPECT_EQ(collections::LoadZooEntry(s.program), std::nullopt);
    try {
      store::DecodeZooRecord(s.program.zoo.Records[1], 2);
      ADD_FAILURE() << d.problem << ": no error";
    } catch (const platform::FileError& error) {
      EXPECT_EQ(error.file(), "ZOOLIFES.RND");
      EXPECT_NE(std::string(error.what()).find(d.detail), std::string::npos) << error.what();
    }
  }
}

TEST(DamagedRecord, CaptureShowsWhatIsWrongAndGoesBackToTheMenu) {
  Scenario s;
  WriteFixtureZoo(s, 3);
  DamageEntryTwo(s, 50, 16);
  StartAtMenu(s);
  s.keys.Type("22\r");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::CaptureSpecimen) << "waits for a key";
  EXPECT_EQ(s.Row(2), " Sorry! LIFE0002 is damaged");
  EXPECT_EQ(s.Row(3), " (habitat size 16) and cannot grow.");
  EXPECT_TRUE(s.ScreenShows("Press any key to continue:"));
  // A key goes back to the menu.
  Scenario t;
  WriteFixtureZoo(t, 3);
  DamageEntryTwo(t, 50, 16);
  StartAtMenu(t);
  t.keys.Type("22\r ");
  EXPECT_EQ(t.Run(Activity::MainMenu), Activity::MainMenu);
  EXPECT_EQ(t.program.session.RunCount, 0);
}

TEST(DamagedRecord, RandomVarietyPassesItOverAndGrowsTheOthers) {
  Scenario s;
  WriteFixtureZoo(s, 3);
  DamageEntryTwo(s, 46, 0);
  StartAtMenu(s);
  s.keys.Type("1");
  s.keys.TypeAtWait(CharKey(' '));  // the damaged entry's message
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::MainMenu);
  EXPECT_EQ(s.program.zoo.ShownMarks, "XXX");
  EXPECT_EQ(s.program.session.RunCount, 2) << "the two sound entries grew";
  EXPECT_EQ(s.keys.keys_left(), 0u);
}

// The editor's command line on the directory: its exit status, what it wrote to the
// standard output and to the standard error.
struct Outcome {
  int status;
  std::string out, err;
};
Outcome CommandLine(const Scenario& s, const std::vector<std::string>& args) {
  static constexpr platform::ProgramInfo kInfo{"EDITOR", "The editor.", editor::kCommandOptions};
  const platform::ParsedCommandLine parsed = platform::ParseCommandLine(kInfo, "EDITOR", args);
  std::ostringstream out, err;
  int status = editor::RunCommand(parsed.line, s.dir, out, err, s.dir);
  return {status, out.str(), err.str()};
}

// Every damage of entry 2, through each reader of the zoo: the command line lists every
// entry and marks it, refuses to export it saying why, and exports the others; the
// editor's list marks it alone.
TEST(DamagedRecord, IsMarkedInEveryListAndRefusedOnlyWhereItWouldGrow) {
  for (const Damage& d : kDamages) {
    Scenario s;
    WriteFixtureZoo(s, 3);
    DamageEntryTwo(s, d.offset, d.value);
    const Outcome listed = CommandLine(s, {"--list"});
    EXPECT_EQ(listed.status, 0) << d.problem << ": " << listed.err;
    std::istringstream lines(listed.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u) << d.problem;
    EXPECT_EQ(rows[0].substr(0, 15), "  1  LIFE0001  ");
    EXPECT_EQ(rows[1], "  2  LIFE0002  damaged: " + d.problem);
    EXPECT_EQ(rows[2].substr(0, 15), "  3  LIFE0003  ");

    const std::string why = "EDITOR: LIFE0002 is damaged: ";
    for (const char* command : {"--export-rle", "--export-png", "--export-gif", "--export-link"}) {
      const Outcome refused = CommandLine(s, {command, "2"});
      EXPECT_EQ(refused.status, 1) << command << " " << d.problem;
      EXPECT_EQ(refused.err.substr(0, why.size()), why) << command << " " << refused.err;
      EXPECT_NE(refused.err.find(d.detail.substr(std::string("record 2: ").size())),
                std::string::npos)
          << refused.err;
    }
    EXPECT_FALSE(std::filesystem::exists(s.File("LIFE0002.RLE")));
    EXPECT_EQ(CommandLine(s, {"--export-rle", "LIFE0003"}).status, 0) << d.problem;
    EXPECT_EQ(CommandLine(s, {"--export-link", "1"}).status, 0) << d.problem;

    s.WriteBytes("LINK", " 0 1 0");
    editor::EditorState state;
    s.keys.Type("1");
    try {
      editor::RunEditor(s.program, state);
    } catch (const platform::ScriptEnded&) {
    }
    for (int entry = 1; entry <= 3; ++entry) {
      EXPECT_EQ(s.Row(2 + entry).substr(0, 13),
                "   " + std::to_string(entry) + " " + FixtureName(entry));
      EXPECT_EQ(s.Character(2 + entry, 14), entry == 2 ? '!' : ' ') << d.problem;
    }
  }
}

class DamagedInEditor : public ::testing::Test {
 protected:
  Scenario s;
  editor::EditorState state;
  void SetUp() override {
    s.WriteBytes("LINK", " 0 1 0");
    WriteFixtureZoo(s, 3);
    DamageEntryTwo(s, 50, 16);
  }
  editor::Screen Run(editor::Screen first) {
    try {
      editor::RunEditor(s.program, state, first);
    } catch (const platform::ScriptEnded&) {
    }
    return state.screen;
  }
};

TEST_F(DamagedInEditor, ListMarksItAndItsScreenSaysWhatIsWrong) {
  s.keys.Type("1");
  EXPECT_EQ(Run(editor::Screen::StartUp), editor::Screen::PickLifeForm);
  EXPECT_EQ(s.Row(4).substr(0, 15), "   2 LIFE0002!");
  EXPECT_EQ(s.Attribute(4, 14), 12);
  EXPECT_EQ(s.Row(3).substr(0, 15), "   1 LIFE0001");
  EXPECT_EQ(s.Row(25), " ! damaged: pick it to fix or delete it");
  s.keys.Type("2\r");
  EXPECT_EQ(Run(state.screen), editor::Screen::LifeForm);
  EXPECT_EQ(s.Row(9).substr(0, 22), " 4 Habitat    16 x 16 ");
  EXPECT_EQ(s.Row(25), " Damaged: habitat size 16.");
  // It does not grow until mended.
  s.keys.Type("G");
  EXPECT_EQ(Run(state.screen), editor::Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Fix it first: habitat size 16.");
  // Habitat 17 mends it; saved, the list no longer marks it.
  s.keys.Type("41S\x1b");
  EXPECT_EQ(Run(state.screen), editor::Screen::PickLifeForm);
  EXPECT_EQ(s.Row(4).substr(0, 15), "   2 LIFE0002");
  EXPECT_EQ(s.Row(25), "");
  EXPECT_EQ(store::DecodeZooRecord(s.program.zoo.Records[1], 2).HabitatSize, 17);
}

// What the record holds is shown as it is; what cannot be worked out from it is "?".
TEST(DamagedEntryScreen, ShowsTheStoredValuesAndNoDerivedOnes) {
  struct Case {
    std::size_t offset;
    int16_t value;
    std::string complexity, neighbours, variant, sums, colours;
  };
  const Case cases[] = {
      {46, 0, " 2 Complexity 0", "   (?)", "", "   (born ?, kept ?)", ""},
      {46, 4, " 2 Complexity 4", "   (?)", "", "   (born ?, kept ?)", ""},
      {48, -1, "", "", " 3 Variant    -1", "   (born ?, kept ?)", ""},
      {48, 7, "", "", " 3 Variant    7", "   (born ?, kept ?)", ""},
      {0, 16, "", "", "", "", " 5 Colours    ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + " value " + std::to_string(c.value));
    Scenario s;
    s.WriteBytes("LINK", " 0 1 0");
    WriteFixtureZoo(s, 3);
    DamageEntryTwo(s, c.offset, c.value);
    editor::EditorState state;
    s.keys.Type("12\r");
    try {
      editor::RunEditor(s.program, state, editor::Screen::StartUp);
    } catch (const platform::ScriptEnded&) {
    }
    ASSERT_EQ(state.screen, editor::Screen::LifeForm);
    // Each text as the row begins, up to the blank after it.
    auto starts = [&](int row, const std::string& text) {
      if (!text.empty()) {
        EXPECT_EQ(s.Row(row).substr(0, text.size() + 1), text + " ") << row;
      }
    };
    starts(5, c.complexity);
    starts(6, c.neighbours);
    starts(7, c.variant);
    starts(8, c.sums);
    starts(10, c.colours);
  }
}

TEST_F(DamagedInEditor, ItCanBeDeleted) {
  s.keys.Type("12\rDY");
  EXPECT_EQ(Run(editor::Screen::StartUp), editor::Screen::PickLifeForm);
  EXPECT_EQ(s.program.zoo.ZooCount, 2);
  EXPECT_EQ(s.program.zoo.ZooNames, (std::vector<std::string>{FixtureName(1), FixtureName(3)}));
  EXPECT_EQ(s.Row(25), "");
}

// A sound zoo's list is the same as ever: no mark, nothing on the last row.
TEST(SoundZooInEditor, ListHasNoMarks) {
  Scenario s;
  s.WriteBytes("LINK", " 0 1 0");
  WriteFixtureZoo(s, 3);
  editor::EditorState state;
  s.keys.Type("1");
  try {
    editor::RunEditor(s.program, state);
  } catch (const platform::ScriptEnded&) {
  }
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(s.Character(row, 14), ' ');
  for (int column = 1; column <= 40; ++column) EXPECT_EQ(s.Attribute(25, column), 3);
}

}  // namespace
