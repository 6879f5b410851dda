// A data directory on a file system mounted read-only: both programs start and show the
// zoo, the leftovers they cannot remove are said once, and what would write says why it
// cannot.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>

#include "editor/command_line.h"
#include "editor/editor.h"
#include "scenario.h"
#include "start/command_line.h"
#include "system/file_steps.h"
#include "system/notes.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

// The scenario's folder as a file system of its own, with its files, then read-only.
class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(const std::filesystem::path& dir) : dir_(dir) {
    const std::filesystem::path staging = dir.string() + "-staging";
    std::filesystem::create_directories(staging);
    std::filesystem::copy(dir, staging, std::filesystem::copy_options::recursive);
    if (::mount("lifeforms-test", dir.c_str(), "tmpfs", 0, "size=4m") != 0) {
      why_ = std::strerror(errno);
      std::filesystem::remove_all(staging);
      return;
    }
    mounted_ = true;
    std::filesystem::copy(staging, dir, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(staging);
    if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      why_ = std::strerror(errno);
  }
  ~ReadOnlyMount() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  // Why the folder could not be made read-only; "" when it is.
  const std::string& why() const { return why_; }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string why_;
};

TEST(ReadOnlyFolder, BothProgramsStartListAndSayWhyNothingCanBeWritten) {
  Scenario s;
  WriteFixtureZoo(s, 3);
  s.WriteBytes("SEEDS.RND", "");
  s.WriteBytes("LINK", " 0 1 0");
  // Left by changes cut short; they cannot be removed now.
  s.WriteBytes("ZOONAMES.SEQ.new", "half");
  s.WriteBytes("CHANGES.JNL.new", "change of");
  ReadOnlyMount mount(s.dir);
  if (!mount.why().empty()) GTEST_SKIP() << "no read-only file system to test on: " << mount.why();
  platform::TakeNoteLines();

  // The main program: a fresh start reaches its menu.
  s.AnswerGreeting();
  s.Run();
  EXPECT_EQ(s.stopped_in, Activity::MainMenu);

  // The editor lists the zoo, and an export says why it cannot be written; it goes on.
  Program editor_program(s.machine);
  editor::EditorState state;
  s.keys.Type("12\rEout\r");
  try {
    editor::RunEditor(editor_program, state);
  } catch (const platform::ScriptEnded&) {
  }
  EXPECT_EQ(state.screen, editor::Screen::Export);
  EXPECT_TRUE(s.ScreenShows(" Not written: Folder cannot be written."));
  EXPECT_EQ(platform::TakeNoteLines(),
            "lifeforms: could not remove CHANGES.JNL.new, ZOONAMES.SEQ.new, left by a change cut "
            "short: Folder cannot be written; the data files are used as they are\n");

  static constexpr platform::ProgramInfo kInfo{"EDITOR", "", editor::kCommandOptions};
  for (const auto& [arguments, status, shown] :
       std::vector<std::tuple<std::vector<std::string>, int, std::string>>{
           {{"--list"}, 0, "  1  LIFE0001  "},
           {{"--export-rle", "2"},
            1,
            "EDITOR: cannot write LIFE0002.RLE: Folder cannot be written (read-only file "
            "system)\n"}}) {
    std::ostringstream out, err;
    const auto parsed = platform::ParseCommandLine(kInfo, "EDITOR", arguments);
    EXPECT_EQ(editor::RunCommand(parsed.line, s.dir, out, err, s.dir), status) << arguments[0];
    EXPECT_NE((out.str() + err.str()).find(shown), std::string::npos) << out.str() << err.str();
  }
}

