// Files that are not what the programs write: other kinds of file, endless or
// overlong ones, and bytes that must not reach the terminal raw in a report.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <new>

#include "scenario.h"
#include "system/errors.h"
#include "system/file_reading.h"
#include "system/file_steps.h"
#include "system/report_text.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

// Gives the program's file reading and error reporting input they cannot accept, and checks that
// each failure is a short, printable message of the right kind. The reporting tests compare the
// words made from byte strings, error numbers and exceptions. The data-file test makes a new
// Scenario for each case, replaces one file in its folder, runs the program and compares the kind,
// file and detail of the FileError that comes out. The replacement has to precede the run. It ends
// with files that must be accepted, so the limits are checked from both sides.
TEST(EscapedText, ControlBytesAndBadUtf8BecomeEscapesAndLongTextIsCut) {
  // A hex escape takes in every hex digit that follows it, so the literal with \x9b is split
  // before its b. The last pair shows the cut: 100 x's come back as 24 and three dots.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain 12", "plain 12"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"a\x7f\x9b"
       "b",
       "a\\x7f\\x9bb"},
      {"gr\xc3\xbc\xc3\x9f", "gr\xc3\xbc\xc3\x9f"},           // valid UTF-8 stays
      {"\xc0\xaf\xed\xa0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},  // over-long, surrogate
      {std::string(100, 'x'), std::string(24, 'x') + "..."},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(platform::EscapedText(bytes), text) << text;
}

TEST(Reports, NeverCopyFileBytesRawNorNameAnInternalType) {
  Scenario s;
  // The blanks set the long word apart from the zeros. The file is 222 bytes in all, well below
  // the 1025 refused as too long further down, so the word itself causes the error.
  s.WriteBytes("LINK", "0 \x1b[?1049h\x1b]2;title\x07" + std::string(200, 'A') + " 0");
  try {
    s.Run();
    ADD_FAILURE() << "no error";
  } catch (const platform::FileError& error) {
    std::string report = platform::ReportOf(error);
    EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
    EXPECT_EQ(report.find('\x07'), std::string::npos) << report;
    // The cut counts raw bytes, not escaped characters: 8 for the first sequence, 10 for the
    // second and 6 A's make 24.
    EXPECT_NE(report.find("'\\x1b[?1049h\\x1b]2;title\\x07AAAAAA...' is not a number"),
              std::string::npos)
        << report;
    EXPECT_LT(report.size(), 100u);
  }
  // An exception that is no FileError gets fixed words, so library text such as array::at stays
  // out of the report.
  EXPECT_EQ(platform::ReportOf(std::bad_alloc()), "Out of memory");
  EXPECT_EQ(platform::ReportOf(std::out_of_range("array::at: __n (which is 3)")),
            "stopped by an unexpected failure");
}

// Each kind of failure has its own words; only a failure of the device itself is a
// device error.
TEST(Reports, EachKindOfFailureHasItsOwnWords) {
  Scenario s;
  std::filesystem::create_directory(s.File("FOLDER"));
  // The first two cases provoke a real failure; the others throw from an error number, since those
  // conditions are hard to bring about in a test. Only the EIO case adds the system's own words in
  // brackets.
  const struct {
    std::function<void()> fail;
    std::string words;
  } cases[] = {
      {[&] { platform::ReadFileBytes(s.File(std::string(300, 'A'))); },
       "File name too long: " + std::string(300, 'A')},
      {[&] { platform::ReplaceFile(s.File("FOLDER"), "x"); }, "Is a folder: FOLDER"},
      {[] { throw platform::ErrnoError(ELOOP, "X"); }, "Too many levels of links: X"},
      {[] { throw platform::ErrnoError(EMFILE, "X"); }, "Too many open files: X"},
      {[] { throw platform::ErrnoError(ETXTBSY, "X"); }, "File in use: X"},
      {[] { throw platform::ErrnoError(EEXIST, "X"); }, "File already exists: X"},
      {[] { throw platform::ErrnoError(EIO, "X"); }, "Device I/O error: X (Input/output error)"},
  };
  for (const auto& c : cases) {
    try {
      c.fail();
      ADD_FAILURE() << "no failure: " << c.words;
    } catch (const platform::FileError& error) {
      EXPECT_EQ(std::string(error.what()), c.words);
    }
  }
}

