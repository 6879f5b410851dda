// The editor starts with what the main program leaves in LINK and hands back through it.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "collections/collections.h"
#include "core/data_files.h"
#include "core/link.h"
#include "core/program.h"
#include "design/design.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "shell/startup.h"
#include "system/errors.h"

namespace editor {

namespace {
// The main program: ./lifeforms in the data directory, or installed beside the editor.
const platform::Partner kMainProgram{core::kMainProgramFile, core::kInstalledMainProgramFile};
}  // namespace

Screen StartUp(Program& program, EditorState&) {
  auto& session = program.session;
  // The main program leaves 0, its colour mode and its speed setting; the editor uses
  // them as they are and hands the same two back.
  core::LinkValues link = shell::BeginStartUp(program);
  session.ColourMode = link.ColourMode;
  session.SpeedSetting = link.SpeedSetting;
  // The editor asks nothing; an answer on its command line stands in for LINK's value.
  if (session.Answers.colour_mode) session.ColourMode = *session.Answers.colour_mode;
  if (session.Answers.speed_setting) session.SpeedSetting = *session.Answers.speed_setting;

  shell::ShowStartScreen(program);
  collections::ReadProgramStores(program, false);
  display::BuildCellOrder(program.CellOrder);

  // The design pages serve the editor too; there Enter keeps the value the life form has.
  design::MarkKeepCurrentValues(program);
  session.RunCount = 1;
  return Screen::EditorMenu;
}

Screen ReturnToMain(Program& program, EditorState&) {
  auto& screen = program.screen;
  auto& machine = program.machine;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" Please wait");
  machine.Present();

  // Nothing is written unless the main program is there to be started.
  std::filesystem::path main_program = machine.PartnerPath(kMainProgram);
  if (::access(main_program.c_str(), X_OK) != 0) {
    std::string why = std::strerror(errno);
    throw platform::FileError(platform::ErrorKind::kCannotStartMainProgram, main_program.string(),
                              why);
  }

  try {
    core::HandOverThroughLink(machine, kMainProgram,
                              {1, program.session.ColourMode, program.session.SpeedSetting}, [] {});
  } catch (const core::LinkNotWritten& refused) {
    // Nothing was written or started: the editor says why and stays.
    ClearEditorScreen(program);
    screen.PrintText("");
    screen.PrintText(" The main program cannot be started:");
    screen.PrintText(" " + collections::ErrorLine(refused.cause, 38));
    display::PauseWithRule(program.screen);
    return Screen::EditorMenu;
  } catch (const std::exception& error) {
    throw platform::FileError(platform::ErrorKind::kCannotStartMainProgram, main_program.string(),
                              error.what());
  }
}

}  // namespace editor
