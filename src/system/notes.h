#pragma once
// Notes for the user that cannot be shown while the screen is open (a data directory
// that could not be put right, say): each is said once on the standard error, after the
// screen is closed, at the end or at a hand-over. They belong to the process, as the
// standard error does.
#include <string>

namespace platform {

// The program name the notes begin with.
void SetNoteSpeaker(const std::string& program_name);
// Adds a note; one already there is not said twice.
void AddNote(const std::string& text);
// The notes as lines, "NAME: text\n" each, bytes that do not print escaped; they are
// then gone.
std::string TakeNoteLines();

}  // namespace platform
