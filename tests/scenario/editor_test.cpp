// The editor program, headless: the hand-over through LINK in both directions, picking,
// changing, saving, deleting, growing, exporting and importing zoo life forms.
#include "editor/editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "editor/growth_pictures.h"
#include "editor/pattern_file.h"
#include "machine/keys.h"
#include "picture_files.h"
#include "scenario.h"
#include "store/collection_files.h"
#include "store/stores.h"
#include "system/errors.h"
#include "system/file_steps.h"
#include "zoo_fixtures.h"

namespace {

using editor::Screen;
using platform::CharKey;
using platform::ExtendedKey;

constexpr char kLink013[] = " 0             1             3 \r\n\x1a";

// A life form for zoo entry k, different for every k.
core::LifeForm Sample(int k) {
  core::LifeForm life = testing_support::RuleAndHabitatOf(k);
  for (int row = 6; row <= 10; ++row)
    life.SeedRows[row] = static_cast<int16_t>((0x1C0 * (k + 1)) & 0x7FFF);
  life.GrowthDelay = static_cast<int16_t>(1000 * (k % 10));
  life.CycleLimit = static_cast<int16_t>(50 + k);
  return life;
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Page 0 of a machine as 25 rows of text.
std::string ScreenText(const platform::Machine& machine) {
  std::string text;
  for (int cell = 0; cell < 1000; ++cell) {
    uint8_t c = machine.memory()[2 * cell];
    text += c >= 32 && c < 127 ? static_cast<char>(c) : ' ';
    if (cell % 40 == 39) text += '\n';
  }
  return text;
}

class EditorTest : public ::testing::Test {
 protected:
  testing_support::Scenario s;
  editor::EditorState state;

  void SetUp() override { s.WriteBytes("LINK", kLink013); }

  void WriteZoo(const std::vector<std::string>& names) {
    std::string lines, records;
    for (std::size_t k = 0; k < names.size(); ++k) {
      lines += store::NameLine(names[k]);
      auto record = store::EncodeZooRecord(Sample(static_cast<int>(k) + 1),
                                           Sample(static_cast<int>(k) + 1).CycleLimit);
      records.append(record.begin(), record.end());
    }
    s.WriteBytes("ZOONAMES.SEQ", lines + "\x1a");
    s.WriteBytes("ZOOLIFES.RND", records);
  }

  void MakeMainProgram() {
    s.WriteBytes("lifeforms", "#!/bin/sh\n");
    ::chmod(s.File("lifeforms").c_str(), 0755);
  }

  // Runs the editor from `first` until the key script runs out or it hands over.
  Screen Run(Screen first) {
    try {
      editor::RunEditor(s.program, state, first);
    } catch (const platform::ScriptEnded&) {
    } catch (const platform::HandedOver&) {
    }
    return state.screen;
  }
  Screen Start() { return Run(Screen::StartUp); }
  Screen Continue() { return Run(state.screen); }

  std::string Names() const { return Text(s.ReadBytes("ZOONAMES.SEQ")); }
  std::vector<uint8_t> Record(int n) const {
    auto bytes = s.ReadBytes("ZOOLIFES.RND");
    return std::vector<uint8_t>(bytes.begin() + 56 * (n - 1), bytes.begin() + 56 * n);
  }
  std::vector<uint8_t> SampleRecord(int k) const {
    return store::EncodeZooRecord(Sample(k), Sample(k).CycleLimit);
  }
};

TEST_F(EditorTest, LinkCarriesColourAndSpeedToTheEditorAndBack) {
  // The main program hands over: LINK holds 0, the colour and the speed.
  s.WriteBytes("LINK", " 0             0             0 \r\n\x1a");
  s.WriteBytes("EDITOR", "#!/bin/sh\n");
  ::chmod(s.File("EDITOR").c_str(), 0755);
  s.AnswerGreeting('Y', '4');
  s.keys.Type("4");
  s.Run();
  EXPECT_EQ(s.keys.handed_over_to, s.File("EDITOR").string());
  EXPECT_EQ(Text(s.ReadBytes("LINK")), kLink013);

  // The editor starts on them and hands back with a nonzero first value.
  MakeMainProgram();
  platform::HeadlessFrontEnd editor_keys;
  platform::Machine editor_machine(editor_keys, s.dir);
  Program editor_program(editor_machine);
  editor::EditorState editor_state;
  auto run_editor = [&] {
    try {
      editor::RunEditor(editor_program, editor_state, editor_state.screen);
    } catch (const platform::ScriptEnded&) {
    } catch (const platform::HandedOver&) {
    }
  };
  run_editor();
  EXPECT_EQ(editor_state.screen, Screen::EditorMenu);
  EXPECT_NE(ScreenText(editor_machine).find("THE LIFE FORM EDITOR"), std::string::npos);
  EXPECT_EQ(editor_program.session.ColourMode, 1);
  EXPECT_EQ(editor_program.session.SpeedSetting, 3);
  EXPECT_EQ(Text(s.ReadBytes("LINK")), kLink013) << "the editor's start leaves LINK alone";
  editor_keys.Type("3");
  run_editor();
  EXPECT_EQ(editor_keys.handed_over_to, s.File("lifeforms").string());
  EXPECT_EQ(Text(s.ReadBytes("LINK")), " 1             1             3 \r\n\x1a");
  EXPECT_FALSE(testing_support::HoldsFileOpenIn(s.dir));

  // The main program makes a return start: no greeting, the menu at once, LINK reset.
  platform::HeadlessFrontEnd main_keys;
  platform::Machine main_machine(main_keys, s.dir);
  Program main_program(main_machine);
  try {
    shell::RunActivities(main_program);
  } catch (const platform::ScriptEnded&) {
  }
  EXPECT_NE(ScreenText(main_machine).find(" Your options are:"), std::string::npos);
  EXPECT_EQ(main_program.session.ColourMode, 1);
  EXPECT_EQ(main_program.session.SpeedSetting, 3);
  EXPECT_EQ(Text(s.ReadBytes("LINK")), " 0             0             0 \r\n\x1a");
}

// A front end on which starting another program fails, as a failed exec does.
class FailingHandOver : public platform::HeadlessFrontEnd {
 public:
  void HandOver(const std::string& program_path, const std::vector<std::string>&) override {
    handed_over_to = program_path;
  }
};

TEST_F(EditorTest, WithoutTheMainProgramLinkAndZooStayAsTheyWere) {
  WriteZoo({"A", "B"});
  const std::string names = Names();
  const auto records = s.ReadBytes("ZOOLIFES.RND");
  // No ./lifeforms at all, then one that is not executable.
  for (bool present : {false, true}) {
    if (present) s.WriteBytes("lifeforms", "not a program");
    s.keys.Type("3");
    try {
      editor::RunEditor(s.program, state);
      ADD_FAILURE() << "the editor went on without the main program";
    } catch (const platform::FileError& error) {
      EXPECT_EQ(platform::KindText(error.kind()), std::string("Cannot start the main program"));
      EXPECT_EQ(error.file(), s.File("lifeforms").string());
    }
    EXPECT_TRUE(s.keys.handed_over_to.empty());
    EXPECT_EQ(Text(s.ReadBytes("LINK")), kLink013);
  }

  // It is there, but does not start: LINK is put back.
  MakeMainProgram();
  FailingHandOver front_end;
  platform::Machine machine(front_end, s.dir);
  Program program(machine);
  editor::EditorState failing_state;
  front_end.Type("3");
  EXPECT_THROW(editor::RunEditor(program, failing_state), platform::FileError);
  EXPECT_EQ(front_end.handed_over_to, s.File("lifeforms").string());
  EXPECT_EQ(Text(s.ReadBytes("LINK")), kLink013);
  EXPECT_EQ(Names(), names);
  EXPECT_EQ(s.ReadBytes("ZOOLIFES.RND"), records);
}

TEST_F(EditorTest, PickShowsEveryValueAndLeavingDropsTheChanges) {
  WriteZoo({"ALPHA", "BETA", "GAMMA"});
  const std::string names = Names();
  const auto records = s.ReadBytes("ZOOLIFES.RND");
  s.keys.Type("1");
  EXPECT_EQ(Start(), Screen::PickLifeForm);
  EXPECT_EQ(s.Row(3), "   1 ALPHA");
  EXPECT_EQ(s.Row(5), "   3 GAMMA");

  s.keys.Type("2\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  // Sample(2): complexity 3, variant 1, habitat 19, delay 2000, 52 cycles.
  EXPECT_EQ(s.Row(1), " LIFE FORM 2 OF 3");
  EXPECT_EQ(s.Row(3).substr(0, 22), " 1 Name       BETA    ");
  EXPECT_EQ(s.Row(5).substr(0, 15), " 2 Complexity 3");
  EXPECT_EQ(s.Row(6).substr(0, 10), "   (all 8)");
  EXPECT_EQ(s.Row(7).substr(0, 15), " 3 Variant    1");
  EXPECT_EQ(s.Row(8).substr(0, 19), "   (born 2, kept 0)");
  EXPECT_EQ(s.Row(9).substr(0, 21), " 4 Habitat    19 x 19");
  EXPECT_EQ(s.Row(11).substr(0, 18), " 6 Delay      2000");
  EXPECT_EQ(s.Row(12).substr(0, 16), " 7 Cycles     52");
  EXPECT_EQ(s.Row(13).substr(0, 22), " 8 Seed       15 cells");
  EXPECT_EQ(s.Row(19), " Colour chain: 15 2 6 4 0");
  // The chain as coloured blocks, and the seed in its square (rows 3-17, columns 25-39).
  EXPECT_EQ(s.Attribute(10, 15), 15);
  EXPECT_EQ(s.Attribute(10, 18), 4);
  core::LifeForm life = Sample(2);
  for (int i = 1; i <= 15; ++i)
    for (int j = 1; j <= 15; ++j)
      EXPECT_EQ(s.Attribute(2 + i, 24 + j), (life.SeedRows[i] >> (15 - j)) & 1 ? 15 : 0);
  EXPECT_EQ(s.Attribute(2, 24), 3) << "the frame";

  s.keys.Type("65");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(1), " LIFE FORM 2 OF 3  (not saved)");
  EXPECT_EQ(s.Row(11).substr(0, 18), " 6 Delay      5000");

  // Esc asks first; N stays, Y leaves without writing anything.
  s.keys.Type("\x1bN");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(state.Life.GrowthDelay, 5000);
  s.keys.Type("\x1bY");
  EXPECT_EQ(Continue(), Screen::PickLifeForm);
  s.keys.Type("\r");
  EXPECT_EQ(Continue(), Screen::EditorMenu);
  EXPECT_EQ(Names(), names);
  EXPECT_EQ(s.ReadBytes("ZOOLIFES.RND"), records);
}

TEST_F(EditorTest, EveryValueChangesByTheDesignRulesAndIsSaved) {
  WriteZoo({"ALPHA", "BETA", "GAMMA"});
  s.keys.Type("12\r");
  s.keys.Type("1newname\r");  // the name, folded to capitals
  s.keys.Type("21");          // complexity page: 1
  s.keys.Type("33");          // variant page: 3
  s.keys.Type("44");          // habitat page: the adjuster, from 25 up twice
  s.keys.Type({ExtendedKey(platform::scan::kUp), ExtendedKey(platform::scan::kUp), CharKey('\r')});
  s.keys.Type("52");                // colour page: an own chain
  s.keys.Type("0\r9\r9\r10\r0\r");  // 0 first and the repeated 9 are refused
  s.keys.Type("6X7");               // X is no delay
  s.keys.Type("7");
  s.keys.Type("0\r");
  s.keys.Type("32001\r");
  s.keys.Type("1234\r");
  EXPECT_EQ(Start(), Screen::LifeForm);
  EXPECT_EQ(s.Row(1), " LIFE FORM 2 OF 3  (not saved)");
  EXPECT_EQ(s.Row(19), " Colour chain: 9 10 0");

  s.keys.Type("S");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(1), " LIFE FORM 2 OF 3");
  EXPECT_EQ(s.Row(25), " The changes are saved in the zoo.");

  core::LifeForm expected = Sample(2);
  expected.Complexity = 1;
  expected.RuleVariant = 3;
  expected.HabitatSize = 29;
  expected.NewCellColour = 9;
  expected.AgeTable.fill(0);
  expected.AgeTable[9] = 10;
  expected.GrowthDelay = 7000;
  expected.CycleLimit = 1234;
  EXPECT_EQ(Names(), "ALPHA   \r\nNEWNAME \r\nGAMMA   \r\n\x1a");
  EXPECT_EQ(s.ReadBytes("ZOOLIFES.RND").size(), 3u * 56u);
  EXPECT_EQ(Record(1), SampleRecord(1));
  EXPECT_EQ(Record(2), store::EncodeZooRecord(expected, 1234));
  EXPECT_EQ(Record(3), SampleRecord(3));
  EXPECT_FALSE(std::filesystem::exists(s.File("ZOONAMES.SEQ.new")));
  EXPECT_FALSE(std::filesystem::exists(s.File("ZOOLIFES.RND.new")));
  EXPECT_EQ(s.program.zoo.ZooNames[1], "NEWNAME ");
}

TEST_F(EditorTest, DesignPagesKeepAValueWithEnterAndGiveTheStandardChain) {
  s.WriteBytes("LINK", " 0             0             3 \r\n\x1a");  // monochrome
  WriteZoo({"A"});
  s.keys.Type("11\r");
  s.keys.Type("2\r3\r4\r");  // Enter keeps complexity, variant and habitat
  s.keys.Type("51");         // the standard chain of a monochrome display
  EXPECT_EQ(Start(), Screen::LifeForm);
  EXPECT_EQ(s.Row(19), " Colour chain: 15 7 6 5 0");
  core::LifeForm expected = Sample(1);
  expected.AgeTable.fill(0);
  expected.AgeTable[15] = 7;
  expected.AgeTable[7] = 6;
  expected.AgeTable[6] = 5;
  EXPECT_EQ(store::EncodeZooRecord(state.Life, state.Life.CycleLimit),
            store::EncodeZooRecord(expected, expected.CycleLimit));
  // The pages carry the line that says so.
  const auto& memory = s.machine.memory();
  std::string line;
  for (int column = 3; column <= 38; ++column)
    line += static_cast<char>(memory[2048 + 2 * (40 * 6 + column - 1)]);
  EXPECT_EQ(line, "(Press Enter to keep current values)");
}

// The value keys open the design path's own pages: the background page, its border, and
// the habitat sizes of its choices.
TEST_F(EditorTest, ValueKeysShowTheDesignPagesWithTheirBorders) {
  WriteZoo({"A"});
  const struct {
    char key;
    int page, border;
  } pages[] = {{'2', 1, 6}, {'3', 4, 4}, {'4', 3, 8}, {'5', 2, 1}};
  for (const auto& c : pages) {
    SCOPED_TRACE(std::string("key ") + c.key);
    s.keys.Type(std::string("11\r") + c.key);
    state = {};
    Start();
    const auto& memory = s.machine.memory();
    EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + 2000,
                           memory.begin() + platform::kPageSize * c.page));
    EXPECT_EQ(s.machine.display.border, c.border);
  }
  for (auto [keys, size] : {std::pair{"41", 17}, std::pair{"42", 25}, std::pair{"43", 39}}) {
    s.keys.Type(std::string("11\r") + keys);
    state = {};
    EXPECT_EQ(Start(), Screen::LifeForm);
    EXPECT_EQ(state.Life.HabitatSize, size) << keys;
  }
}

