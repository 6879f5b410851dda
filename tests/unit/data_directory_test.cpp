/*
 * Checks how a start picks the folder of its data files, fills it from the starter files and tells
 * the user about it, working on real files in a scratch folder. One function chooses the folder,
 * another copies the starter files it lacks, and that result feeds the note, where a path under
 * the home folder is shortened. The file LINK is the marker that joins these steps: a folder that
 * holds it counts as having data and is left as it is, so LINK has to be written last. Where the
 * starter files come from is settled separately, from the program's own folder.
 */
#include "start/data_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "build_info.h"
#include "scenario.h"
#include "start/program_start.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends and the closing 0x1A byte as they are. A file that cannot be
// opened reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next step reads them. The parent folder must exist already.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch folder with a starter folder holding three files.
class DataDirectoryTest : public testing::Test {
 protected:
  DataDirectoryTest() {
    fs::create_directories(starter);
    Write(starter / "LINK", " 0 0 0 \r\n\x1a");
    Write(starter / "ZOONAMES.SEQ", "ALPHA   \r\n\x1a");
    Write(starter / "SEEDS.RND", "");
    fs::create_directories(home);
  }
  // The paths are built from one another in the order of declaration, before the constructor body
  // runs. A path moved above the one it uses would read an unset member.
  testing_support::Scenario scratch;
  fs::path root = scratch.dir / "scratch";
  fs::path starter = root / "share" / "lifeforms";
  fs::path home = root / "home";
};

TEST_F(DataDirectoryTest, ChoosesTheGivenFolderThenTheCurrentOneWithDataThenTheUsersOwn) {
  fs::path with_data = root / "with-data";
  fs::path without_data = root / "without-data";
  fs::create_directories(with_data);
  fs::create_directories(without_data / "LINK");  // a folder of that name is no data file
  Write(with_data / "LINK", "");
  const fs::path users_own = home / ".local" / "share" / "lifeforms";
  struct Case {
    const char* what;
    platform::DataDirectoryInputs inputs;
    fs::path chosen;
  };
  // The inputs are the --data-dir folder, the current folder, XDG_DATA_HOME and the home folder,
  // in falling rank, with the current folder counting only when it holds data. A relative
  // --data-dir is resolved against the process's real current folder, not the one in the inputs,
  // and loses its dot and closing slash.
  const std::vector<Case> cases = {
      {"current folder with data", {std::nullopt, with_data, "", home.string()}, with_data},
      {"without data", {std::nullopt, without_data, "", home.string()}, users_own},
      {"XDG_DATA_HOME",
       {std::nullopt, without_data, "/x/data", home.string()},
       "/x/data/lifeforms"},
      {"XDG_DATA_HOME over data here", {std::nullopt, with_data, "/x/data", ""}, with_data},
      {"a relative XDG_DATA_HOME is ignored",
       {std::nullopt, without_data, "data", home.string()},
       users_own},
      {"--data-dir over data here", {root / "mine", with_data, "/x", ""}, root / "mine"},
      {"--data-dir made absolute",
       {fs::path("mine/./zoo/"), without_data, "", ""},
       fs::current_path() / "mine" / "zoo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::ChooseDataDirectory(c.inputs), c.chosen);
  }
  // With no folder given, no data here and neither XDG_DATA_HOME nor a home, there is nothing to
  // fall back on. The call must throw, and the text must name the option that helps.
  try {
    platform::ChooseDataDirectory({std::nullopt, without_data, "", ""});
    ADD_FAILURE() << "chose a folder without a home";
  } catch (const platform::DataDirectoryError& error) {
    EXPECT_NE(std::string(error.what()).find("--data-dir DIR"), std::string::npos);
  }
}

TEST_F(DataDirectoryTest, OnlyAFolderWithoutTheMarkerIsFilledMarkerLast) {
  // Each start: the files the folder holds before it (name and bytes; nullopt for
  // no folder at all), what is copied, and the note.
  struct Case {
    const char* what;
    std::optional<std::vector<std::pair<std::string, std::string>>> before;
    // Compared as a list, so the order counts too. LINK comes last: a fill that breaks off midway
    // leaves no marker, and the next start can add the rest.
    std::vector<std::string> copied;
    std::string note;
  };
  const std::string mine = "MINE    \r\n\x1a";
  const std::vector<Case> cases = {
      {"a new folder",
       std::nullopt,
       {"SEEDS.RND", "ZOONAMES.SEQ", "LINK"},
       "starter zoo copied to ~/zoo"},
      {"an empty folder",
       std::vector<std::pair<std::string, std::string>>{},
       {"SEEDS.RND", "ZOONAMES.SEQ", "LINK"},
       "starter zoo copied to ~/zoo"},
      // The user's data with a file gone: the start reports the missing file.
      {"LINK and a missing file", {{{"LINK", " 0 1 0 \r\n\x1a"}, {"SEEDS.RND", "mine"}}}, {}, ""},
      {"LINK alone", {{{"LINK", ""}}}, {}, ""},
      // Files of an old start that never wrote LINK are kept; the rest is added.
      {"old files without LINK",
       {{{"ZOONAMES.SEQ", mine}}},
       {"SEEDS.RND", "LINK"},
       "missing starter files copied to ~/zoo: SEEDS.RND, LINK"},
      {"every file but LINK",
       {{{"ZOONAMES.SEQ", mine}, {"SEEDS.RND", "mine"}}},
       {"LINK"},
       "missing starter files copied to ~/zoo: LINK"},
  };
  // Each file replaced whole, as on the disk, or written in place, as in the page's memory.
  for (const platform::StarterWrite write : {platform::ReplaceFile, platform::WriteFileInPlace})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(write == platform::ReplaceFile ? "replaced" : "in place");
      const fs::path data = home / "zoo";
      // The cases share one folder, and a LINK left by the case before would keep this one from
      // being filled.
      fs::remove_all(data);
      if (c.before) {
        fs::create_directories(data);
        for (const auto& [name, bytes] : *c.before) Write(data / name, bytes);
      }
      const platform::FilledFiles filled = platform::FillDataDirectory(data, starter, write);
      const std::vector<std::string>& copied = filled.copied;
      EXPECT_EQ(copied, c.copied);
      EXPECT_EQ(platform::FilledNote(filled, data, home.string()), c.note);
      // Each file must be in one of three states: held before and unchanged, copied and equal to
      // the starter's, or neither and absent. With LINK present and ZOONAMES.SEQ gone,
      // ZOONAMES.SEQ must stay absent.
      for (const std::string name : {"LINK", "ZOONAMES.SEQ", "SEEDS.RND"}) {
        std::optional<std::string> kept;
        if (c.before) {
          for (const auto& [before_name, bytes] : *c.before) {
            if (before_name == name) kept = bytes;
          }
        }
        bool was_copied = std::find(copied.begin(), copied.end(), name) != copied.end();
        if (kept) {
          EXPECT_EQ(Read(data / name), *kept) << name;
        } else if (was_copied) {
          EXPECT_EQ(Read(data / name), Read(starter / name)) << name;
        } else {
          EXPECT_FALSE(fs::exists(data / name)) << name;
        }
      }
      EXPECT_FALSE(fs::exists(data / "LINK.new"));
    }
  EXPECT_EQ(platform::FilledNote({{"SEEDS.RND"}, {"LINK"}}, home / "zoo", home.string()),
            "missing starter files copied to ~/zoo: SEEDS.RND");
}

