// Changes of two files made as one: the commit, the recovery at start-up, and a
// kill at every file operation of every such change, after which the files are as
// before or as after the change and both programs start.
#include "system/file_change.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>

#include "collections/collections.h"
#include "core/data_files.h"
#include "editor/command_line.h"
#include "editor/editor.h"
#include "editor/zoo_rewrite.h"
#include "scenario.h"
#include "store/life_link.h"
#include "store/tar_archive.h"
#include "system/file_steps.h"
#include "system/notes.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

// Drives changes to the zoo and the seed catalog through the real store, editor and command-line
// code, interrupts them, and compares the bytes left in the scenario's folder. Changes() supplies
// the operations. A reference run of each gives the contents before and after, and the interrupted
// runs must then match one of the two once BothProgramsStart has let start-up recovery work.
// Interruption comes through two process-wide hooks in platform: one is told of each file step,
// the other can make a step fail. A hook must be set just around the change, or the checks' own
// file work would be counted too.
const std::vector<std::string> kChangedFiles = {"ZOONAMES.SEQ", "ZOOLIFES.RND", "SEEDNUMS.SEQ",
                                                "SEEDS.RND"};
// The names recovery is allowed to act on. A journal that names something outside this list is
// refused as a whole.
const std::vector<std::string> kDataFiles(std::begin(core::kDataFiles), std::end(core::kDataFiles));

using Files = std::map<std::string, std::string>;

// Maps file name to contents for the regular files in the folder. is_regular_file follows links,
// so a link to a device, a dangling link, a pipe or a folder is skipped instead of being read,
// while a link to an ordinary file is read through.
Files Snapshot(const Scenario& s) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(s.dir))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = Text(s.ReadBytes(entry.path().filename().string()));
  return files;
}

// Narrows a snapshot to the files a change may touch, so that LINK, which the starts rewrite, does
// not disturb a comparison. A missing file gets no entry and therefore differs from an empty one.
Files Collections(const Files& all) {
  Files files;
  for (const auto& name : kChangedFiles)
    if (all.count(name)) files[name] = all.at(name);
  return files;
}

// Empties the folder first, so that new files or a journal left by an earlier round cannot leak
// into the next one.
void Restore(Scenario& s, const Files& files) {
  std::filesystem::remove_all(s.dir);
  std::filesystem::create_directories(s.dir);
  for (const auto& [name, bytes] : files) s.WriteBytes(name, bytes);
}

TEST(FileChange, CommitReplacesEveryFileAndLeavesNothingBeside) {
  Scenario s;
  s.WriteBytes("A", "old a");
  s.WriteBytes("B", "old b");
  platform::FileChange change(s.dir);
  change.Replace("A", "new a");
  // B is replaced by no bytes at all and C did not exist before; both are ordinary replacements.
  change.Replace("B", "");
  change.Replace("C", "new c");
  change.Commit();
  EXPECT_EQ(Text(s.ReadBytes("A")), "new a");
  EXPECT_EQ(Text(s.ReadBytes("B")), "");
  EXPECT_EQ(Text(s.ReadBytes("C")), "new c");
  for (const char* left : {"A.new", "B.new", "C.new", "CHANGES.JNL", "CHANGES.JNL.new"})
    EXPECT_FALSE(std::filesystem::exists(s.File(left))) << left;
}

