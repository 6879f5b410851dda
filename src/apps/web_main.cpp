// The browser version: both programs in one page. Menu choice 4 and the editor's
// return switch between them here, through LINK as on the PC; the data directory
// lives in the browser's IndexedDB, and a change is done once it is stored there.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "collections/collections.h"
#include "core/collections_state.h"
#include "core/data_files.h"
#include "core/link.h"
#include "core/program.h"
#include "editor/editor.h"
#include "frontends/web/packed_font.h"
#include "frontends/web/page.h"
#include "frontends/web/page_keys.h"
#include "frontends/web/web_front_end.h"
#include "frontends/window/text_mode_picture.h"
#include "machine/text_mode.h"
#include "shell/activities.h"
#include "start/command_line.h"
#include "start/data_directory.h"
#include "store/collection_files.h"
#include "store/life_link.h"
#include "store/stores.h"
#include "system/directory_lock.h"
#include "system/errors.h"
#include "system/file_change.h"
#include "system/file_reading.h"
#include "system/file_steps.h"
#include "system/report_text.h"

namespace {

namespace fs = std::filesystem;

// Where the page's files are: the zoo (IndexedDB), the starter data and the font
// packed with the page, the folder where each program "is installed", so that a
// hand-over finds its partner, and the files exchanged with the user (exports to
// download, picked pattern files), which last the visit and are never stored.
const fs::path kZooDirectory = "/zoo";
const fs::path kStarterDirectory = "/page/data";
const fs::path kFontFile = "/page/textmode.font";
const fs::path kProgramFolder = "/programs";
const fs::path kExchangeDirectory = "/files";
// A picked file's name, as the page keeps it: at most this long.
constexpr std::size_t kPickedNameLength = 24;

bool IsZoo(const fs::path& directory) {
  // The programs name the zoo as it is named here: that needs no look at the folders.
  if (directory.native() == kZooDirectory.native()) return true;
  std::error_code error;
  return fs::weakly_canonical(fs::absolute(directory.empty() ? "." : directory), error) ==
         kZooDirectory;
}

// The error the browser gave for its store, as a file error of IndexedDB: a full
// store is a full disk; anything else keeps the browser's own words.
platform::FileError StorageError(const std::string& problem) {
  const bool full = problem.starts_with("QuotaExceededError");
  return platform::FileError(
      full ? platform::ErrorKind::kDiskFull : platform::ErrorKind::kDeviceIoError, "IndexedDB",
      problem);
}

// Every flush of the zoo's folder, where the journal's protocol makes a step durable,
// stores the folder in IndexedDB before the program goes on; nothing else does.
void StoreInBrowser(const fs::path& directory) {
  if (!IsZoo(directory)) return;
  const std::string problem = platform::page::Persist();
  if (!problem.empty()) throw StorageError(problem);
}

// A backup the user chose on the page, in place of the zoo, as one change; the page
// hears how it went and starts the program again on the restored zoo.
void RestoreFromPage() {
  const std::vector<uint8_t> backup = platform::page::TakeRestore();
  if (backup.empty()) return;
  std::string refused;
  try {
    store::RestoreBackup(kZooDirectory, backup);
  } catch (const store::BackupRefused& why) {
    refused = std::string("it is no backup of a zoo: ") + why.what();
  } catch (const store::ChangeUnfinished&) {
    // Made: the next start finishes it.
  } catch (const std::exception& error) {
    refused = platform::ReportOf(error);
  }
  platform::page::Restored(refused);
}

// The zoo's lock is the page's, shared by its tabs: taking it waits for the other
// tabs' changes and reads, then makes the folder what IndexedDB holds now, so that
// what follows builds on their changes. Within a tab it is taken once; a lock taken
// while it is held (the page's own, for the share link) is the same lock.
int zoo_lock_depth = 0;

bool TakeZooLock(const fs::path& directory, platform::DirectoryLock::Mode mode) {
  if (!IsZoo(directory)) return false;
  if (zoo_lock_depth++ > 0) return true;
  const std::string problem =
      platform::page::TakeLock(mode == platform::DirectoryLock::Mode::kExclusive);
  if (!problem.empty()) {
    zoo_lock_depth = 0;
    throw StorageError(problem);
  }
  return true;
}

void GiveBackZooLock(const fs::path&) {
  if (--zoo_lock_depth == 0) platform::page::GiveBackLock();
}

// The page holds the zoo's lock (and has read IndexedDB) for the time of a call.
struct HeldByPage {
  HeldByPage() { ++zoo_lock_depth; }
  ~HeldByPage() { --zoo_lock_depth; }
};

// The folders of the page's memory the programs need, made afresh each visit: the
// programs' folder, with an empty file that can be run for each, and the exchange
// folder. Plain calls do it, as nothing here is kept.
void MakeProgramPlaces() {
  for (const fs::path& folder : {kProgramFolder, kExchangeDirectory})
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
      throw platform::ErrnoError(errno, folder.string());
  for (const char* name : {core::kInstalledMainProgramFile, core::kInstalledEditorFile}) {
    const fs::path path = kProgramFolder / name;
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0700);
    if (file < 0 || ::close(file) != 0) throw platform::ErrnoError(errno, path.string());
  }
}

