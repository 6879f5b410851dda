// The life form's growth as an animated GIF, from the life-form screen.
#include <chrono>
#include <string>

#include "core/program.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "editor/file_names.h"
#include "editor/growth_pictures.h"
#include "machine/keys.h"
#include "machine/text_mode.h"

namespace editor {

namespace {
// From this generation on, a growth takes a moment to write: a count of the generations
// shows it going on, and the keyboard is looked at, so that Esc (or Ctrl-C) can stop it;
// both about ten times a second, which is seldom enough to cost the writing nothing.
constexpr int kProgressFrom = 50;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
struct Stopped {};
}  // namespace

Screen ExportPicture(Program& program, EditorState& state) {
  auto& screen = program.screen;
  const std::string default_name = DefaultExportName(state.Name, ".GIF");
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" Save " + (state.Name.empty() ? "this life form" : TrimmedName(state.Name)) +
                   " as an animated GIF");
  screen.PrintText(" picture of its growth, from the seed");
  screen.PrintText(" to the end of the run.");
  screen.PrintText("");
  screen.PrintText(" Type a file name (.GIF is added");
  screen.PrintText(" when it has no dot) and press");
  screen.PrintText(" Enter, Enter alone for " + default_name + ",");
  screen.PrintText(" or Esc to go back:");
  screen.PrintText("");
  screen.PrintText(" ", true);

  int frames = 0;
  std::optional<std::string> file;
  try {
    file = WriteExportFile(program, ".GIF", default_name, [&](const ByteSink& sink) {
      platform::Expecting expecting(program.machine,
                                    platform::ExpectKeys({platform::CharKey(platform::kEsc)}));
      screen.LineEnd();
      const int row = screen.row();
      platform::FrontEnd& clock = program.machine.front_end();
      platform::Clock::time_point next_report{};
      // The frames last as long as the generations do on this screen.
      PictureOptions options;
      options.speed_setting = program.session.SpeedSetting;
      WriteGrowthGif(state.Life, options, sink, [&](int generation) {
        frames = generation + 1;
        if (generation < kProgressFrom || clock.Now() < next_report) return;
        next_report = clock.Now() + kProgressInterval;
        screen.MoveCursor(row, 1);
        screen.PrintText(" Writing generation " + std::to_string(generation) + " (Esc stops)",
                         true);
        std::optional<platform::Key> key = program.machine.ReadKeyNoWait();
        if (key && !key->IsExtended() && key->character == platform::kEsc) throw Stopped{};
      });
    });
  } catch (const Stopped&) {
    state.Message = " Stopped: no GIF was written.";
    return Screen::LifeForm;
  }
  if (!file) return Screen::LifeForm;
  // The message row has room for 39 characters.
  state.Message = " Saved as " + *file;
  std::string count = " (" + std::to_string(frames) + " frames)";
  if (state.Message.size() + count.size() < platform::kColumns) state.Message += count;
  return Screen::LifeForm;
}

}  // namespace editor