TEST(FileChange, RecoveryFinishesAJournalledChangeAndRemovesNewFilesWithoutOne) {
  // The last line, "end", shows that the journal was written whole; the fourth case below lacks it
  // and is treated as having no journal.
  const std::string journal = "change of files\r\nZOONAMES.SEQ\r\nZOOLIFES.RND\r\nend\r\n";
  struct Case {
    std::string label;
    Files before;
    Files after;  // the files afterwards; files named "gone" must not exist
  };
  // With a valid journal, a listed file whose .new is missing counts as already renamed: in the
  // second case ZOOLIFES.RND keeps "new r" and just ZOONAMES.SEQ is still moved. Without a valid
  // journal the old files stand and the program's .new files go. In the last case one foreign name
  // voids the journal for ZOONAMES.SEQ as well, and notes.txt.new is left alone.
  const std::vector<Case> cases = {
      {"journal in place, nothing renamed yet",
       {{"ZOONAMES.SEQ", "old"},
        {"ZOONAMES.SEQ.new", "new"},
        {"ZOOLIFES.RND", "old r"},
        {"ZOOLIFES.RND.new", "new r"},
        {"CHANGES.JNL", journal}},
       {{"ZOONAMES.SEQ", "new"}, {"ZOOLIFES.RND", "new r"}}},
      {"journal in place, one renamed",
       {{"ZOONAMES.SEQ", "old"},
        {"ZOONAMES.SEQ.new", "new"},
        {"ZOOLIFES.RND", "new r"},
        {"CHANGES.JNL", journal}},
       {{"ZOONAMES.SEQ", "new"}, {"ZOOLIFES.RND", "new r"}}},
      {"no journal: new files of a change cut short, and of LINK",
       {{"ZOONAMES.SEQ", "old"},
        {"ZOONAMES.SEQ.new", "half"},
        {"LINK.new", "x"},
        {"CHANGES.JNL.new", "change of"},
        {"ZOOLIFES.RND", "old r"}},
       {{"ZOONAMES.SEQ", "old"}, {"ZOOLIFES.RND", "old r"}}},
      {"a journal not written whole, or naming another file, is no journal",
       {{"ZOONAMES.SEQ", "old"},
        {"ZOONAMES.SEQ.new", "new"},
        {"CHANGES.JNL", "change of files\r\nZOONAMES.SEQ\r\n"}},
       {{"ZOONAMES.SEQ", "old"}}},
      {"journal naming a file that is not the program's",
       {{"ZOONAMES.SEQ", "old"},
        {"ZOONAMES.SEQ.new", "new"},
        {"notes.txt.new", "mine"},
        {"CHANGES.JNL", "change of files\r\n../notes.txt\r\nZOONAMES.SEQ\r\nend\r\n"}},
       {{"ZOONAMES.SEQ", "old"}, {"notes.txt.new", "mine"}}},
  };
  for (const auto& c : cases) {
    Scenario s;
    Restore(s, c.before);
    platform::RecoverChanges(s.dir, kDataFiles);
    // The whole folder is compared, so a journal or .new file left behind fails the case just as
    // wrong contents do.
    EXPECT_EQ(Snapshot(s), c.after) << c.label;
  }
}

// A zoo of three entries and a catalog of three seeds in section (1, 1).
void PrepareCollections(Scenario& s) {
  WriteFixtureZoo(s, 3);
  std::string seeds;
  for (int k = 1; k <= 3; ++k) {
    store::SeedRowTable rows{};
    rows[1] = static_cast<int16_t>(k);
    auto record = store::EncodeSeedRecord(rows);
    seeds.append(record.begin(), record.end());
  }
  s.WriteBytes("SEEDS.RND", seeds);
  s.WriteBytes("SEEDNUMS.SEQ",
               " 3 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n\x1a");
}

// The editor's command line on the directory: its exit status and what it printed.
std::pair<int, std::string> CommandLine(const Scenario& s, const std::vector<std::string>& args) {
  static constexpr platform::ProgramInfo kInfo{"EDITOR", "The editor.", editor::kCommandOptions};
  const platform::ParsedCommandLine parsed = platform::ParseCommandLine(kInfo, "EDITOR", args);
  std::ostringstream out, err;
  int status = editor::RunCommand(parsed.line, s.dir, out, err, s.dir);
  // Errors are joined to the output, so a listing that adds a complaint no longer equals the
  // reference listing.
  return {status, out.str() + err.str()};
}

// The editor's screen changes life form 2 and saves it.
void SaveAChangedLifeForm(Scenario& s) {
  editor::EditorState state;
  state.screen = editor::Screen::PickLifeForm;
  s.keys.Type("2\r65S");
  try {
    editor::RunEditor(s.program, state, state.screen);
  } catch (const platform::ScriptEnded&) {
  }
}

struct Change {
  std::string label;
  std::function<void(Scenario&)> run;  // on a program at its main menu
};

