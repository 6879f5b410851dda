#pragma once
// The names of the files the two programs keep in their directory.
#include <filesystem>
#include <string>

#include "machine/machine.h"
#include "start/data_directory.h"

namespace core {

// LINK is also what marks a folder as a data directory, below this layer.
inline constexpr const char* kLinkFile = platform::kDataMarkerFile;
inline constexpr const char* kPagesPictureFile = "KZ-PAGES.PIC";
inline constexpr const char* kTitlePictureFile = "KZ-TITLE.PIC";
inline constexpr const char* kZooNamesFile = "ZOONAMES.SEQ";
inline constexpr const char* kZooRecordsFile = "ZOOLIFES.RND";
inline constexpr const char* kSeedCountsFile = "SEEDNUMS.SEQ";
inline constexpr const char* kSeedRecordsFile = "SEEDS.RND";

// The two programs, as each finds the other in the directory, and the names
// they are installed under (where each also looks for the other, beside itself).
inline constexpr const char* kMainProgramFile = "lifeforms";
inline constexpr const char* kEditorProgramFile = "EDITOR";
inline constexpr const char* kInstalledMainProgramFile = "lifeforms";
inline constexpr const char* kInstalledEditorFile = "lifeforms-editor";

inline constexpr const char* kDataFiles[] = {kLinkFile,       kPagesPictureFile, kTitlePictureFile,
                                             kZooNamesFile,   kZooRecordsFile,   kSeedCountsFile,
                                             kSeedRecordsFile};

// Whether the name is that of one of the programs' own files: a data file, one of the
// programs, the journal of their changes; also with the file layer's new-file suffix,
// capitals or small letters. An export never writes over one.
bool IsOwnFileName(const std::string& name);

// Finishes or rolls back a change of the data files that a crash cut short, and
// removes new files left beside them; both programs, and every opening of the
// stores, call it before reading a file. It takes the directory's lock, so that it
// never touches another program's change in progress.
void RecoverDataFiles(const std::filesystem::path& directory);
void RecoverDataFiles(const platform::Machine& machine);
// The same for a caller that holds the directory's lock exclusively already.
void RecoverDataFilesLocked(const std::filesystem::path& directory);

}  // namespace core
