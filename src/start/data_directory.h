#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "system/file_steps.h"

namespace platform {

// The file whose presence makes a folder a data directory.
inline constexpr const char* kDataMarkerFile = "LINK";

// What decides where the data files live.
struct DataDirectoryInputs {
  std::optional<std::filesystem::path> given;  // --data-dir
  std::filesystem::path current;               // the current directory ("." for this process)
  std::string xdg_data_home;                   // $XDG_DATA_HOME, "" when unset
  std::string home;                            // the home directory, "" when unknown
};

// A data directory that cannot be chosen, made or filled; the text says why.
class DataDirectoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the data files live: the given folder; else the current directory when
// it holds the marker file; else $XDG_DATA_HOME/lifeforms (an absolute
// $XDG_DATA_HOME only), else ~/.local/share/lifeforms. Looks, changes nothing.
std::filesystem::path ChooseDataDirectory(const DataDirectoryInputs& inputs);

// The inputs of this process: its current directory and environment.
DataDirectoryInputs InputsFromEnvironment(std::optional<std::filesystem::path> given);

// Makes the folder when it is missing and, unless it holds the marker file,
// copies into it every starter file it lacks, the marker file last, so that a
// folder holding the marker is complete. A folder with the marker is left as it
// is. Returns the names copied and the starter files' names it found there already. A
// folder that lacks the marker while the starter data is missing, or any failure to make
// or write, is a DataDirectoryError. Each file is written by `write`: replaced whole on
// the disk, or as the caller writes a folder whose files last by other means (the
// page's memory, stored whole once filled).
struct FilledFiles {
  std::vector<std::string> copied, kept;
};
using StarterWrite = void (*)(const std::filesystem::path& path, const std::string& contents);
FilledFiles FillDataDirectory(const std::filesystem::path& directory,
                              const std::filesystem::path& starter,
                              StarterWrite write = ReplaceFile);

// A path as the user would write it: the home directory as "~".
std::string ShownPath(const std::filesystem::path& path, const std::string& home);

// The note for a start that filled the folder; "" when nothing was copied. It names the
// files copied, unless they are the whole starter zoo.
std::string FilledNote(const FilledFiles& filled, const std::filesystem::path& directory,
                       const std::string& home);

// The note on where the data lives, for --help.
std::string DataLocationNote(const DataDirectoryInputs& inputs);

}  // namespace platform