// Each file that is no regular file, or is longer than its format can hold, ends the
// start-up at once with an error naming it; none blocks or reads without end.
TEST(DataFiles, MustBeRegularFilesOfTheirFormatsSize) {
  struct Case {
    std::string file;
    std::function<void(const std::filesystem::path&)> make;
    std::string kind;
    std::string detail = "";  // checked when given
  };
  // Opening a FIFO to read normally blocks until a writer comes, so a reader that opened it
  // blindly would hang here. The old file goes first because mkfifo fails on an existing path. A
  // failed ASSERT leaves only this lambda, not the test.
  auto fifo = [](const std::filesystem::path& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  };
  // /dev/zero never reports an end of file, so reading until the end would not finish.
  auto endless = [](const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
  };
  auto folder = [](const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
  };
  auto socket = [](const std::filesystem::path& path) {
    std::filesystem::remove(path);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // bind is what creates the socket's entry in the folder, and the entry stays after the
    // descriptor is closed.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
  };
  // A link to a file that is not there: nothing may be made through it.
  auto dangling = [](const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink(path.parent_path() / "elsewhere" / "made", path);
    // The folder must exist, or opening the link for writing could not create "made" and the check
    // for it after the run would prove nothing.
    std::filesystem::create_directory(path.parent_path() / "elsewhere");
  };
  auto outside = [](const std::filesystem::path& path) {
    // The target lies beside the scenario's folder, not in it: /tmp/s/SEEDS.RND moves to
    // /tmp/s-SEEDS.RND.
    std::filesystem::path moved = path.parent_path().string() + "-" + path.filename().string();
    // Opening for append creates an empty target, so the link leads somewhere even if the scenario
    // has no such file. If it has one, the rename puts it over the empty one.
    std::ofstream(moved, std::ios::app).close();
    if (std::filesystem::exists(path)) std::filesystem::rename(path, moved);
    std::filesystem::create_symlink(moved, path);
  };
  auto bytes = [](std::size_t size, char c) {
    // Size and character are captured by value because the returned function runs after the
    // parameters are gone.
    return [size, c](const std::filesystem::path& path) {
      std::ofstream(path, std::ios::binary) << std::string(size, c);
    };
  };
  // The record files are one record over their limit: 257 of 56 bytes where 256 are accepted
  // below, and 451 of 30 bytes where 450 are.
  const std::vector<Case> cases = {
      {"LINK", fifo, "Not a regular file"},
      {"ZOONAMES.SEQ", fifo, "Not a regular file"},
      {"SEEDNUMS.SEQ", fifo, "Not a regular file"},
      {"KZ-PAGES.PIC", endless, "Not a regular file"},
      {"ZOOLIFES.RND", endless, "Not a regular file"},
      {"SEEDS.RND", fifo, "Not a regular file"},
      {"ZOONAMES.SEQ", folder, "Not a regular file"},
      {"ZOOLIFES.RND", folder, "Not a regular file", "a folder"},
      {"ZOONAMES.SEQ", socket, "Not a regular file", "a socket"},
      {"SEEDS.RND", socket, "Not a regular file", "a socket"},
      {"ZOOLIFES.RND", dangling, "Not a regular file", "a link to nothing"},
      {"SEEDS.RND", dangling, "Not a regular file", "a link to nothing"},
      {"ZOONAMES.SEQ", outside, "Not a regular file", "a link out of its folder"},
      {"SEEDS.RND", outside, "Not a regular file", "a link out of its folder"},
      {"LINK", bytes(1025, ' '), "File too long"},
      {"ZOONAMES.SEQ", bytes(65537, '\n'), "File too long"},
      {"SEEDNUMS.SEQ", bytes(4097, ' '), "File too long"},
      {"KZ-PAGES.PIC", bytes(65544, '\xFD'), "File too long"},
      {"ZOOLIFES.RND", bytes(257 * 56, '\0'), "File too long"},
      {"SEEDS.RND", bytes(451 * 30, '\0'), "File too long"},
  };
  for (const auto& c : cases) {
    Scenario s;
    // Written before make runs, so that the cases that spoil LINK itself are not overwritten.
    s.WriteBytes("LINK", kReturnLink);
    c.make(s.File(c.file));
    try {
      s.Run();
      ADD_FAILURE() << c.file << ": no error";
    } catch (const platform::FileError& error) {
      EXPECT_EQ(platform::KindText(error.kind()), c.kind) << c.file << ": " << error.what();
      EXPECT_EQ(error.file(), c.file);
      if (!c.detail.empty()) {
        EXPECT_EQ(error.detail(), c.detail) << c.file;
      }
    }
    EXPECT_FALSE(std::filesystem::exists(s.File("elsewhere") / "made")) << c.file;
    // Only the cases with an outside link leave this file; for the others, removing a missing path
    // is no error.
    std::filesystem::remove(s.dir.string() + "-" + c.file);
  }
  // A link to a file of the same folder is read.
  {
    Scenario s;
    std::filesystem::create_directory(s.File("kept"));
    std::filesystem::rename(s.File("ZOONAMES.SEQ"), s.File("kept") / "names");
    // A relative target is resolved from the link's own folder, so this one stays inside it.
    std::filesystem::create_symlink("kept/names", s.File("ZOONAMES.SEQ"));
    StartAtMenu(s);
    EXPECT_EQ(s.stopped_in, Activity::MainMenu);
  }
  // The largest files the formats hold are read.
  Scenario s;
  std::ofstream(s.File("ZOOLIFES.RND"), std::ios::binary) << std::string(256 * 56, '\0');
  std::ofstream(s.File("SEEDS.RND"), std::ios::binary) << std::string(450 * 30, '\0');
  StartAtMenu(s);
  EXPECT_EQ(s.stopped_in, Activity::MainMenu);
}

}  // namespace
