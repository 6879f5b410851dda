// A file rewritten from pieces: the old one stays whole until the new one is committed.
#include "system/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scenario.h"
#include "system/errors.h"

namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileReplacement, OldFileStaysUntilTheNewOneIsCommitted) {
  testing_support::Scenario s;
  const auto path = s.File("OUT.GIF");
  s.WriteBytes("OUT.GIF", "old");
  {
    platform::FileReplacement replacement(path);
    replacement.Write("new ");
    replacement.Write("bytes");
    EXPECT_EQ(Contents(path), "old");
    replacement.Commit();
  }
  EXPECT_EQ(Contents(path), "new bytes");
  EXPECT_FALSE(std::filesystem::exists(s.File("OUT.GIF.new")));

  // Given up half way, as when the user stops it: the old file, and nothing beside it.
  {
    platform::FileReplacement replacement(path);
    replacement.Write("half");
  }
  EXPECT_EQ(Contents(path), "new bytes");
  EXPECT_FALSE(std::filesystem::exists(s.File("OUT.GIF.new")));
}

TEST(FileReplacement, AFileThatCannotBeMadeIsAnErrorNamingIt) {
  testing_support::Scenario s;
  try {
    platform::FileReplacement replacement(s.File("no-folder") / "OUT.GIF");
    ADD_FAILURE() << "made a file in a folder that is not there";
  } catch (const platform::FileError& error) {
    EXPECT_EQ(platform::KindText(error.kind()), std::string("File not found"));
    EXPECT_EQ(error.file(), "OUT.GIF");
  }
}

}  // namespace