std::string NameOf(const std::string& installed) {
  return installed == core::kInstalledEditorFile ? core::kEditorProgramFile
                                                 : core::kMainProgramFile;
}

}  // namespace

// What the page needs to know of the program, as JSON: the picture's geometry (its
// units, the overscan around the 40 x 25 cells), the zoo's capacity and folder, and
// the names of the keys it passes on besides those that type a character.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lifeforms_page_constants() {
  static std::string json;
  if (!json.empty()) return json.c_str();
  std::string keys;
  for (const std::string& name : platform::PageKeyNames())
    keys += (keys.empty() ? "\"" : ",\"") + name + "\"";
  json = "{\"pictureWidth\":" + std::to_string(platform::kPictureUnitsWide) +
         ",\"pictureHeight\":" + std::to_string(platform::kPictureUnitsHigh) +
         ",\"overscanWidth\":" + std::to_string(platform::kOverscanUnitsWide) +
         ",\"overscanHeight\":" + std::to_string(platform::kOverscanUnitsHigh) +
         ",\"columns\":" + std::to_string(platform::kColumns) +
         ",\"rows\":" + std::to_string(platform::kRows) +
         ",\"zooCapacity\":" + std::to_string(core::kZooCapacity) + ",\"zooFolder\":\"" +
         kZooDirectory.string() + "\",\"keys\":[" + keys + "]}";
  return json.c_str();
}

// The link of zoo entry `entry` for the page at `base`, for the page's share field;
// empty when there is no such life form or its record is damaged. The page calls it
// holding the zoo's lock, the zoo read from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lifeforms_link_of(int entry, const char* base) {
  static std::string link;
  link.clear();
  try {
    HeldByPage held;
    store::Zoo zoo(kZooDirectory);
    zoo.Read();
    if (entry < 1 || entry > zoo.Count() || zoo.Fault(entry)) return link.c_str();
    link = store::LifeLinkOf(base, zoo.Name(entry), zoo.Record(entry));
  } catch (const std::exception&) {
    link.clear();
  }
  return link.c_str();
}

