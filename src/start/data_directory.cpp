/*
 * Chooses the folder for the data files, fills it from the starter files when it has no marker,
 * and words the notes about both. InputsFromEnvironment gathers the inputs, ChooseDataDirectory
 * picks a path from them, and FillDataDirectory then makes that path usable. The marker file links
 * the steps: it selects the current directory, stops any filling, and is copied last, so a fill
 * that was cut short resumes at the next start.
 */
#include "start/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "system/file_reading.h"
#include "system/file_steps.h"
#include "system/report_text.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "lifeforms";

// LINK in any form but a folder marks the data: one that is not a regular file is
// reported by name when it is read, rather than passed over for another folder.
bool HoldsMarker(const fs::path& directory) {
  std::error_code error;
  // The link itself is examined, not its target, so a dangling link named LINK still counts.
  // Passing an error code makes a missing folder answer false instead of throwing.
  fs::file_status status = fs::symlink_status(directory / kDataMarkerFile, error);
  return fs::exists(status) && !fs::is_directory(status);
}

// The home directory: $HOME, else the password database's entry.
std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset and falls through to the password database. If that has no entry
  // either, the result is "", which ChooseDataDirectory must handle.
  if (home != nullptr && *home != '\0') return home;
  struct passwd* entry = ::getpwuid(::getuid());
  if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return "";
}

// The starter files, by name, the marker file last.
std::vector<std::string> StarterFiles(const fs::path& starter) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a starter folder that cannot be opened gives an empty list, which
  // FillDataDirectory reports. Subfolders are skipped and not searched.
  for (const fs::directory_entry& entry : fs::directory_iterator(starter, error)) {
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // When just one of the two is the marker, the other goes first: A, LINK, Z sorts to A, Z,
    // LINK.
    if ((a == kDataMarkerFile) != (b == kDataMarkerFile)) return b == kDataMarkerFile;
    return a < b;
  });
  return names;
}

// An absolute path without "." or ".." parts or a trailing "/".
fs::path Absolute(const fs::path& path) {
  fs::path normal = fs::absolute(path).lexically_normal();
  // Normalising "/data/zoo/" keeps the final slash as an empty file name, and parent_path drops
  // it. The root "/" has no relative part and is left alone.
  if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
  return normal;
}

}  // namespace

fs::path ChooseDataDirectory(const DataDirectoryInputs& inputs) {
  // A given folder wins outright, whether or not it exists or holds the marker.
  if (inputs.given) return Absolute(*inputs.given);
  if (HoldsMarker(inputs.current)) return inputs.current;
  if (!inputs.xdg_data_home.empty() && fs::path(inputs.xdg_data_home).is_absolute())
    return fs::path(inputs.xdg_data_home) / kFolderName;
  // The home directory matters only from here on, so an unknown one is no error when an earlier
  // rule has already settled the folder.
  if (inputs.home.empty())
    throw DataDirectoryError(
        "no home directory to keep the data files in (HOME is not set); choose a folder with "
        "--data-dir DIR");
  return fs::path(inputs.home) / ".local" / "share" / kFolderName;
}

DataDirectoryInputs InputsFromEnvironment(std::optional<fs::path> given) {
  DataDirectoryInputs inputs;
  inputs.given = std::move(given);
  inputs.current = ".";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  inputs.xdg_data_home = xdg == nullptr ? "" : xdg;
  inputs.home = HomeDirectory();
  return inputs;
}

FilledFiles FillDataDirectory(const fs::path& directory, const fs::path& starter,
                              StarterWrite write) {
  std::error_code error;
  // Missing parent folders are made too. The returned bool is ignored because false also means
  // that the folder was there already.
  fs::create_directories(directory, error);
  if (error || !fs::is_directory(directory))
    throw DataDirectoryError("cannot make the data directory " + directory.string() + ": " +
                             (error ? error.message() : "it is not a folder") +
                             "; choose another with --data-dir DIR");
  // A folder that holds the marker is the user's data: a file missing there is
  // reported when it is read, never replaced by a starter file.
  if (HoldsMarker(directory)) return {};
  // The starter folder is first read here, so a data directory with its marker works even without
  // starter files.
  std::vector<std::string> starter_files = StarterFiles(starter);
  if (starter_files.empty()) {
    throw DataDirectoryError("the data directory " + directory.string() +
                             " holds no data files, and there are no starter files in " +
                             starter.string() + " to copy there");
  }
  FilledFiles filled;
  for (const std::string& name : starter_files) {
    fs::path target = directory / name;
    // Whatever already has the name is kept, even a dangling link, so neither the user's files nor
    // those of an earlier partial fill are overwritten.
    if (fs::exists(fs::symlink_status(target, error))) {
      filled.kept.push_back(name);
      continue;
    }
    // A failure ends the fill but leaves the files copied so far. As the marker comes last, the
    // next start finds none, keeps those files and copies the rest.
    try {
      std::vector<uint8_t> bytes = ReadFileBytes(starter / name, kLargestFile, Links::kAnywhere);
      write(target, std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception& failure) {
      throw DataDirectoryError("cannot copy the starter file " + name + " to " +
                               directory.string() + ": " + failure.what());
    }
    filled.copied.push_back(name);
  }
  return filled;
}

std::string ShownPath(const fs::path& path, const std::string& home) {
  std::string text = path.string();
  std::string prefix = fs::path(home).lexically_normal().string();
  if (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // Comparing with the slash included keeps "/home/u" from matching "/home/u2/zoo". For
  // "/home/u/zoo" the first 7 characters go, giving "~/zoo". The home directory itself is not
  // shortened, and a home of "/" leaves an empty prefix that shortens nothing.
  if (!prefix.empty() && text.compare(0, prefix.size() + 1, prefix + "/") == 0)
    return "~" + text.substr(prefix.size());
  return text;
}

std::string FilledNote(const FilledFiles& filled, const fs::path& directory,
                       const std::string& home) {
  if (filled.copied.empty()) return "";
  // The path comes from the command line or the environment.
  std::string where = EscapedText(ShownPath(directory, home), kLongestPath);
  // Nothing kept means that the whole starter set was copied, so the names are left out.
  if (filled.kept.empty()) return "starter zoo copied to " + where;
  std::string names;
  for (const std::string& name : filled.copied) names += (names.empty() ? "" : ", ") + name;
  return "missing starter files copied to " + where + ": " + names;
}

std::string DataLocationNote(const DataDirectoryInputs& inputs) {
  std::string text =
      "The data files (the zoo, the seed catalog, the pictures and LINK) live in the\n"
      "folder given with --data-dir; else in the current directory when it holds LINK;\n"
      "else in $XDG_DATA_HOME/lifeforms (by default ~/.local/share/lifeforms), which\n"
      "the first start fills with the starter zoo.\n";
  try {
    // The choice can be the relative ".", so it is made absolute to tell the reader something.
    // Only the choice is made here; no folder is created.
    text += "Here that is: " +
            EscapedText(Absolute(ChooseDataDirectory(inputs)).string(), kLongestPath) + "\n";
  } catch (const DataDirectoryError& error) {
    // Without a home directory the help still appears, with the reason in place of the path.
    text += "Here there is none: " + EscapedText(error.what(), kLongestReport) + "\n";
  }
  return text;
}

}  // namespace platform
