#pragma once
// What the browser page does for the program: the few calls into the page's own
// JavaScript (web/library.js). Only the browser build has these.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::page {

struct PageKey {
  std::string key;  // the keydown event's key name
  bool control = false;
  bool alt = false;
};

// Puts the changed rectangle of the RGBA picture on the canvas.
void Draw(const uint8_t* rgba, int width, int height, int x, int y, int w, int h);
// The frame the canvas shows, kept by the page for its tests: page 0, the border,
// the colour signal and the cursor's cell (-1 when hidden).
void NoteFrame(const uint8_t* page0, int border, bool colour_signal, int cursor_cell);
// The text of screen row 0..24 in the page's readable copy of the screen.
void SetTextRow(int row, const std::string& utf8);
// Every key pressed since the last call.
std::vector<PageKey> TakeKeys();
// Gives control back to the browser for this long; with `until_key`, a key press
// ends it sooner.
void Sleep(int milliseconds, bool until_key);
void Beep();
void SetTitle(const std::string& title);
// Stores the zoo's folder in the browser (IndexedDB) and returns once it is stored;
// the browser's error ("QuotaExceededError: ...") when it refused, else "".
std::string Persist();
// Waits for the page's lock of the zoo, shared by its tabs (exclusive for a
// change), then makes the zoo's folder what IndexedDB holds now; the browser's
// error when it could not, the lock then not held, else "".
std::string TakeLock(bool exclusive);
void GiveBackLock();
// Offers the file at the path (in the page's memory) to the user as a download
// under its own name, whatever its size.
void OfferFile(const std::string& path);
// The status line under the canvas; empty hides it.
void ShowStatus(const std::string& text);
// Whether the canvas reports the mouse, and the presses, drags and releases since
// the last call, by cell.
void ListenToMouse(bool on);
struct PageMouse {
  int kind = 0;  // 0 press, 1 drag, 2 release
  int row = 1, column = 1;
};
std::vector<PageMouse> TakeMouse();
bool MousePending();
// What the program's wait takes, as page_keys' ExpectationJson gives it: the page
// shows its keys as buttons, or its text field for a line of text.
void ExpectInput(const std::string& json);
// A zoo backup the user chose to restore, taken from the page; empty when none waits.
std::vector<uint8_t> TakeRestore();
// Tells the page how the restore went: empty when done, else why it was not.
void Restored(const std::string& refused);
// A message shown on the page beside the screen; empty clears it.
void ShowMessage(const std::string& text);
// The zoo entry the screen shows, which the page's Share makes a link of; 0 for none.
void ShowZooEntry(int entry);
// The answers to the start's two questions (colour 1 or 0, the speed setting 0..5),
// which the page may remember for the next visit.
void NoteStartAnswers(int colour, int speed);

}  // namespace platform::page