// A change whose journal is whole but which cannot be finished: the old files are read,
// and the change waits for a start that can write.
TEST(ReadOnlyFolder, AChangeThatCannotBeFinishedWaitsAndTheOldFilesAreRead) {
  Scenario s;
  WriteFixtureZoo(s, 3);
  s.WriteBytes("SEEDS.RND", "");
  s.WriteBytes("LINK", " 0 1 0");
  s.WriteBytes("ZOONAMES.SEQ.new", "NEW     \r\n\x1a");
  s.WriteBytes("ZOOLIFES.RND.new", std::string(56, '\0'));
  s.WriteBytes("CHANGES.JNL", "change of files\r\nZOONAMES.SEQ\r\nZOOLIFES.RND\r\nend\r\n");
  {
    ReadOnlyMount mount(s.dir);
    if (!mount.why().empty())
      GTEST_SKIP() << "no read-only file system to test on: " << mount.why();
    platform::TakeNoteLines();
    s.AnswerGreeting();
    s.Run();
    EXPECT_EQ(s.stopped_in, Activity::MainMenu);
    EXPECT_EQ(s.program.zoo.ZooCount, 3);
    EXPECT_EQ(platform::TakeNoteLines(),
              "lifeforms: a change cut short could not be finished (Folder cannot be written: "
              "ZOONAMES.SEQ (read-only file system)); a start that can write the folder "
              "finishes it\n");
  }
}

// A return start and both hand-overs where LINK cannot be written: the start plays with
// the values LINK holds and says once that it could not reset it; a hand-over says why
// it cannot and the program stays.
TEST(LinkNotWritable, AReturnStartPlaysAndTheHandOversSayWhyAndStay) {
  struct Case {
    std::string folder;
    std::string error;  // the words of the failure
  };
  for (const Case& c :
       {Case{"read-only", "Folder cannot be written: LINK"}, Case{"full", "Disk full: LINK"}}) {
    SCOPED_TRACE(c.folder);
    Scenario s;
    WriteFixtureZoo(s, 3);
    s.WriteBytes("SEEDS.RND", "");
    s.WriteBytes("LINK", " 1 1 2");
    for (const char* program : {"EDITOR", "lifeforms"}) {
      s.WriteBytes(program, "#!/bin/sh\n");
      ::chmod(s.File(program).c_str(), 0755);
    }
    std::unique_ptr<ReadOnlyMount> mount;
    if (c.folder == "read-only") {
      mount = std::make_unique<ReadOnlyMount>(s.dir);
      if (!mount->why().empty()) {
        std::printf("no read-only file system to test on: %s\n", mount->why().c_str());
        continue;
      }
    } else {
      platform::SetFileFaultHook([](const char*, const std::filesystem::path&) { return ENOSPC; });
    }
    platform::TakeNoteLines();

    // The return start plays on, with the values LINK holds.
    s.keys.Type("4");
    s.Run();
    EXPECT_EQ(s.stopped_in, Activity::LaunchEditor);
    EXPECT_EQ(s.program.session.ColourMode, 1);
    EXPECT_EQ(s.program.session.SpeedSetting, 2);
    // Menu 4 says why the editor cannot start, and waits for a key to go back.
    EXPECT_EQ(s.Row(2), " The editor cannot be started:");
    EXPECT_EQ(s.Row(3).substr(0, c.error.size() + 1), " " + c.error);
    EXPECT_TRUE(s.keys.handed_over_to.empty());
    const std::string note = platform::TakeNoteLines();
    EXPECT_EQ(note.rfind("lifeforms: LINK was not reset for a fresh start (" + c.error, 0), 0u)
        << note;
    EXPECT_NE(note.find("the next start is a return start again\n"), std::string::npos) << note;

    // The editor's return says why and goes back to its menu.
    Program editor_program(s.machine);
    editor::EditorState state;
    s.keys.Type("3");
    try {
      editor::RunEditor(editor_program, state);
    } catch (const platform::ScriptEnded&) {
    }
    EXPECT_EQ(state.screen, editor::Screen::ReturnToMain);
    EXPECT_EQ(s.Row(2), " The main program cannot be started:");
    EXPECT_EQ(s.Row(3).substr(0, c.error.size() + 1), " " + c.error);
    s.keys.Type(" ");
    try {
      editor::RunEditor(editor_program, state, state.screen);
    } catch (const platform::ScriptEnded&) {
    }
    EXPECT_EQ(state.screen, editor::Screen::EditorMenu);
    EXPECT_TRUE(s.keys.handed_over_to.empty());
    EXPECT_EQ(Text(s.ReadBytes("LINK")), " 1 1 2");
    platform::SetFileFaultHook(nullptr);
    EXPECT_EQ(platform::TakeNoteLines(), "");
  }
}

}  // namespace
