// A change of the zoo or the catalog that could not be written, told in the
// scrolling dialogs: the program goes on, and the life form stays as it was.
#include "collections/collections.h"
#include "core/program.h"
#include "display/prompts.h"
#include "display/text_screen.h"
#include "store/stores.h"

namespace collections {

namespace {

constexpr std::size_t kLineWidth = 39;

}  // namespace

std::string ErrorLine(const platform::FileError& error, std::size_t width) {
  // Something where a file should be is named by what it is: "CHANGES.JNL is a folder".
  std::string line =
      error.kind() == platform::ErrorKind::kNotARegularFile && !error.detail().empty()
          ? error.file() + " is " + error.detail()
          : std::string(platform::KindText(error.kind())) + ": " + error.file();
  if (line.size() > width) line.resize(width);
  return line;
}

bool AskToTryAgain(Program& program, const std::string& what, const platform::FileError& error) {
  auto& screen = program.screen;
  display::PrintPointer(program.screen);
  screen.PrintText(what);
  screen.PrintText(ErrorLine(error, kLineWidth));
  screen.PrintText("Try again? ", true);
  return display::AskYesNo(program.screen);
}

void TellUnfinished(Program& program, const ChangeUnfinished& unfinished) {
  display::PrintPointer(program.screen);
  program.screen.PrintText("The next start will finish saving it:");
  program.screen.PrintText(ErrorLine(unfinished.cause(), kLineWidth));
}

}  // namespace collections
