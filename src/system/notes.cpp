/*
 * Gathers messages in one process-wide list and hands them out once as printable lines. The
 * speaker's name is read only in TakeNoteLines, so a name set later still heads notes added before
 * it.
 */
#include "system/notes.h"

#include <algorithm>
#include <vector>

#include "system/report_text.h"

namespace platform {

namespace {

// The longest note shown, in characters.
constexpr std::size_t kLongestNote = 400;

// Being local to a function, the string is ready at its first use.
std::string& Speaker() {
  static std::string name = "lifeforms";
  return name;
}

std::vector<std::string>& Notes() {
  static std::vector<std::string> notes;
  return notes;
}

}  // namespace

void SetNoteSpeaker(const std::string& program_name) {
  Speaker() = program_name;
}

void AddNote(const std::string& text) {
  std::vector<std::string>& notes = Notes();
  if (std::find(notes.begin(), notes.end(), text) == notes.end()) notes.push_back(text);
}

std::string TakeNoteLines() {
  std::string lines;
  for (const std::string& note : Notes())
    lines += EscapedText(Speaker(), kLongestNote) + ": " + EscapedText(note, kLongestNote) + "\n";
  Notes().clear();
  return lines;
}

}  // namespace platform
