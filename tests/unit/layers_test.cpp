// The source folders are layers: a file includes only its own folder and the
// folders below it, so that no subsystem reaches up into one built on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top. A folder may include the folders before it in this list.
const std::vector<std::string> kLayers = {"system",
                                          "machine",
                                          "start",
                                          "frontends/offscreen",
                                          "frontends/headless",
                                          "frontends/terminal",
                                          "frontends/window",
                                          "frontends/web",
                                          "display",
                                          "core",
                                          "store",
                                          "growth",
                                          "design",
                                          "collections",
                                          "shell",
                                          "editor",
                                          "apps"};

int LayerOf(const std::string& folder) {
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == folder) return static_cast<int>(i);
  return -1;
}

bool IsFrontEnd(const std::string& folder) {
  return folder.rfind("frontends/", 0) == 0;
}

// Front ends are side by side: none may include another, but the scripted front end of the
// tests builds on the offscreen one and the browser draws the window's text-mode picture.
bool BuildsOn(const std::string& folder, const std::string& target) {
  return (folder == "frontends/headless" && target == "frontends/offscreen") ||
         (folder == "frontends/web" && target == "frontends/window");
}

// Above the front ends, only the programs choose one; the editor grows the life forms of
// its pictures on an offscreen machine of its own.
bool MayIncludeFrontEnd(const std::string& folder, const std::string& target) {
  if (IsFrontEnd(folder)) return target == folder || BuildsOn(folder, target);
  return folder == "apps" || (folder == "editor" && target == "frontends/offscreen");
}

// The scripted front end is test code: no product folder includes it.
bool IsTestCode(const std::string& folder) {
  return folder == "frontends/headless";
}

// The folder of a quoted include of the source tree, "folder/name.h", or nothing.
std::optional<std::string> IncludedFolder(const std::string& line) {
  static const std::regex include_line(R"re(^\s*#\s*include\s+"([a-z_/]+)/[A-Za-z0-9_]+\.h")re");
  std::smatch match;
  if (!std::regex_search(line, match, include_line)) return std::nullopt;
  return match[1].str();
}

TEST(Layers, IncludeLinesAreRead) {
  EXPECT_EQ(IncludedFolder("#include \"machine/cp437.h\""), "machine");
  EXPECT_EQ(IncludedFolder("  # include \"frontends/window/utf8.h\""), "frontends/window");
  EXPECT_EQ(IncludedFolder("#include \"store/Stores2.h\""), "store");
  EXPECT_EQ(IncludedFolder("#include <vector>"), std::nullopt);
  EXPECT_EQ(IncludedFolder("#include \"build_info.h\""), std::nullopt);
}

// What is wrong with an include line of a file in `folder`, or nothing.
std::optional<std::string> IncludeFault(const std::string& folder, const std::string& line) {
  const std::optional<std::string> included = IncludedFolder(line);
  if (!included) return std::nullopt;
  const std::string& target = *included;
  const int layer = LayerOf(target);
  if (layer < 0) return "includes from unknown folder " + target;
  if (layer > LayerOf(folder)) return "includes " + target + ", a layer above its own";
  if (IsFrontEnd(target) && !MayIncludeFrontEnd(folder, target))
    return "includes the front end " + target;
  if (IsTestCode(target) && target != folder) return "includes the test front end " + target;
  return std::nullopt;
}

TEST(Layers, WrongIncludesAreCaught) {
  struct Case {
    const char* folder;
    const char* line;
    bool wrong;
  };
  const Case cases[] = {
      {"machine", "#include \"system/utf8.h\"", false},
      {"system", "#include \"machine/cp437.h\"", true},
      {"store", "#include \"growth/kernel2.h\"", true},
      {"core", "#include \"nowhere/x1.h\"", true},
      {"display", "#include \"frontends/window/text_mode_picture.h\"", true},
      {"frontends/terminal", "#include \"frontends/window/pointer_cell.h\"", true},
      {"frontends/web", "#include \"frontends/window/text_mode_picture.h\"", false},
      {"frontends/headless", "#include \"frontends/offscreen/offscreen_front_end.h\"", false},
      {"editor", "#include \"frontends/offscreen/offscreen_front_end.h\"", false},
      {"editor", "#include \"frontends/terminal/terminal_look.h\"", true},
      {"apps", "#include \"frontends/terminal/terminal_front_end.h\"", false},
      {"apps", "#include \"frontends/headless/headless_front_end.h\"", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IncludeFault(c.folder, c.line).has_value(), c.wrong) << c.folder << ": " << c.line;
}

TEST(Layers, EveryIncludeLooksDown) {
  const fs::path src = fs::path(LIFEFORMS_SOURCE_DIR) / "src";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string folder = fs::relative(entry.path().parent_path(), src).generic_string();
    ASSERT_GE(LayerOf(folder), 0) << "folder " << folder << " is not in the list of layers";
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (std::optional<std::string> fault = IncludeFault(folder, line))
        ADD_FAILURE() << entry.path() << " " << *fault;
  }
  EXPECT_GT(files, 50);
}

// Which files go into which build is a list (cmake/sources.cmake), not a pattern: a file
// left out of it would silently be in no build, one named twice in two libraries.
TEST(Layers, EverySourceFileIsListedOnce) {
  const fs::path root(LIFEFORMS_SOURCE_DIR);
  std::ifstream in(root / "cmake" / "sources.cmake");
  ASSERT_TRUE(in);
  std::map<std::string, int> named;
  std::string word;
  while (in >> word) {
    if (word.rfind('#', 0) == 0) {
      std::getline(in, word);
      continue;
    }
    while (!word.empty() && (word.back() == ')' || word.front() == '(')) {
      if (word.back() == ')') word.pop_back();
      if (!word.empty() && word.front() == '(') word.erase(0, 1);
    }
    ++named[word];
  }
  for (const char* folder : {"src", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      // A tool is named by its program's name.
      const std::string name = std::string(folder) == "tools"
                                   ? entry.path().stem().string()
                                   : fs::relative(entry.path(), root).generic_string();
      EXPECT_EQ(named[name], 1) << name << " should be named once in cmake/sources.cmake";
    }
  }
}

}  // namespace
