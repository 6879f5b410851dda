/*
 * Checks how a program finds its partner program and what it passes on when it hands over to it.
 * The first test lays out real files in a scratch folder and asks the machine for the partner's
 * path. The second parses a command line, sets up the hand-over from the start data and reads back
 * what the headless front end recorded. SetHandOver or SetUpHandOver comes before the question in
 * both, as it tells the machine the program's folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "frontends/headless/headless_front_end.h"
#include "machine/machine.h"
#include "scenario.h"
#include "start/program_start.h"
#include "system/errors.h"

namespace {

namespace fs = std::filesystem;

// The first name is looked for in the data folder and beside the program in a build tree, the
// second beside an installed program.
const platform::Partner kEditor{"EDITOR", "lifeforms-editor"};

// The folder is made first because ofstream does not create one, and the mode is set afterwards
// because a new file is not executable.
void MakeFile(const fs::path& path, bool runnable) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n";
  ::chmod(path.c_str(), runnable ? 0755 : 0644);
}

TEST(Partner, FirstInTheDataFolderThenInstalledThenBuiltBesideTheProgram) {
  testing_support::Scenario s;
  fs::path data = s.dir / "data";
  fs::path bin = s.dir / "bin";
  fs::create_directories(data);
  struct Case {
    const char* what;
    bool in_data, in_data_runnable, installed;
    fs::path program_folder;
    fs::path found;
    bool built = false;  // beside the program under its build-tree name
  };
  // A file that can't be run is passed over. With nothing found, or the program's folder unknown,
  // the answer is still the data folder's name, though no runnable file is there.
  const std::vector<Case> cases = {
      {"in the data folder", true, true, true, bin, data / "EDITOR"},
      {"only installed", false, false, true, bin, bin / "lifeforms-editor"},
      {"not runnable in the data folder", true, false, true, bin, bin / "lifeforms-editor"},
      {"nowhere: the data folder's name", false, false, false, bin, data / "EDITOR"},
      {"the program's folder unknown", false, false, true, "", data / "EDITOR"},
      {"in the build tree", false, false, false, bin, bin / "EDITOR", true},
      {"installed before the build tree", false, false, true, bin, bin / "lifeforms-editor", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the files of the one before; removing what isn't there is no error.
    fs::remove(data / "EDITOR");
    fs::remove_all(bin);
    if (c.in_data) MakeFile(data / "EDITOR", c.in_data_runnable);
    if (c.installed) MakeFile(bin / "lifeforms-editor", true);
    if (c.built) MakeFile(bin / "EDITOR", true);
    platform::HeadlessFrontEnd front_end;
    platform::Machine machine(front_end, data);
    machine.SetHandOver(c.program_folder, {});
    EXPECT_EQ(machine.PartnerPath(kEditor), c.found);
  }
}

TEST(Partner, TheHandOverPassesTheDataFolderAndTheHandedOnOptions) {
  // The last field marks an option as handed on; --verb leaves it unset, so it and its value must
  // not reach the partner.
  static constexpr platform::Option kOptions[] = {{"--look", "", "a flag for both", true},
                                                  {"--verb", "NAME", "for this program only"}};
  constexpr platform::ProgramInfo kInfo{"demo", "", kOptions};
  platform::ProgramStart start;
  start.command_line =
      platform::ParseCommandLine(kInfo, "demo", {"--look", "--data-dir", "x", "--verb", "A"}).line;
  // This differs from the "x" on the command line, so the arguments checked below show which
  // folder is passed on.
  start.data_directory = "/srv/zoo";
  start.program_folder = "/opt/bin";
  start.note = "starter zoo copied to /srv/zoo";
  std::string note = start.NoteLine();
  EXPECT_EQ(note, "demo: starter zoo copied to /srv/zoo\n");

  platform::HeadlessFrontEnd front_end;
  platform::Machine machine(front_end, start.data_directory);
  // The note goes in by pointer, so the hand-over can empty it once it is printed.
  start.SetUpHandOver(machine, &note);
  testing::internal::CaptureStderr();
  EXPECT_THROW(machine.HandOver(kEditor), platform::HandedOver);
  // The note is said once, with the display restored, before the partner starts.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "demo: starter zoo copied to /srv/zoo\n");
  EXPECT_TRUE(note.empty());
  EXPECT_TRUE(front_end.restored);
  EXPECT_EQ(front_end.handed_over_to, "/srv/zoo/EDITOR");
  EXPECT_EQ(front_end.handed_over_arguments,
            (std::vector<std::string>{"--data-dir", "/srv/zoo", "--look"}));
}

}  // namespace
