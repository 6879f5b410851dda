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
#include "system/notes.h"

namespace shell {

namespace {
// The editor: ./EDITOR in the data directory, or installed beside this program.
const platform::Partner kEditor{core::kEditorProgramFile, core::kInstalledEditorFile};

// A return start's LINK goes back to 0, 0, 0 once the first screen is shown, so that
// its flushes keep no screen waiting. Until then LINK holds what the editor wrote, and
// a start after a kill or a power cut is a return start again, with the same values.
// Where LINK cannot be written (a read-only folder, a full disk) that is so too: the
// program goes on with the values it read, and says so once.
void ResetLinkOnceShown(Program& program) {
  platform::Machine& machine = program.machine;
  machine.AfterNextPresent([&machine] {
    try {
      core::WriteLink(machine, core::LinkValues{0, 0, 0});
    } catch (const platform::FileError& error) {
      platform::AddNote(std::string("LINK was not reset for a fresh start (") + error.what() +
                        "); the next start is a return start again");
    }
  });
}

}  // namespace

void SetStartUpTables(Program& program) {
  // A setting of 0 gives 2500 and one of 5 gives 15000. FlashBlock counts the delay down, so this
  // has to run before the title and after the speed is known.
  program.title.BlockDelay = 2500L * (program.session.SpeedSetting + 1);
}

core::LinkValues BeginStartUp(Program& program) {
  program.screen.InitScreen();
  // The remainder leaves 60 possible seeds, 0 to 59.
  program.session.random.Seed(static_cast<uint32_t>(program.machine.SecondsOfDay() % 60));
  // A change of several files that a crash cut short is finished or undone first.
  core::RecoverDataFiles(program.machine);
  return core::ReadLink(program.machine);
}

void ShowStartScreen(Program& program) {
  auto& screen = program.screen;
  screen.SetColourSignal(program.session.ColourMode);
  screen.ShowCursor(false);
  // Black on black, so the clear shows nothing while the picture loads.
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
    ResetLinkOnceShown(program);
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
  // Declining leaves the colour signal as it was for the menu.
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
  try {
    core::HandOverThroughLink(
        program.machine, kEditor,
        core::LinkValues{0, program.session.ColourMode, program.session.SpeedSetting}, [] {});
  } catch (const core::LinkNotWritten& refused) {
    // Nothing was written or started: the program says why and stays.
    screen.SetColours(display::kCyan);
    screen.ClearScreen();
    screen.PrintText("");
    screen.PrintText(" The editor cannot be started:");
    screen.PrintText(" " + collections::ErrorLine(refused.cause, 38));
    display::PauseWithRule(program.screen);
    return Activity::MainMenu;
  }
}

}  // namespace shell
