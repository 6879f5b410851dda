#include "shell/startup.h"

#include "collections/collections.h"
#include "display/text_screen.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/program.h"
#include "shell/prompts.h"
#include "shell/title.h"

namespace shell {

namespace {
constexpr const char* kLinkFile = "LINK";

// A LINK field: the number field padded with blanks to the given width.
std::string LinkField(int16_t value, std::size_t width) {
  std::string field = platform::TextWriter::NumberField(value);
  if (field.size() < width) field.append(width - field.size(), ' ');
  return field;
}
}  // namespace

LinkValues ReadLink(platform::Machine& machine) {
  platform::TextReader reader(machine.PathOf(kLinkFile));
  LinkValues values;
  auto read = [&reader]() {
    long value = reader.ReadNumber();
    if (value < -32768 || value > 32767)
      throw platform::FileError("Overflow", reader.name(), "a value is out of range");
    return static_cast<int16_t>(value);
  };
  values.ReturnFlag = read();
  values.ColourMode = read();
  values.SpeedSetting = read();
  return values;
}

void WriteLink(platform::Machine& machine, const LinkValues& values) {
  platform::TextWriter writer;
  writer.Write(LinkField(values.ReturnFlag, 14));
  writer.Write(LinkField(values.ColourMode, 14));
  writer.WriteLine(LinkField(values.SpeedSetting, 0));
  writer.Commit(machine.PathOf(kLinkFile));
}

void SetStartUpTables(Program& program) {
  program.title.BlockDelay = 2500L * (program.session.SpeedSetting + 1);
}

Activity StartUp(Program& program) {
  auto& screen = program.screen;
  auto& session = program.session;
  screen.InitScreen();
  session.random.Seed(static_cast<uint32_t>(program.machine.SecondsOfDay() % 60));

  LinkValues link = ReadLink(program.machine);
  session.ReturnFlag = link.ReturnFlag;
  session.ColourMode = link.ColourMode;
  session.SpeedSetting = link.SpeedSetting;
  bool fresh = session.ReturnFlag == 0;
  if (!fresh) {
    WriteLink(program.machine, LinkValues{0, 0, 0});
  } else {
    screen.SetColours(7, 0, 0);
    screen.ClearScreen();
    program.machine.Beep();
    screen.PrintText("IMPORTANT:");
    screen.PrintText("");
    screen.PrintText("Do not remove your disk");
    screen.PrintText("while using this program!");
    PrintRule(program);
    screen.PrintText("Do you want this in color?");
    session.ColourMode = AskYesNo(program) == 89 ? 1 : 0;
    AskMachineSpeed(program);
  }

  screen.SetColourSignal(session.ColourMode);
  screen.ShowCursor(false);
  screen.SetColours(0, 0, 0);
  screen.ClearScreen();

  display::LoadPicture(program.machine, "KZ-PAGES.PIC");
  if (fresh) display::LoadPicture(program.machine, "KZ-TITLE.PIC");

  collections::LoadZooNames(program);
  collections::LoadSeedCounts(program);
  collections::OpenZooRecords(program);
  collections::OpenSeedRecords(program);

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
  if (AskYesNo(program) == 78) return Activity::MainMenu;
  screen.SetColourSignal(0);
  screen.SetColours(7, 0, 0);
  screen.ClearScreen();
  program.zoo.records.Close();
  program.catalog.records.Close();
  program.machine.Present();
  return Activity::End;
}

Activity LaunchEditor(Program& program) {
  auto& screen = program.screen;
  screen.SetColours(3, 0, 1);
  screen.ClearScreen();
  screen.PrintText("");
  screen.PrintText(" Please wait");
  screen.SetColours(0);
  screen.PrintText(" ");
  screen.MoveCursor(2);
  program.machine.Present();
  WriteLink(program.machine,
            LinkValues{0, program.session.ColourMode, program.session.SpeedSetting});
  program.zoo.records.Close();
  program.catalog.records.Close();
  program.machine.HandOver("EDITOR");
}

}  // namespace shell
