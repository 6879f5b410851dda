// The browser version: both programs in one page. Menu choice 4 and the editor's
// return switch between them here, through LINK as on the PC; the data directory
// lives in the browser's IndexedDB, and a change is done once it is stored there.
#include <emscripten.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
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
#include "system/errors.h"
#include "system/file_change.h"
#include "system/file_reading.h"
#include "system/file_steps.h"
#include "system/report_text.h"

namespace {

namespace fs = std::filesystem;

// Where the page's files are: the zoo (IndexedDB), the starter data and the font
// packed with the page, and the folder where each program "is installed", so that
// a hand-over finds its partner.
const fs::path kZooDirectory = "/zoo";
const fs::path kStarterDirectory = "/page/data";
const fs::path kFontFile = "/page/textmode.font";
const fs::path kProgramFolder = "/programs";

// The files of the zoo directory that are not the programs' own, as last offered.
std::map<std::string, fs::file_time_type> offered;

bool IsOwnFile(const std::string& name) {
  for (const char* own : core::kDataFiles)
    if (name == own) return true;
  return name == platform::kJournalFile || name.ends_with(platform::kNewFileSuffix);
}

// Every file of the zoo directory that is new or changed since last time, and not one
// of the programs' own: an export the editor has just written, offered as a download.
void OfferExports() {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kZooDirectory, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(error) || IsOwnFile(name)) continue;
    const fs::file_time_type written = entry.last_write_time(error);
    auto known = offered.find(name);
    if (known != offered.end() && known->second == written) continue;
    offered[name] = written;
    std::vector<uint8_t> bytes = platform::ReadFileBytes(entry.path());
    platform::page::Download(name, std::string(bytes.begin(), bytes.end()));
  }
}

void NoteOffered() {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kZooDirectory, error))
    offered[entry.path().filename().string()] = entry.last_write_time(error);
}

// Every flush of the zoo's directory stores it in IndexedDB before the program goes on.
void StoreInBrowser(const fs::path& directory) {
  std::error_code error;
  if (fs::weakly_canonical(fs::absolute(directory.empty() ? "." : directory), error) !=
      kZooDirectory)
    return;
  if (!platform::page::Persist())
    throw platform::FileError(platform::ErrorKind::kDiskFull, "IndexedDB",
                              "the browser did not store the change");
  OfferExports();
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

void MakeProgramPlaces() {
  fs::create_directories(kProgramFolder);
  for (const char* name : {core::kInstalledMainProgramFile, core::kInstalledEditorFile}) {
    const fs::path path = kProgramFolder / name;
    platform::ReplaceFile(path, "");
    fs::permissions(path, fs::perms::owner_all);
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
// empty when there is no such life form or its record is damaged.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lifeforms_link_of(int entry, const char* base) {
  static std::string link;
  link.clear();
  try {
    const std::vector<std::string> names =
        store::ParseZooNames(platform::ReadFileBytes(kZooDirectory / core::kZooNamesFile));
    const std::vector<uint8_t> records =
        platform::ReadFileBytes(kZooDirectory / core::kZooRecordsFile);
    const std::size_t offset = static_cast<std::size_t>(entry - 1) * store::kZooRecordLength;
    if (entry < 1 || entry > static_cast<int>(names.size()) ||
        records.size() < offset + store::kZooRecordLength)
      return link.c_str();
    const std::vector<uint8_t> record(
        records.begin() + static_cast<std::ptrdiff_t>(offset),
        records.begin() + static_cast<std::ptrdiff_t>(offset) + store::kZooRecordLength);
    if (store::ZooRecordProblem(store::ZooRecordValues(record))) return link.c_str();
    link = store::LifeLinkOf(base, names[entry - 1], record);
  } catch (const std::exception&) {
    link.clear();
  }
  return link.c_str();
}

// The zoo and the seed catalog as one tar file, for the page's "Download the zoo": its
// size, and lifeforms_backup_bytes() its bytes; -1 when the files cannot be read, and
// lifeforms_backup_bytes() says why.
static std::string backup;
extern "C" EMSCRIPTEN_KEEPALIVE int lifeforms_backup() {
  try {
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
    platform::FillDataDirectory(kZooDirectory, kStarterDirectory);
    MakeProgramPlaces();
    platform::SetDirectorySyncHook(StoreInBrowser);
    platform::page::Persist();
    NoteOffered();

    std::optional<store::LinkedLifeForm> linked;
    if (fragment.find(store::kLinkFragment) != std::string::npos) {
      auto decoded = store::DecodeLifeLink(fragment);
      if (auto* problem = std::get_if<std::string>(&decoded)) {
        platform::page::ShowMessage("This link's life form cannot be shown: " + *problem + ".");
      } else {
        linked = std::get<store::LinkedLifeForm>(decoded);
      }
    }

    platform::WebFrontEnd front_end(font);
    front_end.SetPageWork(RestoreFromPage);
    std::string program_name = core::kMainProgramFile;
    while (true) {
      try {
        platform::Machine machine(front_end, kZooDirectory);
        machine.SetHandOver(kProgramFolder, {});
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
