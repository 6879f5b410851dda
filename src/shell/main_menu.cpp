/*
 * Shows the main menu and turns the answer into the next activity. Choices 4 and 5 leave at once
 * and keep MenuMode; the others are stored in it, and no choice reuses the stored one. Designing
 * starts without the zoo, while growing and capturing first reread it and need at least one entry.
 */
#include "shell/main_menu.h"

#include "collections/collections.h"
#include "core/program.h"
#include "display/prompts.h"

namespace shell {

namespace {

constexpr const char* kMenuLines[] = {
    "",
    " Your options are:",
    "",
    " 1. Grow a random variety",
    "    of life forms",
    "",
    " 2. Capture a specimen",
    "    from the zoo",
    "",
    " 3. Design a life form to",
    "    your own specifications",
    "",
    " 4. Use the Editor to",
    "    change a life form",
    "",
    " 5. Exit from the program",
    "",
    " Press 1-2-3-4-5: ",
};

// Returns to the menu after the pause, so the user can pick Design to make a first life form.
Activity EmptyZooMessage(Program& program) {
  auto& screen = program.screen;
  screen.ClearScreen();
  screen.SetColours(display::kKeep, display::kKeep, display::kBlack);
  screen.PrintText("The `zoo' file of life forms");
  screen.PrintText("on this disk is currently empty.");
  screen.PrintText("You must create and save some before");
  screen.PrintText("you can display a selection of them.");
  display::PauseWithRule(program.screen);
  return Activity::MainMenu;
}

}  // namespace

Activity MainMenu(Program& program) {
  auto& screen = program.screen;
  auto& session = program.session;
  program.machine.front_end().ShowZooEntry(0);
  screen.SetColours(display::kCyan, display::kBlack, display::kBlue);
  screen.ClearScreen();
  for (const char* line : kMenuLines) screen.PrintText(line);
  if (session.RunCount != 0) {
    screen.PrintText("");
    screen.PrintText(" (press Enter to continue");
    screen.PrintText(" in the same mode as before)");
  }
  // Back to the prompt, the eighteenth menu line, as the Enter hint may have been printed below
  // it.
  screen.MoveCursor(18, 18);
  screen.ShowCursor(true);
  std::optional<int16_t> choice =
      display::ReadChoice(program.screen, 5, program.session.RunCount > 0);
  screen.ShowCursor(false);

  if (choice == 5) return Activity::ConfirmExit;
  if (choice == 4) return Activity::LaunchEditor;
  // Empty when no number was chosen, so the earlier mode stands.
  if (choice) session.MenuMode = static_cast<core::MenuMode>(*choice);
  if (session.MenuMode == core::MenuMode::kDesign) return Activity::DesignLifeForm;
  // The replay and the capture page show the zoo as it is now.
  collections::ReadZooAgain(program);
  if (program.zoo.ZooCount <= 0) return EmptyZooMessage(program);
  if (session.MenuMode == core::MenuMode::kCapture) return Activity::CaptureSpecimen;
  // Back to zero, so the Enter hint stays away until a run is counted again.
  session.RunCount = 0;
  program.design.SeedIsNew = 0;
  return Activity::GrowRandomVariety;
}

}  // namespace shell