TEST_F(DataDirectoryTest, AFolderThatCannotBeMadeOrFilledIsAClearError) {
  Write(root / "a-file", "");
  struct Case {
    const char* what;
    fs::path directory;
    fs::path starter;
    std::string says;
  };
  std::vector<Case> cases = {
      {"home is a file", root / "a-file" / ".local" / "share" / "lifeforms", starter,
       "cannot make the data directory " + (root / "a-file").string() +
           "/.local/share/lifeforms: Not a directory; choose another with --data-dir DIR"},
      {"no starter data", root / "empty", root / "nowhere",
       "the data directory " + (root / "empty").string() +
           " holds no data files, and there are no starter files in " +
           (root / "nowhere").string() + " to copy there"},
  };
  // The superuser may write anywhere; others meet a folder they may not write.
  if (::geteuid() != 0) {
    // Mode 0555 allows entering and listing but no new entries, so making a folder inside fails
    // with Permission denied.
    fs::create_directories(root / "locked");
    ::chmod((root / "locked").c_str(), 0555);
    cases.push_back({"home not writable", root / "locked" / "lifeforms", starter,
                     "cannot make the data directory " + (root / "locked").string() +
                         "/lifeforms: Permission denied; choose another with --data-dir DIR"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      platform::FillDataDirectory(c.directory, c.starter);
      ADD_FAILURE() << "no error";
    } catch (const platform::DataDirectoryError& error) {
      EXPECT_EQ(error.what(), c.says);
    }
  }
  ::chmod((root / "locked").c_str(), 0755);

  // Without starter data, a folder that holds the data is used as it is.
  fs::create_directories(root / "kept");
  Write(root / "kept" / "LINK", "");
  EXPECT_TRUE(platform::FillDataDirectory(root / "kept", root / "nowhere").copied.empty());
}

TEST_F(DataDirectoryTest, TheBuildTreeTakesTheSourceDataAndAnInstalledProgramItsOwn) {
  const fs::path build = root / "build", bin = root / "usr" / "bin";
  fs::create_directories(build);
  fs::create_directories(bin);
  // A path through this link differs as text from the build folder, so the two have to be compared
  // as places on the disk.
  fs::create_directory_symlink(build, root / "link-to-build");
  const fs::path source = root / "src" / "data";
  struct Case {
    const char* what;
    fs::path program_folder, build_folder, starter;
  };
  // An installed program finds its starter files relative to its own folder, and a build folder
  // that no longer exists must not cause an error. An unknown program folder gives an empty path.
  const Case cases[] = {
      {"the build tree", build, build, source},
      {"the build tree by a link", root / "link-to-build", build, source},
      {"installed", bin, build, (bin / kStarterDataFromProgram).lexically_normal()},
      {"installed, the build tree gone", bin, root / "gone",
       (bin / kStarterDataFromProgram).lexically_normal()},
      {"unknown", "", build, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::StarterDataFor(c.program_folder, c.build_folder, source), c.starter);
  }
}

// The home folder must match whole path parts: a longer folder name with the same beginning is not
// inside it. A closing slash on the home folder makes no difference, and an empty home or the root
// leaves the path as it is.
TEST(ShownPath, TheHomeFolderShowsAsTilde) {
  EXPECT_EQ(platform::ShownPath("/home/ann/.local/share/lifeforms", "/home/ann"),
            "~/.local/share/lifeforms");
  EXPECT_EQ(platform::ShownPath("/home/ann/zoo", "/home/ann/"), "~/zoo");
  EXPECT_EQ(platform::ShownPath("/home/anne/zoo", "/home/ann"), "/home/anne/zoo");
  EXPECT_EQ(platform::ShownPath("/home/ann/zoo", ""), "/home/ann/zoo");
  EXPECT_EQ(platform::ShownPath("/srv/zoo", "/"), "/srv/zoo");
}

}  // namespace