// Points the program at the one section PrepareCollections fills; the seed changes below rely on
// it.
void SelectSection11(Program& program) {
  program.life.Complexity = 1;
  program.life.RuleVariant = 1;
  program.design.CatalogSectionBase = 0;
}

const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"store in the zoo",
       [](Scenario& s) {
         s.program.life = FixtureLifeForm(9);
         s.program.run.CycleCount = 7;
         s.keys.Type("new\r");
         collections::StoreInZoo(s.program);
       }},
      {"add a seed",
       [](Scenario& s) {
         SelectSection11(s.program);
         s.program.life.SeedRows[1] = 99;
         collections::AddSeed(s.program);
       }},
      {"delete a seed",
       [](Scenario& s) {
         SelectSection11(s.program);
         s.program.catalog.SeedIndex = 1;
         collections::DeleteSeed(s.program);
       }},
      {"editor: delete", [](Scenario& s) { editor::DeleteZooEntry(s.program, 2); }},
      {"editor: rewrite",
       [](Scenario& s) { editor::ReplaceZooEntry(s.program, 1, "RENAMED", FixtureLifeForm(5)); }},
      {"editor: new entry",
       [](Scenario& s) { editor::AppendZooEntry(s.program, "ADDED", FixtureLifeForm(6)); }},
      {"editor's screen: save a changed life form", SaveAChangedLifeForm},
      {"command line: a life form from a link",
       [](Scenario& s) {
         const core::LifeForm life = FixtureLifeForm(8);
         const std::string link = store::LifeLinkOf("index.html", "LINKED",
                                                    store::EncodeZooRecord(life, life.CycleLimit));
         EXPECT_EQ(CommandLine(s, {"--import-link", link}).first, 0);
       }},
      {"command line: a backup of another zoo restored",
       [](Scenario& s) {
         const core::LifeForm life = FixtureLifeForm(4);
         const std::vector<uint8_t> record = store::EncodeZooRecord(life, life.CycleLimit);
         const std::string backup =
             store::TarOf({{core::kZooNamesFile, store::NameLine("RESTORED") + "\x1a"},
                           {core::kZooRecordsFile, std::string(record.begin(), record.end())},
                           {core::kSeedCountsFile, store::SeedCountsText({})},
                           {core::kSeedRecordsFile, ""}},
                          0);
         s.WriteBytes("BACKUP.TAR", backup);
         EXPECT_EQ(CommandLine(s, {"--restore", "BACKUP.TAR"}).first, 0);
       }},
  };
  return changes;
}

// The parent sets kill_at and the forked child inherits it; steps is counted in the child. They
// are globals because the hook is a plain function without state of its own.
int kill_at = 0;
int steps = 0;
void KillAtStep(const char*, const std::filesystem::path&) {
  // _exit runs no destructors or exit handlers, so nothing tidies up after the change, as with a
  // real kill. Status 75 tells this end from a finished change (0) and an exception (1).
  if (++steps == kill_at) ::_exit(75);
}

// Starts the main program and the editor on the files; true when both reach their menus.
bool BothProgramsStart(Scenario& s) {
  try {
    s.WriteBytes("LINK", kReturnLink);
    Program main_program(s.machine);
    try {
      // Ends in ScriptEnded when the program waits for a key that is not scripted. A FileError
      // passes the inner catch and reaches the outer one, which reports the start as failed.
      shell::RunActivities(main_program);
    } catch (const platform::ScriptEnded&) {
    }
    s.WriteBytes("LINK", " 0 1 0");
    Program editor_program(s.machine);
    editor::EditorState state;
    try {
      editor::RunEditor(editor_program, state);
    } catch (const platform::ScriptEnded&) {
    }
    return state.screen == editor::Screen::EditorMenu;
  } catch (const platform::FileError& error) {
    ADD_FAILURE() << error.what();
    return false;
  }
}