TEST_F(EditorTest, RenameRefusesTheNameOfAnotherLifeForm) {
  WriteZoo({"A", "B"});
  s.keys.Type("12\r1a\r");
  EXPECT_EQ(Start(), Screen::ChangeName);
  EXPECT_TRUE(s.ScreenShows("You already used that name"));
  EXPECT_TRUE(s.ScreenShows("for a different life form."));
  EXPECT_TRUE(s.ScreenShows("Try again: "));
  // Its own name is no duplicate.
  s.keys.Type("b\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(state.Name, "B       ");
  EXPECT_EQ(s.Row(1), " LIFE FORM 2 OF 2");
  // A B and a blank: a different name.
  s.keys.Type("1a c\rS");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(Names(), "A       \r\nA C     \r\n\x1a");
  EXPECT_EQ(Record(2), SampleRecord(2));
}

TEST(EditorDelete, FirstMiddleAndLastKeepNamesAndRecordsPaired) {
  for (int doomed = 1; doomed <= 3; ++doomed) {
    testing_support::Scenario s;
    s.WriteBytes("LINK", kLink013);
    std::string lines, records;
    const char* names[] = {"FIRST", "MIDDLE", "LAST"};
    for (int k = 1; k <= 3; ++k) {
      lines += store::NameLine(names[k - 1]);
      auto record = store::EncodeZooRecord(Sample(k), Sample(k).CycleLimit);
      records.append(record.begin(), record.end());
    }
    s.WriteBytes("ZOONAMES.SEQ", lines + "\x1a");
    s.WriteBytes("ZOOLIFES.RND", records);

    editor::EditorState state;
    s.keys.Type("1" + std::to_string(doomed) + "\rDN");  // N keeps it
    s.keys.Type("DY");
    try {
      editor::RunEditor(s.program, state);
    } catch (const platform::ScriptEnded&) {
    }
    EXPECT_EQ(state.screen, Screen::PickLifeForm);
    std::string kept_names;
    std::string kept_records;
    for (int k = 1; k <= 3; ++k) {
      if (k == doomed) continue;
      kept_names += store::NameLine(names[k - 1]);
      auto record = store::EncodeZooRecord(Sample(k), Sample(k).CycleLimit);
      kept_records.append(record.begin(), record.end());
    }
    EXPECT_EQ(Text(s.ReadBytes("ZOONAMES.SEQ")), kept_names + "\x1a") << "deleting " << doomed;
    EXPECT_EQ(Text(s.ReadBytes("ZOOLIFES.RND")), kept_records) << "deleting " << doomed;
    EXPECT_EQ(s.program.zoo.ZooCount, 2);
    EXPECT_EQ(s.Row(4), "   2 " + std::string(names[doomed == 3 ? 1 : 2]));
  }
}

TEST_F(EditorTest, DeletingTheOnlyLifeFormLeavesAnEmptyZoo) {
  WriteZoo({"ONLY"});
  s.keys.Type("11\rDY1");
  EXPECT_EQ(Start(), Screen::EditorMenu);
  EXPECT_EQ(Names(), "\x1a");
  EXPECT_TRUE(s.ReadBytes("ZOOLIFES.RND").empty());
  EXPECT_TRUE(s.ScreenShows(" The zoo is empty: there is no"));
}

TEST_F(EditorTest, ExportedFileImportsAsTheSameLifeForm) {
  WriteZoo({"A", "B"});
  s.keys.Type("12\rE");
  s.keys.Type("../out\r");
  s.keys.Type(".out\r");
  s.keys.Type("ZOOLIFES.RND\r");
  EXPECT_EQ(Start(), Screen::Export);
  EXPECT_TRUE(s.ScreenShows(" The name must not hold / or \\."));
  EXPECT_TRUE(s.ScreenShows(" The name must not begin with a dot."));
  EXPECT_TRUE(s.ScreenShows(" That is one of the program's files."));
  s.keys.Type("out\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Exported to out.RLE");
  EXPECT_FALSE(std::filesystem::exists(s.dir.parent_path() / "out.RLE"));
  EXPECT_EQ(Text(s.ReadBytes("out.RLE")),
            editor::PatternText(Sample(2), "B", editor::GollyRule(3, {2, 0})));
  EXPECT_EQ(Text(s.ReadBytes("ZOOLIFES.RND")).size(), 112u);

  // A second export asks before it replaces the file.
  s.keys.Type("Eout\rN");
  EXPECT_EQ(Continue(), Screen::Export);
  EXPECT_TRUE(s.ScreenShows(" out.RLE is there already."));
  s.keys.Type("\x1b");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  // Enter alone takes the name the prompt offers, as the picture's prompt does.
  s.keys.Type("E");
  EXPECT_EQ(Continue(), Screen::Export);
  EXPECT_TRUE(s.ScreenShows(" Enter, Enter alone for B.RLE,"));
  s.keys.Type("\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Exported to B.RLE");
  EXPECT_EQ(Text(s.ReadBytes("B.RLE")), Text(s.ReadBytes("out.RLE")));

  // Back in the menu, the file comes in as a new life form with every value.
  s.keys.Type("\x1b\r2nothere\r");
  EXPECT_EQ(Continue(), Screen::Import);
  EXPECT_TRUE(s.ScreenShows(" There is no file of that name."));
  s.keys.Type("out\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(1), " NEW LIFE FORM  (not saved)");
  EXPECT_EQ(s.Row(3).substr(0, 20), " 1 Name       (none)") << "B is taken";
  // Saving asks for the name it lacks.
  s.keys.Type("Scopy\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(1), " LIFE FORM 3 OF 3");
  EXPECT_EQ(Names(), "A       \r\nB       \r\nCOPY    \r\n\x1a");
  EXPECT_EQ(Record(3), SampleRecord(2));
}

TEST_F(EditorTest, AnExportWritesOverOnlyAFile) {
  WriteZoo({"A", "B"});
  ASSERT_EQ(::mkfifo(s.File("pipe.rle").c_str(), 0644), 0);
  std::filesystem::create_symlink("nothing", s.File("g.rle"));
  s.WriteBytes("real.txt", "mine");
  std::filesystem::create_symlink("real.txt", s.File("lnk.rle"));
  s.keys.Type("12\rE");
  s.keys.Type("pipe.rle\r");
  s.keys.Type("g.rle\r");
  EXPECT_EQ(Start(), Screen::Export);
  EXPECT_TRUE(s.ScreenShows(" pipe.rle is a pipe."));
  EXPECT_TRUE(s.ScreenShows(" g.rle is a link to nothing."));
  EXPECT_TRUE(std::filesystem::is_fifo(s.File("pipe.rle")));
  // A link to a file: the file it leads to is replaced, and the link stays.
  s.keys.Type("lnk.rle\rY");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Exported to lnk.rle");
  EXPECT_TRUE(std::filesystem::is_symlink(s.File("lnk.rle")));
  EXPECT_EQ(Text(s.ReadBytes("real.txt")),
            editor::PatternText(Sample(2), "B", editor::GollyRule(3, {2, 0})));
  EXPECT_TRUE(std::filesystem::is_symlink(s.File("g.rle")));
}

TEST_F(EditorTest, PictureKeySavesTheGrowthAsAGif) {
  WriteZoo({"A", "B/C"});
  // P asks for a file name under the same rules as E; Enter alone takes NAME.GIF.
  s.keys.Type("12\rP");
  s.keys.Type("../pic\r");
  s.keys.Type("ZOONAMES.SEQ\r");
  EXPECT_EQ(Start(), Screen::ExportPicture);
  EXPECT_TRUE(s.ScreenShows(" Save B/C as an animated GIF"));
  EXPECT_TRUE(s.ScreenShows(" Enter, Enter alone for B_C.GIF,"));
  EXPECT_TRUE(s.ScreenShows(" The name must not hold / or \\."));
  EXPECT_TRUE(s.ScreenShows(" That is one of the program's files."));
  s.keys.Type("\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  const std::string gif = Text(s.ReadBytes("B_C.GIF"));
  // LINK's machine speed, 3, paces the frames as the run on the screen is paced.
  EXPECT_EQ(gif, editor::GrowthGif(Sample(2), {8, false, 3}));
  const std::size_t frames = testing_support::DecodeGif(gif).frames.size();
  EXPECT_EQ(s.Row(25), " Saved as B_C.GIF (" + std::to_string(frames) + " frames)");
  EXPECT_EQ(s.Row(23), " P to save a GIF picture of it,");

  // A long one shows its progress and looks at the keyboard there: Esc stops it.
  ASSERT_GT(frames, 51u);
  s.keys.Type("Pstopped\r\x1b");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Stopped: no GIF was written.");
  EXPECT_FALSE(std::filesystem::exists(s.File("stopped.GIF")));
  EXPECT_FALSE(std::filesystem::exists(s.File("stopped.GIF.new")));

  // A typed name keeps its letters and gets .GIF; an existing file is replaced only when the user
  // says so; Esc goes back and writes nothing.
  s.keys.Type("Ppic\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(Text(s.ReadBytes("pic.GIF")), gif);
  s.keys.Type("PB_C.GIF\rN");
  EXPECT_EQ(Continue(), Screen::ExportPicture);
  EXPECT_TRUE(s.ScreenShows(" B_C.GIF is there already."));
  s.keys.Type("\x1b");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), "");
  EXPECT_EQ(Text(s.ReadBytes("ZOONAMES.SEQ")), "A       \r\nB/C     \r\n\x1a");
}

TEST_F(EditorTest, PictureKeyPacesTheGifAtTheMachineSpeedOfLink) {
  WriteZoo({"A", "B"});
  s.WriteBytes("LINK", " 0             1             4 \r\n\x1a");
  s.keys.Type("12\rPpaced\r");
  EXPECT_EQ(Start(), Screen::LifeForm);
  EXPECT_EQ(Text(s.ReadBytes("paced.GIF")), editor::GrowthGif(Sample(2), {8, false, 4}));
}

TEST_F(EditorTest, CommandLineAnswersStandInForLinksValues) {
  WriteZoo({"A", "B"});
  s.program.session.Answers = {0, 5};
  s.keys.Type("12\rPfastest\r");
  EXPECT_EQ(Start(), Screen::LifeForm);
  EXPECT_EQ(s.program.session.ColourMode, 0);
  EXPECT_EQ(s.program.session.SpeedSetting, 5);
  EXPECT_EQ(Text(s.ReadBytes("fastest.GIF")), editor::GrowthGif(Sample(2), {8, false, 5}));
}

TEST_F(EditorTest, ImportsPatternsOfOtherLifePrograms) {
  s.WriteBytes("glider.rle",
               "#N Glider\n#C A small spaceship.\nx = 3, y = 3, rule = B3/S23\n"
               "bo$2bo$3o!\n");
  s.WriteBytes("HIGHLIFE.RLE", "x = 2, y = 1, rule = B36/S23\n2o!\n");
  s.WriteBytes("big.rle", "x = 16, y = 1\n16o!\n");
  s.keys.Type("2big.rle\r");
  EXPECT_EQ(Start(), Screen::Import);
  EXPECT_TRUE(s.ScreenShows(" It is 16 x 1 cells; a seed is 15 x 15."));
  s.keys.Type("glider.rle\rS");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " The life form is now in the zoo.");
  EXPECT_EQ(Names(), "GLIDER  \r\n\x1a");
  core::LifeForm glider = store::DecodeZooRecord(Record(1), 1);
  EXPECT_EQ(glider.Complexity, 3);
  EXPECT_EQ(glider.RuleVariant, 2);
  EXPECT_EQ(glider.HabitatSize, 25);
  EXPECT_EQ(glider.NewCellColour, 15);
  EXPECT_EQ(glider.AgeTable[15], 2) << "the standard chain of a colour display";
  EXPECT_EQ(glider.GrowthDelay, 0);
  EXPECT_EQ(glider.CycleLimit, 1000);
  EXPECT_EQ(glider.SeedRows[7], 1 << 7);
  EXPECT_EQ(glider.SeedRows[8], 1 << 6);
  EXPECT_EQ(glider.SeedRows[9], (1 << 8) | (1 << 7) | (1 << 6));

  // A rule that is not one of the nine: the user is told which one grows it here.
  s.keys.Type("\x1b\r2HIGHLIFE\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Rule B36/S23 unknown; it gets B3/S23.");
  EXPECT_EQ(state.Life.SeedRows[8], (1 << 7) | (1 << 6));

  // A grid the habitat cannot be is said to be lost.
  s.WriteBytes("torus.rle", "x = 2, y = 1, rule = B3/S23:T40,40\n2o!\n");
  s.keys.Type("\x1bY2torus.rle\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Grid T40,40 not kept; habitat 25.");
}

TEST_F(EditorTest, ImportFindsTheFileWhateverItsCaseAndFromAnyPath) {
  s.WriteBytes("STARGATE.RLE", "x = 1, y = 1\no!\n");
  s.WriteBytes("twice.rle", "x = 1, y = 1\no!\n");
  s.WriteBytes("TWICE.RLE", "x = 1, y = 1\no!\n");
  s.WriteBytes("notes.txt", "");
  const std::filesystem::path elsewhere = s.dir / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  s.WriteBytes("elsewhere/far.rle", "x = 2, y = 1\n2o!\n");
  // The data folder's pattern files are listed; the name is found in any case, the
  // extension added; two names alike in all but case are refused as a guess.
  s.keys.Type("2twice\r");
  EXPECT_EQ(Start(), Screen::Import);
  EXPECT_TRUE(s.ScreenShows(" Pattern files of the data folder:"));
  EXPECT_TRUE(s.ScreenShows(" STARGATE.RLE TWICE.RLE    twice.rle"));
  EXPECT_FALSE(s.ScreenShows("notes.txt"));
  EXPECT_TRUE(s.ScreenShows(" Several files have that name."));
  s.keys.Type("stargate\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Imported from STARGATE.RLE");
  // An absolute path (short enough for the prompt's row), and one from the folder the
  // program was started in.
  char short_folder[] = "/tmp/lfXXXXXX";
  ASSERT_NE(::mkdtemp(short_folder), nullptr);
  std::filesystem::copy_file(elsewhere / "far.rle", std::string(short_folder) + "/far.rle");
  s.keys.Type("\x1bY2" + std::string(short_folder) + "/FAR.RLE\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  std::filesystem::remove_all(short_folder);
  EXPECT_EQ(s.Row(25), " Imported from far.rle");
  EXPECT_EQ(state.Life.SeedRows[8], (1 << 7) | (1 << 6));
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(s.dir);
  s.keys.Type("\x1bY2elsewhere/far\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  std::filesystem::current_path(started);
  EXPECT_EQ(s.Row(25), " Imported from far.rle");
}

TEST_F(EditorTest, ImportListsEveryFileThatFitsAndNamesTheLifeFormAfterIt) {
  // A name too long for its column is cut with a mark; none is left out.
  s.WriteBytes("my_glider2.rle", "x = 1, y = 1\no!\n");
  s.WriteBytes("a.rle", "x = 1, y = 1\no!\n");
  s.keys.Type("2");
  EXPECT_EQ(Start(), Screen::Import);
  EXPECT_TRUE(s.ScreenShows(" a.rle        my_glider2.."));
  EXPECT_FALSE(s.ScreenShows("more"));
  s.keys.Type("my_glider2.rle\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  // The file's name gives the life form its name: what the name prompt keeps, blanks
  // for the rest.
  EXPECT_EQ(state.Name, "MY GLIDE");
}

TEST_F(EditorTest, AFolderOfItsOwnForTheUsersFilesHoldsImportsAndExports) {
  // As the page keeps them: the files the user brings and takes apart from the data folder.
  WriteZoo({"A"});
  const std::filesystem::path files = s.dir / "files";
  std::filesystem::create_directories(files);
  s.WriteBytes("files/glider.rle", "x = 1, y = 1\no!\n");
  s.WriteBytes("inside.rle", "x = 1, y = 1\no!\n");
  s.program.machine.SetExchangeDirectory(files);
  s.keys.Type("2");
  EXPECT_EQ(Start(), Screen::Import);
  EXPECT_TRUE(s.ScreenShows(" Pattern files picked or exported:"));
  EXPECT_TRUE(s.ScreenShows(" glider.rle"));
  EXPECT_FALSE(s.ScreenShows("inside.rle"));
  s.keys.Type(
      "\x1b"
      "11\rEout\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_TRUE(std::filesystem::exists(files / "out.RLE"));
  EXPECT_FALSE(std::filesystem::exists(s.File("out.RLE")));
}

TEST_F(EditorTest, AnExportWhoseFolderIsNotFlushedSaysItMayNotLast) {
  WriteZoo({"A", "B"});
  s.WriteBytes("OUT.RLE", "old");
  platform::SetFileFaultHook([](const char* step, const std::filesystem::path&) {
    return std::string(step) == "flush folder" ? EIO : 0;
  });
  s.keys.Type("11\rEOUT\rY");
  // The export says so, and a key goes on.
  s.keys.TypeWhenShown(" OUT.RLE is replaced, but it", CharKey(' '));
  EXPECT_EQ(Start(), Screen::LifeForm);
  platform::SetFileFaultHook(nullptr);
  EXPECT_EQ(s.Row(25), " Exported to OUT.RLE");
  EXPECT_NE(Text(s.ReadBytes("OUT.RLE")), "old");
}

// Another program renames the entry being changed: the editor says to what, and S saves
// the changes under the new name; one deleted is said to be so.
TEST_F(EditorTest, AnEntryRenamedMeanwhileIsSavedUnderItsNewName) {
  WriteZoo({"A", "B", "Z"});
  s.keys.Type("12\r65");
  EXPECT_EQ(Start(), Screen::LifeForm);
  const core::LifeForm changed = state.Life;
  {
    store::Zoo other(s.dir);
    other.Open();
    other.Replace(2, other.Line(2), {"C", other.Record(2)});
  }
  s.keys.Type("S");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Another program renamed it to C");
  s.keys.Type("S");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " The changes are saved in the zoo.");
  EXPECT_EQ(Names(), "A       \r\nC       \r\nZ       \r\n\x1a");
  EXPECT_EQ(Record(2), store::EncodeZooRecord(changed, changed.CycleLimit));

  // Deleted meanwhile: it is new to the zoo again.
  {
    store::Zoo other(s.dir);
    other.Open();
    other.Delete(2, other.Line(2));
  }
  state.Life.GrowthDelay = static_cast<int16_t>(state.Life.GrowthDelay + 1);
  s.keys.Type("S");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Another program deleted it: not saved.");
}

// Replacing through a link asks about the file the link leads to, by its place.
TEST_F(EditorTest, TheReplaceQuestionNamesTheFileReplaced) {
  WriteZoo({"A", "B"});
  std::filesystem::create_directory(s.File("kept"));
  s.WriteBytes("kept/real.rle", "old");
  std::filesystem::create_symlink("kept/real.rle", s.File("OUT.RLE"));
  s.keys.Type("11\rEOUT\r");
  Start();
  EXPECT_TRUE(s.ScreenShows(" OUT.RLE leads to a file there already:"));
  EXPECT_TRUE(s.ScreenShows(" kept/real.rle"));
  EXPECT_TRUE(s.ScreenShows(" Do you want to replace that file?"));
  // The export screen again, and Y this time.
  s.keys.Type("OUT\rY");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_NE(Text(s.ReadBytes("kept/real.rle")), "old");
  EXPECT_TRUE(std::filesystem::is_symlink(s.File("OUT.RLE")));
}

TEST_F(EditorTest, NoNewLifeFormWhenTheZooIsFull) {
  WriteZoo(std::vector<std::string>(240, "X"));
  s.WriteBytes("one.rle", "x = 1, y = 1\no!");
  s.keys.Type("2one.rle\rS");
  EXPECT_EQ(Start(), Screen::LifeForm);
  EXPECT_EQ(s.Row(25), " Sorry! There's no room in the zoo.");
  EXPECT_EQ(s.ReadBytes("ZOOLIFES.RND").size(), 240u * 56u);
}

TEST_F(EditorTest, GrowingReplaysWithTheStoredDelayAndCycles) {
  WriteZoo({"A", "B"});
  const auto records = s.ReadBytes("ZOOLIFES.RND");
  s.keys.Type("12\rG");
  s.keys.TypeAtWait(CharKey(' '));  // the key-help box
  EXPECT_EQ(Start(), Screen::Grow);
  EXPECT_TRUE(s.ScreenShows("Your life form evolved through"));
  EXPECT_TRUE(s.ScreenShows("Press any key to continue:"));
  const core::RunState& run = s.program.run;
  EXPECT_LE(run.CycleCount, Sample(2).CycleLimit + 1);
  // Every generation waits (speed 3 + 1) x 2 x the stored delay of 2000.
  EXPECT_EQ(s.keys.waited_turns, (run.CycleCount - 1) * 4LL * 2 * 2000);

  // Growing changes nothing that is kept.
  EXPECT_EQ(store::EncodeZooRecord(state.Life, state.Life.CycleLimit), SampleRecord(2));
  EXPECT_EQ(s.ReadBytes("ZOOLIFES.RND"), records);
}

TEST_F(EditorTest, TheSeedEditorDrawsANewSeedAndGrowsIt) {
  WriteZoo({"A"});
  s.keys.Type("11\r8");
  // Erase the seed, try Enter on the empty one, draw the centre cell and grow it.
  s.keys.Type({CharKey(platform::kEsc), CharKey('\r'), ExtendedKey(platform::scan::kInsert),
               CharKey('\r')});
  s.keys.TypeAtWait(CharKey(' '));  // the key-help box
  s.keys.TypeAtWait(CharKey(' '));  // after the report
  s.keys.Type("S");
  EXPECT_EQ(Start(), Screen::LifeForm);
  EXPECT_EQ(s.Row(13).substr(0, 20), " 8 Seed       1 cell");
  core::LifeForm expected = Sample(1);
  expected.SeedRows.fill(0);
  expected.SeedRows[8] = 128;
  EXPECT_EQ(Record(1), store::EncodeZooRecord(expected, expected.CycleLimit));
}

TEST_F(EditorTest, EscShowsTheNextPageOfNames) {
  std::vector<std::string> names;
  for (int k = 1; k <= 61; ++k) names.push_back("N" + std::to_string(k));
  WriteZoo(names);
  s.keys.Type("1\x1b");
  EXPECT_EQ(Start(), Screen::PickLifeForm);
  EXPECT_EQ(s.Row(3), "   1 N61");
  s.keys.Type("2\r");
  EXPECT_EQ(Continue(), Screen::PickLifeForm);
  EXPECT_EQ(s.keys.beeps, 1) << "slot 2 of the second page is empty";
  s.keys.Type("1\r");
  EXPECT_EQ(Continue(), Screen::LifeForm);
  EXPECT_EQ(state.Entry, 61);
  EXPECT_EQ(s.Row(1), " LIFE FORM 61 OF 61");
}

}  // namespace