// The zoo and the seed catalog as one tar file, for the page's "Download the zoo": its
// size, and lifeforms_backup_bytes() its bytes; -1 when the files cannot be read, and
// lifeforms_backup_bytes() says why. The page calls it holding the zoo's lock, the zoo
// read from IndexedDB.
static std::string backup;
extern "C" EMSCRIPTEN_KEEPALIVE int lifeforms_backup() {
  try {
    HeldByPage held;
    backup = store::BackupOf(kZooDirectory, std::time(nullptr));
    return static_cast<int>(backup.size());
  } catch (const std::exception& error) {
    backup = platform::ReportOf(error);
    return -1;
  }
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* lifeforms_backup_bytes() {
  return backup.c_str();
}

// Where a file the user picked or dropped is kept: the exchange folder, under its
// name with every character but letters, digits, '.' and '-' made '_', no dot first,
// at most 24 characters. A name of one of the programs' own files (or the journal, or
// a file being written) gets ".RLE" in place of its end, so that it never stands for
// one of them.
namespace {
struct PickedName {
  std::string name;
  bool own = false;  // the name was one of the programs' files
};

PickedName PickedNameOf(const std::string& picked) {
  std::string name = picked;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
  if (name.empty() || name[0] == '.') name = "_" + name;
  name = name.substr(0, kPickedNameLength);
  if (!core::IsOwnFileName(name)) return {name, false};
  return {name.substr(0, kPickedNameLength - 4) + ".RLE", true};
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* lifeforms_picked_path(const char* picked) {
  static std::string path;
  path = (kExchangeDirectory / PickedNameOf(picked).name).string();
  return path.c_str();
}

// Why a picked file is kept under another name than its own, or "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* lifeforms_picked_note(const char* picked) {
  static std::string note;
  const PickedName kept = PickedNameOf(picked);
  note = kept.own ? std::string(picked) + " is the name of one of the program's own files, " +
                        "so the file is kept as " + kept.name + "."
                  : "";
  return note.c_str();
}

namespace {

// Remembered answers to the start's two questions, as the page passes them: the
// colour mode (0 or 1) and the speed setting (0 to 5); nothing when either is not.
platform::StartAnswers AnswersOf(const std::string& colour, const std::string& speed) {
  if (colour.size() != 1 || speed.size() != 1 || colour[0] < '0' || colour[0] > '1' ||
      speed[0] < '0' || speed[0] > '5')
    return {};
  return {static_cast<int16_t>(colour[0] - '0'), static_cast<int16_t>(speed[0] - '0')};
}

}  // namespace

// The page passes the link's fragment (#lf=CODE, or empty), and the remembered answers
// to the start's questions when the user asked to skip them.
int main(int argc, char** argv) {
  const std::string fragment = argc > 1 ? argv[1] : "";
  const platform::StartAnswers answers =
      argc > 3 ? AnswersOf(argv[2], argv[3]) : platform::StartAnswers{};
  try {
    const platform::CodeFont font = platform::ReadPackedFont(platform::ReadFileBytes(kFontFile));
    MakeProgramPlaces();
    platform::SetDirectoryLockHooks({TakeZooLock, GiveBackZooLock});
    platform::WebFrontEnd front_end(font);
    {
      // A first visit fills the zoo from the starter files under the zoo's lock, each
      // written in place in the page's memory, and stores them at the program's first
      // wait, once the first screen is up: the lock is held until then, so that no other
      // tab sees the zoo half filled or fills it too, and a tab closed before the store
      // ends leaves IndexedDB as it was, for the next visit to fill again. The program's
      // own takes of the lock meanwhile are the same hold, and a store of its own
      // meanwhile stores the starter files too.
      auto filling = std::make_shared<platform::DirectoryLock>(
          kZooDirectory, platform::DirectoryLock::Mode::kExclusive);
      if (!platform::FillDataDirectory(kZooDirectory, kStarterDirectory, platform::WriteFileInPlace)
               .copied.empty())
        front_end.AtNextWait([filling] { StoreInBrowser(kZooDirectory); });
    }
    platform::SetDirectorySyncHook(StoreInBrowser);

    std::optional<store::LinkedLifeForm> linked;
    if (fragment.find(store::kLinkFragment) != std::string::npos) {
      auto decoded = store::DecodeLifeLink(fragment);
      if (auto* problem = std::get_if<std::string>(&decoded)) {
        platform::page::ShowMessage("This link's life form cannot be shown: " + *problem + ".");
      } else {
        linked = std::get<store::LinkedLifeForm>(decoded);
      }
    }

    front_end.SetPageWork(RestoreFromPage);
    std::string program_name = core::kMainProgramFile;
    while (true) {
      try {
        platform::Machine machine(front_end, kZooDirectory);
        machine.SetHandOver(kProgramFolder, {});
        machine.SetExchangeDirectory(kExchangeDirectory);
        core::Program program(machine);
        program.session.Answers = answers;
        if (program_name == core::kEditorProgramFile) {
          editor::EditorState state;
          editor::RunEditor(program, state);
        } else if (linked) {
          // Straight to the life form: a start as from the editor, in colour.
          const core::LinkValues link = core::ReadLink(machine);
          core::WriteLink(machine, {1, 1, link.SpeedSetting});
          core::Activity next = shell::Enter(core::Activity::StartUp, program);
          const store::LinkedLifeForm life = *linked;
          linked.reset();
          if (next == core::Activity::MainMenu)
            next = collections::GrowLinkedLifeForm(program, life.name, life.record);
          shell::RunActivities(program, next);
        } else {
          core::Activity next = shell::Enter(core::Activity::StartUp, program);
          platform::page::NoteStartAnswers(program.session.ColourMode,
                                           program.session.SpeedSetting);
          shell::RunActivities(program, next);
        }
        break;
      } catch (const platform::HandOverRequest& request) {
        program_name = NameOf(request.program);
      }
    }
    platform::page::ShowMessage("The program has ended. Reload the page to start it again.");
  } catch (const std::exception& error) {
    platform::page::ShowMessage("lifeforms stopped: " + platform::ReportOf(error));
    return 1;
  }
  return 0;
}
