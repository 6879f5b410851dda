#pragma once
// The editor's screens and the small services they share.
#include <functional>
#include <optional>
#include <string>

#include "core/activity.h"
#include "core/lifeform.h"
#include "editor/editor.h"

namespace editor {

using core::Activity;
using core::Program;

// Start and return, through LINK.
Screen StartUp(Program& program, EditorState& state);
Screen ReturnToMain(Program& program, EditorState& state);

// The editor's menu and the zoo list.
Screen EditorMenu(Program& program, EditorState& state);
Screen PickLifeForm(Program& program, EditorState& state);

// The picked life form: its values, its seed and the keys that act on it.
Screen LifeFormScreen(Program& program, EditorState& state);
Screen Save(Program& program, EditorState& state);
Screen Delete(Program& program, EditorState& state);
Screen Leave(Program& program, EditorState& state);

// Changing one value.
Screen ChangeName(Program& program, EditorState& state);
Screen ChangeComplexity(Program& program, EditorState& state);
Screen ChangeVariant(Program& program, EditorState& state);
Screen ChangeHabitat(Program& program, EditorState& state);
Screen ChangeColours(Program& program, EditorState& state);
Screen ChangeDelay(Program& program, EditorState& state);
Screen ChangeCycles(Program& program, EditorState& state);
Screen ChangeSeed(Program& program, EditorState& state);
Screen Grow(Program& program, EditorState& state);

// Sharing through pattern files.
Screen Export(Program& program, EditorState& state);
// The animated GIF of the growth.
Screen ExportPicture(Program& program, EditorState& state);
Screen Import(Program& program, EditorState& state);

// Services.
// The editor's look: cyan on black, blue border, a cleared screen.
void ClearEditorScreen(Program& program);
// A name without its trailing blanks.
std::string TrimmedName(const std::string& name);
// Whether the values or the name differ from what the zoo holds (always, for a new one).
bool HasChanges(const EditorState& state);
// Asks for a name that no other zoo entry has; empty when the user pressed Esc.
std::string AskForName(Program& program, const EditorState& state);
// Grows the values being edited as a zoo replay and reports the growth cycles.
void ReplayGrowth(Program& program, EditorState& state);
// Hands a file's bytes, in one piece or several, to the sink it is given.
using FileContents = std::function<void(const std::function<void(const std::string&)>& sink)>;
// Reads the name of the file an export writes, with `extension` added when it has no dot
// (Enter alone takes `default_name`, where there is one), and writes what `contents` gives
// in place of any file of that name, asking again until the file is written. The file's
// name, or nothing after Esc.
std::optional<std::string> WriteExportFile(Program& program, const std::string& extension,
                                           const std::string& default_name,
                                           const FileContents& contents);

}  // namespace editor
