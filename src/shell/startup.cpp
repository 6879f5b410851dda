#include "shell/startup.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "collections/collections.h"
#include "core/data_files.h"
#include "core/link.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "shell/title.h"
#include "system/errors.h"

namespace shell {

namespace {
// The editor: ./EDITOR in the data directory, or installed beside this program.
const platform::Partner kEditor{core::kEditorProgramFile, core::kInstalledEditorFile};
}  // namespace

void SetStartUpTables(Program& program) {
  program.title.BlockDelay = 2500L * (program.session.SpeedSetting + 1);
}

core::LinkValues BeginStartUp(Program& program) {
  program.screen.InitScreen();
  program.session.random.Seed(static_cast<uint32_t>(program.machine.SecondsOfDay() % 60));
  // A change of several files that a crash cut short is finished or undone first.
  core::RecoverDataFiles(program.machine);
  return core::ReadLink(program.machine);
}

void ShowStartScreen(Program& program) {
  auto& screen = program.screen;
  screen.SetColourSignal(program.session.ColourMode);
  screen.ShowCursor(false);
  screen.SetColours(display::kBlack, display::kBlack, display::kBlack);
  screen.ClearScreen();
  display::LoadPicture(program.machine, core::kPagesPictureFile);
}

Activity StartUp(Program& program) {
  auto& screen = program.screen;
  auto& session = program.session;
  core::LinkValues link = BeginStartUp(program);
  session.ReturnFlag = link.ReturnFlag;
  session.ColourMode = link.ColourMode;
  session.SpeedSetting = link.SpeedSetting;
  bool fresh = session.ReturnFlag == 0;
  if (!fresh) {
    core::WriteLink(program.machine, core::LinkValues{0, 0, 0});
  } else if (session.Answers.colour_mode && session.Answers.speed_setting) {
    // Both questions answered on the command line: the title follows at once.
    session.ColourMode = *session.Answers.colour_mode;
    session.SpeedSetting = *session.Answers.speed_setting;
  } else {
    screen.SetColours(display::kWhite, display::kBlack, display::kBlack);
    screen.ClearScreen();
    program.machine.Beep();
    screen.PrintText("IMPORTANT:");
    screen.PrintText("");
    screen.PrintText("Do not remove your disk");
    screen.PrintText("while using this program!");
    display::PrintRule(program.screen);
    if (session.Answers.colour_mode) {
      session.ColourMode = *session.Answers.colour_mode;
    } else {
      screen.PrintText("Do you want this in color?");
      session.ColourMode = display::AskYesNo(program.screen) ? 1 : 0;
    }
    if (session.Answers.speed_setting) {
      session.SpeedSetting = *session.Answers.speed_setting;
    } else {
      AskMachineSpeed(program);
    }
  }

  ShowStartScreen(program);
  if (fresh) display::LoadPicture(program.machine, core::kTitlePictureFile);

  collections::ReadProgramStores(program, true);

  SetStartUpTables(program);
  display::BuildCellOrder(program.CellOrder);
  return fresh ? Activity::TitleSequence : Activity::MainMenu;
}

Activity ConfirmExit(Program& program) {
  auto& screen = program.screen;
  screen.ClearScreen();
  screen.PrintText("");
  screen.PrintText(" Are you ready to end the program?");
  screen.PrintText("");
  screen.PrintText(" ", true);
  if (!display::AskYesNo(program.screen)) return Activity::MainMenu;
  screen.SetColourSignal(0);
  screen.SetColours(display::kWhite, display::kBlack, display::kBlack);
  screen.ClearScreen();
  program.machine.Present();
  return Activity::End;
}

Activity LaunchEditor(Program& program) {
  auto& screen = program.screen;
  screen.SetColours(display::kCyan, display::kBlack, display::kBlue);
  screen.ClearScreen();
  screen.PrintText("");
  screen.PrintText(" Please wait");
  screen.SetColours(display::kBlack);
  screen.PrintText(" ");
  screen.MoveCursor(2);
  program.machine.Present();
  // Nothing is written unless the editor is there to be started.
  std::filesystem::path editor = program.machine.PartnerPath(kEditor);
  if (::access(editor.c_str(), X_OK) != 0) throw platform::ErrnoError(errno, kEditor.name);
  core::HandOverThroughLink(
      program.machine, kEditor,
      core::LinkValues{0, program.session.ColourMode, program.session.SpeedSetting}, [] {});
}

}  // namespace shell