TEST(KillPoints, EveryChangeKilledAtEveryFileOperationLeavesBeforeOrAfter) {
  int points = 0;
  for (const Change& change : Changes()) {
    // The files before, and after the change run whole.
    Scenario reference;
    PrepareCollections(reference);
    StartAtMenu(reference);
    Files before = Collections(Snapshot(reference));
    const std::string listed_before = CommandLine(reference, {"--list"}).second;
    change.run(reference);
    Files after = Collections(Snapshot(reference));
    const std::string listed_after = CommandLine(reference, {"--list"}).second;
    // A change that altered nothing would pass the before-or-after checks below without testing
    // anything.
    ASSERT_NE(before, after) << change.label;

    Scenario s;
    PrepareCollections(s);
    Files start = Snapshot(s);
    // The number of steps is not known in advance: the loop goes on until a child finishes
    // unkilled. A change of 12 steps is killed at 1 to 12 and completes in round 13.
    for (kill_at = 1;; ++kill_at) {
      Restore(s, start);
      StartAtMenu(s);
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        steps = 0;
        // Set in the child alone, so the parent's restoring, listing and starting are neither
        // counted nor killed.
        platform::SetFileStepHook(KillAtStep);
        try {
          change.run(s);
        } catch (...) {
          ::_exit(1);
        }
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status)) << change.label;
      int code = WEXITSTATUS(status);
      ASSERT_TRUE(code == 0 || code == 75) << change.label << " failed at step " << kill_at;
      ++points;
      // The command line reads the zoo as the change left it, finished or undone.
      const std::string listed = CommandLine(s, {"--list"}).second;
      EXPECT_TRUE(listed == listed_before || listed == listed_after)
          << change.label << " killed at step " << kill_at << ": " << listed;
      // Must follow the listing: starting the programs finishes or undoes the change, and the
      // interrupted state would be gone.
      ASSERT_TRUE(BothProgramsStart(s)) << change.label << " killed at step " << kill_at;
      Files now = Snapshot(s);
      EXPECT_TRUE(Collections(now) == before || Collections(now) == after)
          << change.label << " killed at step " << kill_at;
      if (code == 75) {
        for (const auto& [name, bytes] : now) {
          EXPECT_EQ(name.find(".new"), std::string::npos) << name << " left beside";
          EXPECT_NE(name, "CHANGES.JNL");
        }
      }
      if (code == 0) {
        EXPECT_EQ(Collections(now), after) << change.label;
        break;
      }
    }
    // Guards against a hook that is never called: the first child would then finish and leave
    // kill_at at 1. Passing takes at least five steps.
    EXPECT_GT(kill_at, 5) << change.label << ": a change of two files has several steps";
  }
  std::printf("kill points tried: %d\n", points);
}

