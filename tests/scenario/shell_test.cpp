/*
 * Runs the shell on scripted keys and checks what it leaves on the screen, in the session and in
 * the LINK file, from start-up through the main menu to the exit and the hand-over to the editor.
 * A test first puts its files in the scenario's folder and queues keys, then calls Run, which goes
 * from activity to activity and returns the one where it stopped, or shell::Enter, which carries
 * out one activity and returns the next. LINK's first value decides the start: 0 goes through
 * greeting and title, 1 goes straight to the menu. The prompt routines are also called directly,
 * on a screen without any activity.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/link.h"
#include "core/program.h"
#include "display/prompts.h"
#include "frontends/headless/headless_front_end.h"
#include "scenario.h"
#include "shell/activities.h"
#include "shell/startup.h"
#include "store/stores.h"
#include "system/errors.h"

using platform::CharKey;
using platform::ExtendedKey;
using testing_support::Scenario;

namespace {

// Copies by range, so the \x1a end mark and any zero bytes are kept and the whole file can be
// compared with a string.
std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// What a return start leaves in LINK once it has read the values: all three are zero, so the next
// start is a fresh one.
const std::string kFreshLink = " 0             0             0 \r\n\x1a";

// ---- LINK ----

TEST(Link, ReadsNumbersSeparatedByBlanksCommasOrLineEnds) {
  // Signs, leading blanks and either form of line end are accepted between the values. In the
  // third case the text ends at \x1a, so the 9 behind it plays no part.
  const std::vector<std::pair<std::string, core::LinkValues>> cases = {
      {" 1             1             2 \r\n\x1a", {1, 1, 2}},
      {"0,1,3", {0, 1, 3}},
      {"+1\r\n+0\n 5 \x1a 9", {1, 0, 5}},
      {"  0 1\r\n4", {0, 1, 4}},
  };
  for (const auto& [text, expected] : cases) {
    Scenario s;
    s.WriteBytes("LINK", text);
    core::LinkValues values = core::ReadLink(s.machine);
    EXPECT_EQ(values.ReturnFlag, expected.ReturnFlag) << text;
    EXPECT_EQ(values.ColourMode, expected.ColourMode) << text;
    EXPECT_EQ(values.SpeedSetting, expected.SpeedSetting) << text;
  }
}

// Two kinds of bad value are told apart: 99999 does not fit a 16-bit integer and overflows, while
// 32767 fits but is out of range. The flag and the colour accept 0 or 1 and the speed 0 to 5, so 6
// and -1 are the nearest values refused. An end mark before the third value counts as running out
// of input.
TEST(Link, DamagedOrMissingFileIsAnErrorNamingIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1 1", "Input past end"},
      {"", "Input past end"},
      {"1 x 2", "Bad file format"},
      {"1 1 \x1a 2", "Input past end"},
      {"1 99999 1", "Overflow"},
      // Values the programs never write.
      {"2 1 1", "Bad file format"},
      {"-1 0 0", "Bad file format"},
      {"0 2 1", "Bad file format"},
      {"0 -1 1", "Bad file format"},
      {"1 1 6", "Bad file format"},
      {"1 1 -1", "Bad file format"},
      {"0 0 32767", "Bad file format"}};
  for (const auto& [text, kind] : cases) {
    Scenario s;
    s.WriteBytes("LINK", text);
    try {
      core::ReadLink(s.machine);
      // Reached when the read did not throw; the failure is noted and the remaining cases still
      // run.
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const platform::FileError& error) {
      EXPECT_EQ(platform::KindText(error.kind()), kind) << text;
      EXPECT_EQ(error.file(), "LINK");
    }
  }
  // The same error must come out of a full program start, not just out of ReadLink.
  Scenario s;
  std::filesystem::remove(s.File("LINK"));
  try {
    s.Run();
    ADD_FAILURE() << "no error for a missing LINK";
  } catch (const platform::FileError& error) {
    EXPECT_EQ(platform::KindText(error.kind()), std::string("File not found"));
    EXPECT_EQ(error.file(), "LINK");
  }
}

TEST(Link, WrittenFormIsThirtyFourBytes) {
  Scenario s;
  // The values are in file order: return flag, colour mode, speed.
  core::WriteLink(s.machine, {0, 0, 5});
  // The first two numbers take 14 columns each, a leading blank, the digit and 12 blanks. The last
  // takes 6 bytes with its blanks, line end and \x1a: 14 + 14 + 6 = 34.
  EXPECT_EQ(Bytes(s.ReadBytes("LINK")),
            std::string(" 0") + std::string(12, ' ') + " 0" + std::string(12, ' ') + " 5 \r\n\x1a");
  EXPECT_EQ(s.ReadBytes("LINK").size(), 34u);
  // The write must not leave its temporary copy beside the finished file.
  EXPECT_FALSE(std::filesystem::exists(s.File("LINK.new")));
}

// ---- Start-up, exit and hand-over ----

TEST(StartUp, FreshStartGreetsAsksAndReachesTheMenu) {
  Scenario s;
  s.WriteBytes("LINK", "0,1,3");
  s.AnswerGreeting('n', '1');
  int beeps_before = s.keys.beeps;
  // Stop at the greeting's question to read it.
  Scenario greeting;
  // No keys are queued for this second scenario, so its run stops at the first question with the
  // greeting still on the screen.
  EXPECT_EQ(greeting.Run(), Activity::StartUp);
  EXPECT_EQ(greeting.Row(1), "IMPORTANT:");
  EXPECT_EQ(greeting.Row(3), "Do not remove your disk");
  EXPECT_EQ(greeting.Row(4), "while using this program!");
  EXPECT_EQ(greeting.Row(6), std::string(26, '-'));
  EXPECT_EQ(greeting.Row(8), "Do you want this in color?");
  EXPECT_EQ(greeting.Row(9), "Press Y or N:");
  EXPECT_EQ(greeting.keys.beeps, 1);
  EXPECT_TRUE(greeting.machine.display.cursor_visible);
  // The prompt "Press Y or N:" is 13 characters long, so the cursor waits in column 14.
  EXPECT_EQ(greeting.machine.display.cursor_column, 14);

  EXPECT_EQ(s.Run(), Activity::MainMenu);
  EXPECT_EQ(s.keys.beeps, beeps_before + 1);
  // The answer N wins over the colour mode 1 that LINK holds.
  EXPECT_EQ(s.program.session.ColourMode, 0);
  EXPECT_FALSE(s.machine.display.colour_signal);
  EXPECT_EQ(s.Row(2), " Your options are:");
  EXPECT_EQ(s.Row(18), " Press 1-2-3-4-5:");
  EXPECT_EQ(s.Row(19), "");
  EXPECT_EQ(s.machine.display.cursor_row, 18);
  EXPECT_EQ(s.machine.display.cursor_column, 18);
  EXPECT_TRUE(s.machine.display.cursor_visible);
  EXPECT_EQ(s.machine.display.border, 1);
  EXPECT_EQ(s.Attribute(2, 2), 3);
  // The pictures are loaded: page 0 held the title, pages 1 to 7 the backgrounds.
  EXPECT_EQ(s.machine.memory()[2048 * 3], '3');
  // A fresh start leaves LINK byte for byte as it was, commas included; only a return start
  // rewrites it.
  EXPECT_EQ(Bytes(s.ReadBytes("LINK")), "0,1,3");
}

TEST(StartUp, CommandLineAnswersSkipTheirQuestions) {
  // The answers given, LINK, the keys typed (each question asked takes one), and the
  // colour and speed the start ends with.
  struct Case {
    const char* what;
    platform::StartAnswers answers;
    const char* link;
    const char* keys;
    int colour, speed, beeps;
  };
  // A speed key counts from 1, so "4" gives speed 3, and "y" gives colour 1. In the last case the
  // command line says 0 and 5, but the return start takes 1 and 2 from LINK.
  const Case cases[] = {
      {"both: the title at once", {1, 3}, "0 0 0", "", 1, 3, 0},
      {"both, monochrome", {0, 5}, "0 1 2", "", 0, 5, 0},
      {"the colour: only the speed is asked", {0, std::nullopt}, "0 0 0", "4", 0, 3, 1},
      {"the speed: only the colour is asked", {std::nullopt, 0}, "0 0 0", "y", 1, 0, 1},
      {"a return start takes LINK's values", {0, 5}, "1 1 2", "", 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteBytes("LINK", c.link);
    s.program.session.Answers = c.answers;
    s.keys.Type(c.keys);
    // Enter carries out the start alone, so the title shows up as the next activity without being
    // played.
    const Activity next = shell::Enter(Activity::StartUp, s.program);
    EXPECT_EQ(next, c.link[0] == '0' ? Activity::TitleSequence : Activity::MainMenu);
    EXPECT_EQ(s.program.session.ColourMode, c.colour);
    EXPECT_EQ(s.program.session.SpeedSetting, c.speed);
    EXPECT_EQ(s.keys.beeps, c.beeps) << "the greeting beeps";
    // A question asked although its answer was given would end the script early, and one skipped
    // by mistake would leave its key here.
    EXPECT_EQ(s.keys.keys_left(), 0u);
    if (c.link[0] == '0') {
      EXPECT_EQ(Bytes(s.ReadBytes("LINK")), c.link) << "a fresh start keeps LINK";
    }
  }
}

TEST(StartUp, ReturnStartSkipsTheGreetingAndResetsLink) {
  Scenario s;
  s.WriteBytes("LINK", " 1             1             2 \r\n\x1a");
  EXPECT_EQ(s.Run(), Activity::MainMenu);
  EXPECT_EQ(s.keys.beeps, 0);
  EXPECT_EQ(s.program.session.ColourMode, 1);
  // The session keeps the values read from LINK even though the file itself is set back to zeros
  // below.
  EXPECT_EQ(s.program.session.SpeedSetting, 2);
  EXPECT_TRUE(s.machine.display.colour_signal);
  EXPECT_EQ(s.program.title.BlockDelay, 7500);
  EXPECT_EQ(s.Row(2), " Your options are:");
  EXPECT_EQ(Bytes(s.ReadBytes("LINK")), kFreshLink);
  // Only the background pages are loaded on a return start.
  EXPECT_EQ(s.machine.memory()[2048], '1');
}

TEST(StartUp, MissingOrDamagedPictureEndsWithItsError) {
  struct Case {
    std::string file, bytes, kind;
  };
  // The lengths are given because the header holds zero bytes, at which a plain string literal
  // would end. The literal is split before "abc" because those letters are hex digits and would be
  // taken into the \x00 escape. The header's last two bytes are the length, low byte first:
  // \x10\x00 announces 16 bytes, but 3 follow, so the input runs out. Empty bytes mean that the
  // file is removed.
  const std::vector<Case> cases = {
      {"KZ-PAGES.PIC", "", "File not found"},
      {"KZ-PAGES.PIC", std::string("\xFC\x00\xB8\x00\x08\x00\x00", 7), "Bad file mode"},
      {"KZ-PAGES.PIC",
       std::string("\xFD\x00\xB8\x00\x08\x10\x00"
                   "abc",
                   10),
       "Input past end"},
      {"KZ-TITLE.PIC", "", "File not found"},
  };
  for (const auto& c : cases) {
    Scenario s;
    s.WriteBytes("LINK", " 1 1 0");
    // The title picture is read on a fresh start only, so this case needs flag 0 and answers to
    // the greeting. The comma keeps both calls under the one if.
    if (c.file == "KZ-TITLE.PIC") s.WriteBytes("LINK", "0 1 0"), s.AnswerGreeting();
    if (c.bytes.empty())
      std::filesystem::remove(s.File(c.file));
    else
      s.WriteBytes(c.file, c.bytes);
    try {
      s.Run();
      ADD_FAILURE() << c.file << " " << c.kind;
    } catch (const platform::FileError& error) {
      EXPECT_EQ(platform::KindText(error.kind()), c.kind);
      EXPECT_EQ(error.file(), c.file);
    }
  }
}

TEST(StartUp, PictureOfLengthZeroIsAccepted) {
  Scenario s;
  s.WriteBytes("LINK", "1 1 0");
  s.WriteBytes("KZ-PAGES.PIC", std::string("\xFD\x00\xB8\x00\x08\x00\x00", 7));
  EXPECT_EQ(s.Run(), Activity::MainMenu);
  // The header is valid but brings no data, so the first byte of page 1 stays 0 and the start goes
  // on to the menu.
  EXPECT_EQ(s.machine.memory()[2048], 0);
}

TEST(Exit, DecliningReturnsToTheMenuAndYesEndsInWhiteOnBlack) {
  Scenario s;
  s.WriteBytes("LINK", "1 1 0");
  // No key follows the 5, so the run stops at the question and its text can be read.
  s.keys.Type("5");
  EXPECT_EQ(s.Run(), Activity::ConfirmExit);
  EXPECT_EQ(s.Row(2), " Are you ready to end the program?");
  EXPECT_EQ(s.Row(4), " Press Y or N:");
  s.keys.Type("xn5y");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::End);
  EXPECT_EQ(s.Row(1), "");
  // 7 is light grey on black, the usual text colours, which together with the black border and the
  // colour signal off puts the display back for whatever runs next.
  EXPECT_EQ(s.Attribute(1, 1), 7);
  EXPECT_EQ(s.machine.display.border, 0);
  EXPECT_FALSE(s.machine.display.colour_signal);
  EXPECT_FALSE(testing_support::HoldsFileOpenIn(s.dir));
}

// An editor program file in the scenario's folder.
void MakeEditor(const Scenario& s, bool runnable = true) {
  // The file needs a body only to exist; what the hand-over looks at is the mode set next, where
  // 0644 has no execute bit.
  s.WriteBytes("EDITOR", "#!/bin/sh\n");
  ::chmod(s.File("EDITOR").c_str(), runnable ? 0755 : 0644);
}

// LINK goes through two writes here: the return start sets it to zeros, then the hand-over stores
// the session's colour 0 and speed 5 with the return flag at 0.
TEST(Exit, EditorHandOverWritesLinkAndClosesFiles) {
  Scenario s;
  s.WriteBytes("LINK", "1 0 5");
  MakeEditor(s);
  s.keys.Type("4");
  s.Run();
  EXPECT_EQ(s.keys.handed_over_to, (s.dir / "EDITOR").string());
  EXPECT_EQ(Bytes(s.ReadBytes("LINK")),
            std::string(" 0") + std::string(12, ' ') + " 0" + std::string(12, ' ') + " 5 \r\n\x1a");
  EXPECT_EQ(s.Row(2), " Please wait");
  EXPECT_EQ(s.program.screen.foreground(), 0);
  EXPECT_EQ(s.machine.display.cursor_row, 2);
  EXPECT_FALSE(testing_support::HoldsFileOpenIn(s.dir));
}

// A front end on which starting another program fails, as a failed exec does.
class FailingHandOver : public platform::HeadlessFrontEnd {
 public:
  // Notes the path and returns. A successful exec never comes back, so returning at all is what
  // tells the caller that the start failed.
  void HandOver(const std::string& program_path, const std::vector<std::string>&) override {
    handed_over_to = program_path;
  }
};

TEST(Exit, WithoutTheEditorLinkStaysAsItWas) {
  // No editor, one that cannot run, and one whose start fails: each is reported by
  // the editor's name, and LINK keeps the bytes of the return start's reset.
  struct Case {
    const char* what;
    bool present, runnable, fails;
    const char* says;
  };
  const Case cases[] = {
      {"missing", false, false, false, "File not found: EDITOR"},
      {"not runnable", true, false, false, "Permission denied: EDITOR"},
      {"its start fails", true, true, true, "File not found: EDITOR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scenario supplies only the folder. A second machine and program are built on it because
    // the scenario's own are tied to its own front end.
    FailingHandOver front_end;
    Scenario s;
    std::filesystem::remove(s.File("EDITOR"));
    if (c.present) MakeEditor(s, c.runnable);
    s.WriteBytes("LINK", "1 1 2");
    platform::Machine machine(front_end, s.dir);
    core::Program program(machine);
    front_end.Type("4");
    try {
      shell::RunActivities(program);
      ADD_FAILURE() << "went on without the editor";
    } catch (const platform::FileError& error) {
      EXPECT_EQ(std::string(error.what()), c.says);
    } catch (const platform::ScriptEnded&) {
      // RunActivities is called directly, so the end of the script arrives here as an exception
      // and has to be caught by the test.
      ADD_FAILURE() << "the script ended";
    }
    // A missing or unrunnable editor is found before the front end is asked to start anything, so
    // the path is empty unless the start itself failed.
    EXPECT_EQ(front_end.handed_over_to, c.fails ? s.File("EDITOR").string() : "");
    // The session still holds colour 1 and speed 2. If the hand-over's values had stayed in the
    // file they would show here in place of the zeros.
    EXPECT_EQ(Bytes(s.ReadBytes("LINK")), std::string(" 0") + std::string(12, ' ') + " 0" +
                                              std::string(12, ' ') + " 0 \r\n\x1a");
  }
}

// ---- Main menu ----

TEST(MainMenu, EmptyZooMessageAndIgnoredKeys) {
  Scenario s;
  s.WriteBytes("LINK", "1 1 0");
  // The menu passes over everything before the 1. Enter is among those keys because no run has
  // happened yet, so there is no mode to repeat.
  s.keys.Type({CharKey(platform::kEnter), CharKey('0'), CharKey('6'), CharKey('a'),
               CharKey(platform::kEsc), ExtendedKey(platform::scan::kUp), CharKey('1')});
  // The empty-zoo message belongs to the menu activity and is waiting for a key, which is why the
  // run stops in MainMenu with the message still shown.
  EXPECT_EQ(s.Run(), Activity::MainMenu);
  EXPECT_EQ(s.Row(1), "The `zoo' file of life forms");
  EXPECT_EQ(s.Row(2), "on this disk is currently empty.");
  EXPECT_EQ(s.Row(3), "You must create and save some before");
  EXPECT_EQ(s.Row(4), "you can display a selection of them.");
  EXPECT_EQ(s.Row(6), std::string(26, '-'));
  EXPECT_EQ(s.Row(8), "Press any key to continue:");
  EXPECT_EQ(s.machine.display.border, 0);
  EXPECT_EQ(s.program.session.MenuMode, core::MenuMode::kRandomVariety);
  // The last blank dismisses the message, so the menu is back on the screen when the keys run out.
  s.keys.Type(" 2 ");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::MainMenu);
  EXPECT_EQ(s.program.session.MenuMode, core::MenuMode::kCapture);
  EXPECT_EQ(s.Row(2), " Your options are:");
}

TEST(MainMenu, EnterRepeatsTheModeOnceARunHappened) {
  Scenario s;
  s.WriteBytes("LINK", "1 1 0");
  s.Run();
  s.program.session.RunCount = 1;
  s.program.session.MenuMode = core::MenuMode::kDesign;
  // Declining the exit keeps the mode for Enter.
  s.keys.Type("5n");
  s.keys.Type(CharKey(platform::kEnter));
  // Going one activity at a time shows each step: 5 leads to the question, N back to the menu, and
  // Enter then picks the design mode set above.
  EXPECT_EQ(shell::Enter(Activity::MainMenu, s.program), Activity::ConfirmExit);
  EXPECT_EQ(shell::Enter(Activity::ConfirmExit, s.program), Activity::MainMenu);
  EXPECT_EQ(shell::Enter(Activity::MainMenu, s.program), Activity::DesignLifeForm);
  EXPECT_EQ(s.program.session.MenuMode, core::MenuMode::kDesign);

  Scenario t(true);
  t.WriteBytes("LINK", "1 1 0");
  t.Run();
  t.program.session.RunCount = 2;
  t.program.session.MenuMode = core::MenuMode::kRandomVariety;
  t.program.design.SeedIsNew = 1;
  // With no keys queued the run stops at the menu, so the hint that appears after a run can be
  // read.
  EXPECT_EQ(t.Run(Activity::MainMenu), Activity::MainMenu);
  EXPECT_EQ(t.Row(20), " (press Enter to continue");
  EXPECT_EQ(t.Row(21), " in the same mode as before)");
  t.keys.Type(CharKey(platform::kEnter));
  EXPECT_EQ(shell::Enter(Activity::MainMenu, t.program), Activity::GrowRandomVariety);
  // Repeating the mode also starts afresh: the run count and the mark for a new seed both go back
  // to 0.
  EXPECT_EQ(t.program.session.RunCount, 0);
  EXPECT_EQ(t.program.design.SeedIsNew, 0);
}

// The capture page shows the zoo as it is now: an entry another program stored since
// the start is there, and one it deleted is gone.
TEST(MainMenu, CapturePageShowsWhatAnotherProgramStoredMeanwhile) {
  Scenario s(true);
  s.WriteBytes("LINK", "1 1 0");
  // The program has to load its zoo before the other store changes the files; otherwise the page
  // would be right without reading them again.
  s.Run();
  store::Zoo other(s.dir);
  other.Open();
  other.Append("LATER", other.Record(2));
  other.Delete(1, other.Line(1));
  s.keys.Type("2");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::CaptureSpecimen);
  EXPECT_TRUE(s.ScreenShows("LATER"));
  EXPECT_FALSE(s.ScreenShows("FRACTAL"));
  // One entry added and one deleted leave the total as it was.
  EXPECT_EQ(s.program.zoo.ZooCount, 16);
}

// ---- Prompts ----

TEST(Prompts, WaitKeyFoldsAndDiscardsTypedAhead) {
  Scenario s;
  s.keys.TypeAhead("zz");
  // The '{' and \x7f are passed over and the wait goes on until 'a', which comes back as 'A'. The
  // "zz" typed ahead is dropped, or the answer would have been 'Z'.
  s.keys.Type({CharKey('{'), CharKey('\x7f'), CharKey('a')});
  EXPECT_EQ(display::WaitKey(s.program.screen), 'A');
  // Folding takes 32 off more than the letters: '[' is 91 and gives 59, and '`' is 96 and gives
  // 64. Digits and Enter keep their codes, and an extended key gives 0.
  const std::vector<std::pair<platform::Key, int>> cases = {{CharKey('['), 59},
                                                            {CharKey('`'), 64},
                                                            {CharKey(platform::kEnter), 13},
                                                            {ExtendedKey(platform::scan::kUp), 0},
                                                            {CharKey('7'), '7'}};
  for (auto [key, code] : cases) {
    s.keys.Type(key);
    EXPECT_EQ(display::WaitKey(s.program.screen), code);
  }
}

// With a limit of 3, both 0 and 4 are refused. Enter is ignored while the last argument is false;
// when it is true, Enter returns no value, which tells it apart from a digit.
TEST(Prompts, ReadChoiceAcceptsOnlyItsDigitsAndEnterAfterARun) {
  Scenario s;
  s.keys.Type({CharKey('0'), CharKey('4'), CharKey(platform::kEnter), CharKey(platform::kEsc),
               ExtendedKey(platform::scan::kDown), CharKey('3')});
  EXPECT_EQ(display::ReadChoice(s.program.screen, 3, false), 3);
  s.keys.Type({CharKey(platform::kEnter)});
  EXPECT_EQ(display::ReadChoice(s.program.screen, 3, true), std::nullopt);
}

TEST(Prompts, AskYesNoAndPressAnyKey) {
  Scenario s;
  s.program.screen.ClearScreen();
  // Were this early Y not thrown away, the question would be answered with yes. After that X is
  // ignored and N decides.
  s.keys.TypeAhead("y");
  s.keys.Type("xn");
  EXPECT_FALSE(display::AskYesNo(s.program.screen));
  EXPECT_EQ(s.Row(1), "Press Y or N:");
  EXPECT_EQ(s.machine.display.cursor_row, 2);
  EXPECT_FALSE(s.machine.display.cursor_visible);
  // A key typed before the pause is not discarded.
  s.keys.TypeAhead("q");
  EXPECT_EQ(display::PressAnyKey(s.program.screen).character, 'q');
  EXPECT_EQ(s.Row(2), "Press any key to continue:");
  EXPECT_EQ(s.machine.display.cursor_row, 3);
}

TEST(Prompts, RulePointerAndClearedRows) {
  Scenario s;
  auto& screen = s.program.screen;
  screen.SetColours(3, 0);
  // Fills the 40 by 25 screen with x, so whatever a routine clears or leaves alone can be seen.
  // Characters sit at the even bytes and their attributes at the odd ones.
  for (int i = 0; i < 1000; ++i) s.machine.memory()[2 * i] = 'x';
  screen.MoveCursor(10, 5);
  display::PrintRule(s.program.screen);
  // The rule starts at column 1 of the row below the cursor, whatever the cursor's column was, and
  // covers 26 of 40 columns. The cursor then goes two rows further down, leaving a blank-able row
  // between.
  EXPECT_EQ(s.Row(11), std::string(26, '-') + std::string(14, 'x'));
  EXPECT_EQ(s.machine.display.cursor_row, 13);
  EXPECT_EQ(s.machine.display.cursor_column, 1);
  display::PrintPointer(s.program.screen);
  EXPECT_EQ(s.Character(13, 1), 16);
  // 0x83 is the current colour 3 with the blink bit 0x80 added. The bit is for the pointer alone:
  // the screen's foreground is still 3 afterwards.
  EXPECT_EQ(s.Attribute(13, 1), 0x83);
  EXPECT_EQ(screen.foreground(), 3);
  display::ClearPromptRows(s.program.screen);
  // The top three and bottom three rows are cleared over 38 columns, so the x's in columns 39 and
  // 40 survive. The cursor ends just behind the cleared part of row 3.
  for (int row : {1, 2, 3, 23, 24, 25}) EXPECT_EQ(s.Row(row), std::string(38, ' ') + "xx");
  EXPECT_EQ(s.machine.display.cursor_row, 3);
  EXPECT_EQ(s.machine.display.cursor_column, 39);
}

}  // namespace
