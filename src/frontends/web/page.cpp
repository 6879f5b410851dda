/*
 * Passes the program's calls on to JavaScript functions with C signatures, turning strings into
 * char pointers and flags into 0 or 1. Results come back through buffers that the caller owns:
 * keys and mouse events are drained one at a time until a call returns 0, and errors arrive as
 * text. Nothing is kept here between calls.
 */
#include "frontends/web/page.h"

extern "C" {
// C linkage keeps these names unmangled, so that Emscripten can match them to the JavaScript
// library's functions by name.
void lifeforms_draw(const uint8_t* rgba, int width, int height, int x, int y, int w, int h);
void lifeforms_note_frame(const uint8_t* page0, int border, int colour_signal, int cursor_cell);
void lifeforms_set_text_row(int row, const char* utf8);
int lifeforms_take_key(char* name, int size, int* modifiers);
void lifeforms_sleep(int milliseconds, int until_key);
void lifeforms_beep();
void lifeforms_set_title(const char* title);
int lifeforms_persist(char* problem, int size);
int lifeforms_take_lock(int exclusive, char* problem, int size);
void lifeforms_give_back_lock();
void lifeforms_offer_file(const char* path);
void lifeforms_show_message(const char* text);
void lifeforms_expect_input(const char* json);
void lifeforms_show_zoo_entry(int entry);
void lifeforms_note_start_answers(int colour, int speed);
int lifeforms_restore_size();
void lifeforms_take_restore(uint8_t* bytes);
void lifeforms_restored(const char* refused);
void lifeforms_show_status(const char* text);
void lifeforms_listen_mouse(int on);
int lifeforms_take_mouse(int* kind, int* row, int* column);
int lifeforms_mouse_pending();
}

namespace platform::page {

void Draw(const uint8_t* rgba, int width, int height, int x, int y, int w, int h) {
  lifeforms_draw(rgba, width, height, x, y, w, h);
}

// WebFrontEnd counts cells from 0 along the rows: with 40 columns, row 2, column 3 is cell 42.
void NoteFrame(const uint8_t* page0, int border, bool colour_signal, int cursor_cell) {
  lifeforms_note_frame(page0, border, colour_signal ? 1 : 0, cursor_cell);
}

void SetTextRow(int row, const std::string& utf8) {
  lifeforms_set_text_row(row, utf8.c_str());
}

// WebFrontEnd::DiscardPending calls this only to empty the queue and drops the result.
std::vector<PageKey> TakeKeys() {
  std::vector<PageKey> keys;
  char name[64];
  // Bit 0 is Ctrl and bit 1 is Alt, so 3 means both. The name is copied into the PageKey, which
  // lets the next call reuse the buffer.
  int modifiers = 0;
  while (lifeforms_take_key(name, sizeof name, &modifiers) != 0)
    keys.push_back({name, (modifiers & 1) != 0, (modifiers & 2) != 0});
  return keys;
}

void Sleep(int milliseconds, bool until_key) {
  lifeforms_sleep(milliseconds, until_key ? 1 : 0);
}

void Beep() {
  lifeforms_beep();
}

void SetTitle(const std::string& title) {
  lifeforms_set_title(title.c_str());
}

namespace {
// The browser's words for what went wrong, from a call that gives them.
template <typename Call>
std::string ProblemOf(Call call) {
  char problem[256] = "";
  // Zero means success, whatever the buffer holds; otherwise the text is read up to its
  // terminator, which the call must leave within the 256 bytes.
  return call(problem, static_cast<int>(sizeof problem)) == 0 ? "" : std::string(problem);
}
}  // namespace

std::string Persist() {
  return ProblemOf(lifeforms_persist);
}

std::string TakeLock(bool exclusive) {
  // ProblemOf passes only a buffer and its size, so the lambda adds the lock's mode; the capture
  // by reference holds because it runs before TakeLock returns.
  return ProblemOf([&](char* problem, int size) {
    return lifeforms_take_lock(exclusive ? 1 : 0, problem, size);
  });
}

void GiveBackLock() {
  lifeforms_give_back_lock();
}

void OfferFile(const std::string& path) {
  lifeforms_offer_file(path.c_str());
}

void ShowStatus(const std::string& text) {
  lifeforms_show_status(text.c_str());
}

void ListenToMouse(bool on) {
  lifeforms_listen_mouse(on ? 1 : 0);
}

std::vector<PageMouse> TakeMouse() {
  std::vector<PageMouse> events;
  PageMouse event;
  while (lifeforms_take_mouse(&event.kind, &event.row, &event.column) != 0) events.push_back(event);
  return events;
}

bool MousePending() {
  return lifeforms_mouse_pending() != 0;
}

void ExpectInput(const std::string& json) {
  lifeforms_expect_input(json.c_str());
}

std::vector<uint8_t> TakeRestore() {
  const int size = lifeforms_restore_size();
  // A negative size must stop here too, as the cast below would make it enormous.
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  // No length goes with the pointer: the page must write no more than the size it just gave.
  lifeforms_take_restore(bytes.data());
  return bytes;
}

void Restored(const std::string& refused) {
  lifeforms_restored(refused.c_str());
}

void ShowMessage(const std::string& text) {
  lifeforms_show_message(text.c_str());
}

void ShowZooEntry(int entry) {
  lifeforms_show_zoo_entry(entry);
}

void NoteStartAnswers(int colour, int speed) {
  lifeforms_note_start_answers(colour, speed);
}

}  // namespace platform::page