// A return start resets LINK once its first screen is shown. Killed at any step of that,
// it leaves LINK as the editor wrote it or reset, and the next start takes either: a
// return start again with the same values, or a fresh one.
TEST(KillPoints, AReturnStartsResetOfLinkLeavesItBeforeOrAfter) {
  const std::string reset =
      " 0" + std::string(12, ' ') + " 0" + std::string(12, ' ') + " 0 \r\n\x1a";
  Scenario s;
  PrepareCollections(s);
  // The first write of LINK comes when the menu is on the screen.
  static Scenario* watched = &s;
  static std::vector<std::string> shown_at_write;
  shown_at_write.clear();
  s.WriteBytes("LINK", kReturnLink);
  platform::SetFileStepHook([](const char*, const std::filesystem::path& path) {
    if (shown_at_write.empty() && path.filename().string().rfind("LINK", 0) == 0)
      shown_at_write = watched->ScreenRows();
  });
  StartAtMenu(s);
  platform::SetFileStepHook(nullptr);
  EXPECT_EQ(shown_at_write, s.ScreenRows());
  int killed = 0;
  for (kill_at = 1;; ++kill_at) {
    s.WriteBytes("LINK", kReturnLink);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      steps = 0;
      platform::SetFileStepHook(KillAtStep);
      Program program(s.machine);
      try {
        shell::RunActivities(program);
      } catch (const platform::ScriptEnded&) {
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(Text(s.ReadBytes("LINK")) == reset && steps > 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == 75) << "killed at step " << kill_at;
    const std::string link = Text(s.ReadBytes("LINK"));
    ASSERT_TRUE(link == kReturnLink || link == reset) << "killed at step " << kill_at;
    // The next start: straight to the menu with the editor's values, or a fresh start.
    Program next(s.machine);
    if (link == reset) s.AnswerGreeting();
    try {
      shell::RunActivities(next);
    } catch (const platform::ScriptEnded&) {
    }
    EXPECT_EQ(next.session.ColourMode, 1) << "killed at step " << kill_at;
    EXPECT_FALSE(std::filesystem::exists(s.File("LINK.new"))) << "killed at step " << kill_at;
    if (code == 0) break;
    ++killed;
  }
  EXPECT_GE(killed, 4) << "a new file written, flushed and renamed, and the folder flushed";
}

// Every flush, the folder's included, and every other file operation of a change can
// fail: the change then fails, and the files are before it (until its journal is on the
// disk) or, once the next start has finished it, after it.
TEST(InjectedErrors, AFailedStepIsAFailedChangeAndLeavesBeforeOrAfter) {
  struct Step {
    std::string step;
    std::filesystem::path path;
  };
  // Static, so that the hooks' lambdas can reach them without a capture. They outlive each round
  // and are reset by hand.
  static std::vector<Step> steps_seen;
  static int fail_at;
  static int step_count;
  int cases = 0;
  for (const Change& change : Changes()) {
    // It checks that it succeeded; the stores' tests fail it at every step.
    if (change.label.rfind("command line", 0) == 0) continue;
    Scenario reference;
    PrepareCollections(reference);
    StartAtMenu(reference);
    Files before = Collections(Snapshot(reference));
    steps_seen.clear();
    platform::SetFileStepHook([](const char* step, const std::filesystem::path& path) {
      steps_seen.push_back({step, path});
    });
    change.run(reference);
    platform::SetFileStepHook(nullptr);
    Files after = Collections(Snapshot(reference));
    // The step after which the change is made: the flush of the folder that holds the journal.
    std::size_t made = steps_seen.size();
    // Gives the index, from 0, of the step after the journal's rename. With the rename at index 6,
    // made is 7.
    for (std::size_t k = 0; k + 1 < steps_seen.size(); ++k)
      if (steps_seen[k].step == "rename" && steps_seen[k].path.filename() == "CHANGES.JNL")
        made = k + 1;
    // A rename is sure to survive a power failure only once its folder is flushed, so the flush
    // must follow directly.
    ASSERT_EQ(steps_seen[made].step, "flush folder") << change.label;

    for (fail_at = 1; fail_at <= static_cast<int>(steps_seen.size()); ++fail_at) {
      const Step& failing = steps_seen[fail_at - 1];
      const std::string label =
          change.label + " failing at " + failing.step + " " + failing.path.filename().string();
      Scenario s;
      PrepareCollections(s);
      StartAtMenu(s);
      step_count = 0;
      platform::SetFileFaultHook([](const char*, const std::filesystem::path&) {
        // Fails a single step with an I/O error; later steps work again, so the change can clean
        // up after itself.
        return ++step_count == fail_at ? EIO : 0;
      });
      // The store may say so on its screen and go on, or end the program.
      try {
        change.run(s);
      } catch (const platform::FileError&) {
      } catch (const platform::ScriptEnded&) {
      }
      // Taken off before the programs start, or recovery's own steps would go on counting towards
      // fail_at.
      platform::SetFileFaultHook(nullptr);
      ++cases;
      ASSERT_TRUE(BothProgramsStart(s)) << label;
      // fail_at counts from 1 and made from 0, so made + 1 is the folder flush itself. With made
      // at 7, failures 1 to 8 must leave the old files and 9 onwards the new ones.
      EXPECT_EQ(Collections(Snapshot(s)),
                static_cast<std::size_t>(fail_at) <= made + 1 ? before : after)
          << label;
      // Drops the notes of this round so that they do not pile up for later tests.
      platform::TakeNoteLines();
    }
  }
  std::printf("injected errors tried: %d\n", cases);
}

// Files planted where the programs keep theirs are never taken for theirs: a change whose
// journal names a new file that is not a regular file is undone, and said so.
TEST(PlantedFiles, AreNeverTakenForTheProgramsOwn) {
  const std::string journal = "change of files\r\nZOONAMES.SEQ\r\nZOOLIFES.RND\r\nend\r\n";
  struct Case {
    std::string label;
    std::function<void(Scenario&)> plant;
    std::string note;               // what the start says
    std::string folder_stays = "";  // a folder planted, which nothing removes
    // What a change says when the folder stands where it would write ("" for none).
    std::string change_refused = "";
  };
  auto new_records = [](Scenario& s) { s.WriteBytes("ZOOLIFES.RND.new", ""); };
  const std::vector<Case> cases = {
      {"a journalled link to a device",
       [&](Scenario& s) {
         new_records(s);
         std::filesystem::create_symlink("/dev/zero", s.File("ZOONAMES.SEQ.new"));
         s.WriteBytes("CHANGES.JNL", journal);
       },
       "a change cut short was undone: ZOONAMES.SEQ.new (a link) is not a regular file"},
      {"a journalled link to nothing",
       [&](Scenario& s) {
         new_records(s);
         std::filesystem::create_symlink("gone", s.File("ZOONAMES.SEQ.new"));
         s.WriteBytes("CHANGES.JNL", journal);
       },
       "a change cut short was undone: ZOONAMES.SEQ.new (a link) is not a regular file"},
      {"a journalled pipe",
       [&](Scenario& s) {
         new_records(s);
         ::mkfifo(s.File("ZOONAMES.SEQ.new").c_str(), 0644);
         s.WriteBytes("CHANGES.JNL", journal);
       },
       "a change cut short was undone: ZOONAMES.SEQ.new (a pipe) is not a regular file"},
      {"a folder without a journal",
       [](Scenario& s) { std::filesystem::create_directory(s.File("ZOONAMES.SEQ.new")); },
       "Not a regular file: ZOONAMES.SEQ.new (a folder), left where it is; no change of that "
       "file can be made",
       "ZOONAMES.SEQ.new"},
      {"a folder as the journal",
       [](Scenario& s) { std::filesystem::create_directory(s.File("CHANGES.JNL")); },
       "Not a regular file: CHANGES.JNL (a folder), left where it is; no change of that file "
       "can be made",
       "CHANGES.JNL", "CHANGES.JNL is a folder"},
      {"a link to a file elsewhere, without a journal",
       [](Scenario& s) {
         s.WriteBytes("mine", "mine");
         std::filesystem::create_symlink(s.File("mine"), s.File("SEEDS.RND.new"));
       },
       ""},
  };
  for (const Case& c : cases) {
    Scenario s;
    PrepareCollections(s);
    const Files before = Collections(Snapshot(s));
    c.plant(s);
    platform::TakeNoteLines();
    ASSERT_TRUE(BothProgramsStart(s)) << c.label;
    EXPECT_EQ(Collections(Snapshot(s)), before) << c.label;
    EXPECT_EQ(platform::TakeNoteLines(), c.note.empty() ? "" : "lifeforms: " + c.note + "\n")
        << c.label;
    for (const auto& entry : std::filesystem::directory_iterator(s.dir)) {
      const std::string name = entry.path().filename().string();
      if (name == c.folder_stays) continue;
      EXPECT_EQ(name.find(".new"), std::string::npos) << c.label << ": " << name;
      EXPECT_NE(name, "CHANGES.JNL") << c.label;
    }
    EXPECT_TRUE(!std::filesystem::exists(s.File("mine")) || Text(s.ReadBytes("mine")) == "mine");
    if (c.change_refused.empty()) continue;
    // A change is refused before it writes, and told as not made: on the editor's screen,
    // and from its command line.
    platform::TakeNoteLines();
    StartAtMenu(s);
    SaveAChangedLifeForm(s);
    EXPECT_EQ(s.Row(25), " Not saved: " + c.change_refused) << c.label;
    const core::LifeForm life = FixtureLifeForm(8);
    const auto [status, said] = CommandLine(
        s, {"--import-link", store::LifeLinkOf("index.html", "LINKED",
                                               store::EncodeZooRecord(life, life.CycleLimit))});
    EXPECT_EQ(status, 1) << c.label;
    EXPECT_EQ(said, "EDITOR: Not a regular file: CHANGES.JNL (a folder)\n") << c.label;
    EXPECT_EQ(Collections(Snapshot(s)), before) << c.label;
    platform::TakeNoteLines();
  }
}

}  // namespace
