// The stores with two programs on one data directory, and a change that fails: each
// change applies itself to the files as they are now, the lock keeps a read or a
// recovery out of another's change, and a failed store is told and goes on.
#include "store/stores.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "collections/collections.h"
#include "core/data_files.h"
#include "core/link.h"
#include "editor/editor.h"
#include "scenario.h"
#include "system/directory_lock.h"
#include "system/file_change.h"
#include "system/file_steps.h"
#include "zoo_fixtures.h"

using namespace testing_support;
using store::Catalog;
using store::StoreConflict;
using store::Zoo;
using store::ZooLine;

namespace {

ZooLine LineOf(int k, const std::string& name) {
  const core::LifeForm life = FixtureLifeForm(k);
  return {store::FitName(name), store::EncodeZooRecord(life, life.CycleLimit)};
}

// The zoo as a fresh reader finds it.
std::vector<ZooLine> ZooNow(const Scenario& s) {
  Zoo zoo(s.dir);
  zoo.Open();
  std::vector<ZooLine> lines;
  for (int n = 1; n <= zoo.Count(); ++n) lines.push_back(zoo.Line(n));
  return lines;
}

std::vector<ZooLine> FixtureLines(int count) {
  std::vector<ZooLine> lines;
  for (int k = 1; k <= count; ++k) lines.push_back(LineOf(k, FixtureName(k)));
  return lines;
}

// Two programs that read the zoo at their start, then change it one after the other,
// each from what it read.
TEST(TwoPrograms, EachChangeAppliesItselfToTheZooAsItIsNow) {
  struct Case {
    std::string label;
    std::function<void(Zoo& first, Zoo& second)> changes;
    std::vector<ZooLine> after;
    std::optional<StoreConflict::Kind> second_refused;
  };
  const ZooLine x = LineOf(8, "X"), y = LineOf(9, "Y");
  auto lines = [](std::vector<ZooLine> base, const std::function<void(std::vector<ZooLine>&)>& f) {
    f(base);
    return base;
  };
  const std::vector<Case> cases = {
      {"both store: both entries kept, each name with its record",
       [&](Zoo& a, Zoo& b) {
         EXPECT_EQ(a.Append(x.name, x.record), 4);
         EXPECT_EQ(b.Append(y.name, y.record), 5);
       },
       lines(FixtureLines(3),
             [&](auto& l) {
               l.insert(l.end(), {x, y});
             }),
       std::nullopt},
      {"one deletes entry 2, the other stores: the store lands after what is left",
       [&](Zoo& a, Zoo& b) {
         a.Delete(2, a.Line(2));
         EXPECT_EQ(b.Append(y.name, y.record), 3);
       },
       lines(FixtureLines(3), [&](auto& l) { l.erase(l.begin() + 1), l.push_back(y); }),
       std::nullopt},
      {"one stores, the other deletes entry 3: found where it is",
       [&](Zoo& a, Zoo& b) {
         a.Delete(1, a.Line(1));
         b.Delete(3, b.Line(3));
       },
       lines(FixtureLines(3), [](auto& l) { l.erase(l.begin(), l.begin() + 1), l.pop_back(); }),
       std::nullopt},
      {"one renames entry 2 after the other deleted entry 1: found again at 1",
       [&](Zoo& a, Zoo& b) {
         a.Delete(1, a.Line(1));
         EXPECT_EQ(b.Replace(2, b.Line(2), x), 1);
       },
       {x, LineOf(3, FixtureName(3))},
       std::nullopt},
      {"a rename of an entry the other deleted is refused",
       [&](Zoo& a, Zoo& b) {
         a.Delete(2, a.Line(2));
         b.Replace(2, b.Line(2), x);
       },
       lines(FixtureLines(3), [](auto& l) { l.erase(l.begin() + 1); }),
       StoreConflict::Kind::kEntryGone},
      {"a delete of an entry the other deleted is refused",
       [&](Zoo& a, Zoo& b) {
         a.Delete(3, a.Line(3));
         b.Delete(3, b.Line(3));
       },
       FixtureLines(2), StoreConflict::Kind::kEntryGone},
      {"a name the other stored meanwhile is refused",
       [&](Zoo& a, Zoo& b) {
         a.Append(x.name, x.record);
         b.Append(x.name, y.record);
       },
       lines(FixtureLines(3), [&](auto& l) { l.push_back(x); }), StoreConflict::Kind::kNameTaken},
      {"a rename to a name the other stored meanwhile is refused",
       [&](Zoo& a, Zoo& b) {
         a.Append(x.name, x.record);
         b.Replace(1, b.Line(1), {x.name, b.Record(1)});
       },
       lines(FixtureLines(3), [&](auto& l) { l.push_back(x); }), StoreConflict::Kind::kNameTaken},
  };
  for (const Case& c : cases) {
    Scenario s;
    WriteFixtureZoo(s, 3);
    Zoo first(s.dir), second(s.dir);
    first.Open();
    second.Open();
    try {
      c.changes(first, second);
      EXPECT_FALSE(c.second_refused) << c.label << ": not refused";
    } catch (const StoreConflict& conflict) {
      EXPECT_EQ(std::optional(conflict.kind()), c.second_refused) << c.label;
      EXPECT_EQ(second.Count(), static_cast<int>(c.after.size())) << c.label << ": read again";
    }
    EXPECT_EQ(ZooNow(s), c.after) << c.label;
  }
}

TEST(TwoPrograms, SeedsAddedAndDeletedFromTwoProgramsAreAllKept) {
  Scenario s;
  auto rows = [](int k) {
    store::SeedRowTable table{};
    table[1] = static_cast<int16_t>(k);
    return table;
  };
  Catalog a(s.dir), b(s.dir);
  a.Open();
  b.Open();
  EXPECT_EQ(a.Add(3, 1, rows(1)), 1);
  EXPECT_EQ(b.Add(3, 1, rows(2)), 2) << "after the other program's seed";
  EXPECT_EQ(b.Add(3, 1, rows(3)), 3);
  // The first program deletes seed 1; the second then deletes seed 3 of what it read,
  // which is now at place 2.
  EXPECT_EQ(a.Delete(3, 1, 1, rows(1)), 1);
  EXPECT_EQ(b.Delete(3, 1, 3, rows(3)), 2);
  EXPECT_THROW(a.Delete(3, 1, 1, rows(1)), StoreConflict);
  Catalog now(s.dir);
  now.Open();
  EXPECT_EQ(now.Count(3, 1), 1);
  EXPECT_EQ(now.Seed(3, 1, 1), rows(2));
  // A full section, as another program filled it, is refused.
  for (int k = 2; k <= core::kSectionCapacity; ++k) now.Add(3, 2, rows(k));
  now.Add(3, 2, rows(1));
  try {
    a.Add(3, 2, rows(99));
    ADD_FAILURE() << "a full section took a seed";
  } catch (const StoreConflict& conflict) {
    EXPECT_EQ(conflict.kind(), StoreConflict::Kind::kSectionFull);
  }
}

TEST(TwoPrograms, TheEditorsListShowsWhatAnotherProgramStoredMeanwhile) {
  Scenario s;
  WriteFixtureZoo(s, 2);
  s.WriteBytes("LINK", " 0 1 0");
  editor::EditorState state;
  auto run = [&] {
    try {
      editor::RunEditor(s.program, state, state.screen);
    } catch (const platform::ScriptEnded&) {
    }
  };
  run();
  ASSERT_EQ(state.screen, editor::Screen::EditorMenu);
  const ZooLine later = LineOf(5, "LATER");
  Zoo other(s.dir);
  other.Open();
  other.Append(later.name, later.record);
  s.keys.Type("1");
  run();
  EXPECT_EQ(state.screen, editor::Screen::PickLifeForm);
  EXPECT_EQ(s.Row(5).substr(0, 10), "   3 LATER");
}

// A child holds the lock as a change of another program would while the parent reads
// or recovers: the parent waits, and then sees the change whole.
TEST(DirectoryLock, AReadAndARecoveryWaitForAChangeInProgress) {
  struct Case {
    std::string label;
    std::function<void(const Scenario&)> parent;
  };
  const std::vector<Case> cases = {
      {"read",
       [](const Scenario& s) {
         Zoo zoo(s.dir);
         zoo.Read();
         EXPECT_EQ(zoo.Count(), 4) << "the read sees the change whole";
       }},
      {"recovery",
       [](const Scenario& s) {
         core::RecoverDataFiles(s.dir);
         Zoo zoo(s.dir);
         zoo.Read();
         EXPECT_EQ(zoo.Count(), 4) << "the recovery left the change's new files alone";
       }},
  };
  for (const Case& c : cases) {
    Scenario s;
    WriteFixtureZoo(s, 3);
    const std::vector<ZooLine> four = FixtureLines(4);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A change by hand, slow between its steps: new files beside the old, then renamed.
      platform::DirectoryLock lock(s.dir, platform::DirectoryLock::Mode::kExclusive);
      std::string names, records;
      for (const ZooLine& line : four) {
        names += store::NameLine(line.name);
        records.append(line.record.begin(), line.record.end());
      }
      s.WriteBytes("ZOONAMES.SEQ.new", names + "\x1a");
      s.WriteBytes("ZOOLIFES.RND.new", records);
      (void)!::write(ready[1], "x", 1);
      ::usleep(300000);
      std::filesystem::rename(s.File("ZOOLIFES.RND.new"), s.File("ZOOLIFES.RND"));
      ::usleep(100000);
      std::filesystem::rename(s.File("ZOONAMES.SEQ.new"), s.File("ZOONAMES.SEQ"));
      ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    c.parent(s);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.label;
    EXPECT_EQ(ZooNow(s), four) << c.label;
  }
}

// A hand-over writes LINK under the lock: another program's recovery, started while
// LINK's new file is there, waits for it and never takes it for a leftover.
int recovery_go = -1;
void StartRecoveryAtLinksRename(const char* step, const std::filesystem::path& path) {
  if (recovery_go < 0 || std::string(step) != "rename" ||
      path.filename().string().rfind("LINK", 0) != 0)
    return;
  (void)!::write(recovery_go, "x", 1);
  ::close(recovery_go);
  recovery_go = -1;
  ::usleep(200000);  // time for the recovery to run, had it not to wait
}

TEST(DirectoryLock, AHandOversLinkWaitsForNoRecovery) {
  struct Case {
    std::string label;
    std::function<void(Scenario&)> hand_over;
    int16_t return_flag;  // what LINK holds after it
  };
  const std::vector<Case> cases = {
      {"menu 4",
       [](Scenario& s) {
         StartAtMenu(s);
         s.Run(Activity::LaunchEditor);
       },
       0},
      {"the editor's return",
       [](Scenario& s) {
         s.WriteBytes("LINK", " 0 1 1");
         Program editor_program(s.machine);
         editor::EditorState state;
         s.keys.Type("3");
         editor::RunEditor(editor_program, state);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Scenario s;
    WriteFixtureZoo(s, 3);
    s.WriteBytes("SEEDS.RND", "");
    for (const char* program : {"EDITOR", "lifeforms"}) {
      s.WriteBytes(program, "#!/bin/sh\n");
      ::chmod(s.File(program).c_str(), 0755);
    }
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(go[1]);
      char byte = 0;
      if (::read(go[0], &byte, 1) != 1) ::_exit(2);
      core::RecoverDataFiles(s.dir);
      ::_exit(0);
    }
    ::close(go[0]);
    recovery_go = go[1];
    platform::SetFileStepHook(StartRecoveryAtLinksRename);
    try {
      c.hand_over(s);
    } catch (const platform::ScriptEnded&) {
    } catch (const platform::HandedOver&) {
    }
    platform::SetFileStepHook(nullptr);
    EXPECT_EQ(recovery_go, -1) << "the recovery was started";
    if (recovery_go >= 0) ::close(recovery_go);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(s.keys.handed_over_to.empty()) << "the hand-over went through";
    EXPECT_EQ(core::ReadLink(s.machine).ReturnFlag, c.return_flag);
    EXPECT_EQ(core::ReadLink(s.machine).ColourMode, 1);
  }
}

// ---- A store that fails ----

// The hook fails the file operations from step `fail_from` (counting from 1) with a full
// disk: only that one, or every one after it too.
int fail_from = 0;
bool fail_after = false;
int steps_seen = 0;
void FailWithFullDisk(const char*, const std::filesystem::path& path) {
  std::string name = path.filename().string();
  ++steps_seen;
  // A failed write names the file it was for, as the file layer names it.
  if (name.size() > 4 && name.substr(name.size() - 4) == ".new") name.resize(name.size() - 4);
  if (steps_seen == fail_from || (fail_after && steps_seen > fail_from))
    throw platform::FileError(platform::ErrorKind::kDiskFull, name);
}

struct Files {
  std::string names, records;
  bool operator==(const Files&) const = default;
};
Files ZooFiles(const Scenario& s) {
  return {Text(s.ReadBytes("ZOONAMES.SEQ")), Text(s.ReadBytes("ZOOLIFES.RND"))};
}

bool LeftBeside(const Scenario& s) {
  for (const auto& entry : std::filesystem::directory_iterator(s.dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".new") != std::string::npos || name == "CHANGES.JNL") return true;
  }
  return false;
}

// The dialog after a designed life form's run, answered Y and "STORED", and then the
// keys given; it stops at the first question the keys do not answer. The hook, when
// given, sees only the dialog's file operations.
Activity StoreFromTheDialog(Scenario& s, platform::FileStepHook hook = nullptr,
                            const std::string& then = "") {
  StartAtMenu(s);
  platform::SetFileStepHook(hook);
  s.program.session.MenuMode = core::MenuMode::kDesign;
  s.program.session.RunCount = 2;
  s.program.design.SeedIsNew = 0;
  s.program.life = FixtureLifeForm(7);
  s.program.run.CycleCount = 12;
  s.keys.Type("YSTORED\r" + then);
  Activity stopped = s.Run(Activity::PostGrowthDialog);
  platform::SetFileStepHook(nullptr);
  return stopped;
}

TEST(FailedStore, IsToldAndTheFilesAreBeforeOrAfterAtEveryStep) {
  Files before, after;
  {
    Scenario reference;
    WriteFixtureZoo(reference, 2);
    before = ZooFiles(reference);
    StoreFromTheDialog(reference);
    after = ZooFiles(reference);
    ASSERT_NE(before, after);
  }
  int told_failed = 0, told_stored = 0;
  for (fail_from = 1;; ++fail_from) {
    Scenario s;
    WriteFixtureZoo(s, 2);
    steps_seen = 0;
    fail_after = false;
    EXPECT_EQ(StoreFromTheDialog(s, FailWithFullDisk), Activity::PostGrowthDialog);
    const bool reached = steps_seen >= fail_from;
    if (s.ScreenShows("Sorry! The zoo was not written:")) {
      ++told_failed;
      EXPECT_TRUE(s.ScreenShows("Disk full: ZOO") || s.ScreenShows("Disk full: CHANGES.JNL") ||
                  s.ScreenShows("Disk full: " + s.dir.filename().string().substr(0, 10)))
          << "step " << fail_from;
      EXPECT_TRUE(s.ScreenShows("Try again? Press Y or N:"));
      EXPECT_EQ(ZooFiles(s), before) << "told failed, so nothing changed; step " << fail_from;
    } else {
      ++told_stored;
      EXPECT_TRUE(s.ScreenShows("The life form is now in the zoo.")) << "step " << fail_from;
      EXPECT_EQ(ZooFiles(s), after) << "told stored, so stored; step " << fail_from;
    }
    EXPECT_FALSE(LeftBeside(s)) << "step " << fail_from;
    if (!reached) break;
  }
  EXPECT_GT(told_failed, 3);
  EXPECT_GT(told_stored, 3) << "a failure once the journal is in place is finished at once";
}

TEST(FailedStore, TryAgainStoresItAndAChangeLeftInPlaceIsFinishedAtTheNextStart) {
  // Y to the question tries again, and the second try goes through; N leaves it, and
  // the program goes on to its menu.
  for (const char* answer : {"Y ", "N "}) {
    Scenario s;
    WriteFixtureZoo(s, 2);
    steps_seen = 0;
    fail_from = 1;
    fail_after = false;
    EXPECT_EQ(StoreFromTheDialog(s, FailWithFullDisk, answer), Activity::MainMenu);
    EXPECT_EQ(s.program.zoo.ZooCount, answer[0] == 'Y' ? 3 : 2) << answer;
    EXPECT_EQ(ZooNow(s).size(), answer[0] == 'Y' ? 3u : 2u) << answer;
    EXPECT_EQ(s.program.life.HabitatSize, FixtureLifeForm(7).HabitatSize) << "kept in memory";
  }
  // Every step failing once the journal is in place: the change waits for the next start,
  // and the screen says so.
  Scenario s;
  WriteFixtureZoo(s, 2);
  int journal_step = 0;
  {
    Scenario probe;
    WriteFixtureZoo(probe, 2);
    static std::vector<std::string>* names = nullptr;
    std::vector<std::string> seen;
    names = &seen;
    StoreFromTheDialog(probe, [](const char* step, const std::filesystem::path& path) {
      names->push_back(std::string(step) + " " + path.filename().string());
    });
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (seen[i] == "rename CHANGES.JNL") journal_step = static_cast<int>(i) + 1;
    ASSERT_GT(journal_step, 0);
  }
  steps_seen = 0;
  // From the first rename after the journal's folder is flushed (a failed flush of the
  // journal's folder is a change not made).
  fail_from = journal_step + 2;
  fail_after = true;
  StoreFromTheDialog(s, FailWithFullDisk);
  EXPECT_TRUE(s.ScreenShows("The next start will finish saving it:"));
  EXPECT_FALSE(s.ScreenShows("not written"));
  EXPECT_EQ(s.program.zoo.ZooCount, 3) << "the program goes on with it stored";
  auto again = Restart(s);
  EXPECT_EQ(again->zoo.ZooCount, 3);
  EXPECT_EQ(again->zoo.ZooNames.back(), "STORED  ");
  EXPECT_FALSE(LeftBeside(s));
}

TEST(FailedStore, TheEditorSaysWhatFailedAndKeepsTheLifeForm) {
  Scenario s;
  WriteFixtureZoo(s, 3);
  s.WriteBytes("LINK", " 0 1 0");
  editor::EditorState state;
  auto run = [&] {
    try {
      editor::RunEditor(s.program, state, state.screen);
    } catch (const platform::ScriptEnded&) {
    }
  };
  // The second entry, its delay changed, saved on a full disk.
  s.keys.Type("12\r61");
  run();
  ASSERT_EQ(state.screen, editor::Screen::LifeForm);
  steps_seen = 0;
  fail_from = 1;
  fail_after = true;
  platform::SetFileStepHook(FailWithFullDisk);
  s.keys.Type("S");
  run();
  EXPECT_EQ(s.Row(25), " Not saved: Disk full: ZOOLIFES.RND");
  EXPECT_TRUE(s.ScreenShows("(not saved)"));
  s.keys.Type("DY");
  run();
  EXPECT_EQ(s.Row(25), " Not deleted: Disk full: ZOOLIFES.RND");
  platform::SetFileStepHook(nullptr);
  EXPECT_EQ(ZooNow(s), FixtureLines(3));
  // With room again, S saves it.
  s.keys.Type("S");
  run();
  EXPECT_EQ(s.Row(25), " The changes are saved in the zoo.");
  EXPECT_EQ(store::ZooRecordValues(ZooNow(s)[1].record).GrowthDelay, core::kDelayStep);
}

// The start's recovery learns from the folder's listing what a change cut short left: each
// such file is found and put right, in any case of its name; a folder without one is
// not written to.
TEST(StartRecovery, FindsEveryLeftoverInTheFolderListing) {
  std::vector<std::string> leftovers = {platform::kJournalFile,
                                        std::string(platform::kJournalFile) + ".new"};
  for (const char* name : core::kDataFiles) leftovers.push_back(std::string(name) + ".new");
  for (const std::string& leftover : leftovers) {
    Scenario s;
    WriteFixtureZoo(s, 3);
    const std::vector<ZooLine> before = ZooNow(s);
    s.WriteBytes(leftover, "cut short");
    core::RecoverDataFiles(s.dir);
    EXPECT_FALSE(std::filesystem::exists(s.File(leftover))) << leftover;
    EXPECT_EQ(ZooNow(s), before) << leftover;
  }
  Scenario s;
  WriteFixtureZoo(s, 3);
  s.WriteBytes("zoolifes.rnd.NEW", "another file");
  struct stat untouched {};
  ASSERT_EQ(::stat(s.dir.c_str(), &untouched), 0);
  core::RecoverDataFiles(s.dir);
  struct stat now {};
  ASSERT_EQ(::stat(s.dir.c_str(), &now), 0);
  // Another name on a disk that tells the cases apart: no new file of the program's.
  EXPECT_TRUE(std::filesystem::exists(s.File("zoolifes.rnd.NEW")));
  EXPECT_EQ(now.st_mtim.tv_nsec, untouched.st_mtim.tv_nsec);
  EXPECT_EQ(now.st_mtim.tv_sec, untouched.st_mtim.tv_sec);
}

}  // namespace
