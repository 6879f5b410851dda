// A soak of both programs, headless: random keys from every start state, through
// the hand-overs between them, and after every run a check that the files load.
// LIFEFORMS_SOAK_KEYS sets how many keys (make soak sets it high).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <random>

#include "collections/collections.h"
#include "core/data_files.h"
#include "core/link.h"
#include "editor/editor.h"
#include "scenario.h"
#include "system/errors.h"
#include "system/file_change.h"
#include "system/file_steps.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

long SoakKeys() {
  const char* keys = std::getenv("LIFEFORMS_SOAK_KEYS");
  return keys ? std::atol(keys) : 20000;
}

// Keys a user may press anywhere, the answers and digits the screens want most often.
platform::Key RandomKey(std::mt19937& random) {
  static const std::string common = "0123456789YNGSEDPF\r\r\r\x1b\x1b\b ";
  static const uint8_t scans[] = {platform::scan::kUp,     platform::scan::kDown,
                                  platform::scan::kLeft,   platform::scan::kRight,
                                  platform::scan::kInsert, platform::scan::kDelete};
  int pick = static_cast<int>(random() % 100);
  if (pick < 70) return platform::CharKey(static_cast<uint8_t>(common[random() % common.size()]));
  if (pick < 85) return platform::ExtendedKey(scans[random() % sizeof scans]);
  return platform::CharKey(static_cast<uint8_t>(32 + random() % 95));
}

// The files as both programs read them at start-up; a failure names what went wrong.
void ExpectFilesLoad(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    ASSERT_EQ(name.find(platform::kNewFileSuffix), std::string::npos) << name << " left beside";
    ASSERT_NE(name, platform::kJournalFile) << "journal left";
  }
  platform::HeadlessFrontEnd front_end;
  platform::Machine machine(front_end, dir);
  Program program(machine);
  core::ReadLink(machine);
  collections::ReadProgramStores(program, true);
  display::LoadPicture(machine, core::kPagesPictureFile);
  display::LoadPicture(machine, core::kTitlePictureFile);
}

// The scripted front end, which ends a run also when the program keeps polling for
// keys after the script is used up (the title and a growth run poll, not wait).
class SoakFrontEnd : public platform::HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void TakeKeys(std::deque<platform::Key>& queue) override {
    HeadlessFrontEnd::TakeKeys(queue);
    if (keys_left() == 0 && queue.empty() && ++idle_polls_ > kIdlePolls)
      throw platform::ScriptEnded{};
  }

 private:
  static constexpr int kIdlePolls = 20000;
  int idle_polls_ = 0;
};

// Runs one program on the directory with the keys; returns the program it handed over
// to, or "" when it ended or the keys ran out.
std::string RunProgram(const std::filesystem::path& dir, bool is_editor, std::mt19937& random,
                       long keys) {
  SoakFrontEnd front_end(static_cast<int>(random() % 86400));
  for (long k = 0; k < keys; ++k) front_end.Type(RandomKey(random));
  platform::Machine machine(front_end, dir);
  Program program(machine);
  try {
    if (is_editor) {
      editor::EditorState state;
      editor::RunEditor(program, state);
    } else {
      shell::RunActivities(program);
    }
  } catch (const platform::ScriptEnded&) {
  } catch (const platform::HandedOver& handed) {
    return std::filesystem::path(handed.program).filename().string();
  }
  return "";
}

TEST(Soak, RandomKeysThroughBothProgramsLeaveFilesThatLoad) {
  Scenario s(true);
  // Each program hands over only to a partner it finds.
  for (const char* partner : {"lifeforms", "EDITOR"}) {
    s.WriteBytes(partner, "#!/bin/sh\n");
    ::chmod(s.File(partner).c_str(), 0755);
  }
  std::mt19937 random(20261222);
  const long total = SoakKeys();
  long used = 0, runs = 0, hand_overs = 0;
  while (used < total) {
    // Start states: a fresh start, a return from the editor, the editor, and now and
    // then a zoo whose last record is damaged.
    int state = static_cast<int>(random() % 4);
    const char* links[] = {" 0 0 0", " 1 1 2", " 0 1 0", " 1 0 5"};
    s.WriteBytes("LINK", links[state]);
    if (random() % 8 == 0) {
      auto records = s.ReadBytes("ZOOLIFES.RND");
      if (records.size() >= 56) {
        records[records.size() - 6] = 16;  // an even habitat size
        s.WriteBytes("ZOOLIFES.RND", Text(records));
      }
    }
    bool is_editor = state == 2;
    for (int chain = 0; chain < 6; ++chain) {
      long keys = 20 + static_cast<long>(random() % 400);
      used += keys;
      ++runs;
      std::string next;
      try {
        next = RunProgram(s.dir, is_editor, random, keys);
      } catch (const std::exception& error) {
        FAIL() << "run " << runs << ": " << error.what();
      }
      ASSERT_NO_FATAL_FAILURE(ExpectFilesLoad(s.dir)) << "after run " << runs;
      if (next.empty()) break;
      ++hand_overs;
      is_editor = next == core::kEditorProgramFile;
    }
  }
  std::printf("soak: %ld keys, %ld runs, %ld hand-overs\n", used, runs, hand_overs);
}

}  // namespace
