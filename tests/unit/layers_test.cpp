// The source folders are layers: a file includes only its own folder and the
// folders below it, so that no subsystem reaches up into one built on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top. A folder may include the folders before it in this list.
const std::vector<std::string> kLayers = {"platform",
                                          "platform/offscreen",
                                          "platform/headless",
                                          "platform/terminal",
                                          "platform/window",
                                          "platform/web",
                                          "display",
                                          "core",
                                          "growth",
                                          "design",
                                          "collections",
                                          "shell",
                                          "editor"};

int LayerOf(const std::string& folder) {
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == folder) return static_cast<int>(i);
  return -1;
}

// Front ends are side by side: none may include another, but the scripted front end of the
// tests builds on the offscreen one.
bool IsFrontEnd(const std::string& folder) {
  return folder.rfind("platform/", 0) == 0;
}
bool BuildsOn(const std::string& folder, const std::string& target) {
  // The browser draws the window's text-mode picture on its canvas.
  return (folder == "platform/headless" && target == "platform/offscreen") ||
         (folder == "platform/web" && target == "platform/window");
}

// The scripted front end is test code: no product folder includes it.
bool IsTestCode(const std::string& folder) {
  return folder == "platform/headless";
}

TEST(Layers, EveryIncludeLooksDown) {
  const fs::path src = fs::path(LIFEFORMS_SOURCE_DIR) / "src";
  const std::regex include_line(R"re(^\s*#\s*include\s+"([a-z_/]+)/[a-z_]+\.h")re");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string folder = fs::relative(entry.path().parent_path(), src).generic_string();
    const int own = LayerOf(folder);
    ASSERT_GE(own, 0) << "folder " << folder << " is not in the list of layers";
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch match;
      if (!std::regex_search(line, match, include_line)) continue;
      const std::string target = match[1];
      const int layer = LayerOf(target);
      ASSERT_GE(layer, 0) << entry.path() << " includes from unknown folder " << target;
      EXPECT_TRUE(layer < own || target == folder)
          << entry.path() << " includes " << target << ", a layer above its own";
      EXPECT_FALSE(target != folder && IsFrontEnd(target) && IsFrontEnd(folder) &&
                   !BuildsOn(folder, target))
          << entry.path() << " includes another front end, " << target;
      EXPECT_FALSE(IsTestCode(target) && target != folder)
          << entry.path() << " includes the test front end " << target;
    }
  }
  EXPECT_GT(files, 50);
}

}  // namespace
