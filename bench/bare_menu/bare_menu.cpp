// The anchor of the start-up benchmark: the least a curses program does to
// show a menu like the main menu. It sets the terminal up, draws the menu's
// lines in cyan on black, two columns a character, inside a blue frame,
// shows the cursor after the prompt and waits for a key.
#include <curses.h>

#include <clocale>
#include <cstring>

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  start_color();
  init_pair(1, COLOR_CYAN, COLOR_BLACK);
  init_pair(2, COLOR_BLUE, COLOR_BLUE);
  static const char* kLines[] = {"",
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
                                 " Press 1-2-3-4-5: "};
  int top = (LINES - 25) / 2, left = (COLS - 80) / 2;
  attron(COLOR_PAIR(2));
  for (int x = left - 1; x <= left + 80; ++x) mvaddch(top - 1, x, ' '), mvaddch(top + 25, x, ' ');
  for (int y = top; y < top + 25; ++y) mvaddch(y, left - 1, ' '), mvaddch(y, left + 80, ' ');
  attron(COLOR_PAIR(1));
  int row = 0, column = 0;
  for (const char* line : kLines) {
    for (column = 0; column < 40; ++column) {
      char c = column < static_cast<int>(std::strlen(line)) ? line[column] : ' ';
      mvaddch(top + row, left + 2 * column, static_cast<chtype>(c));
      addch(' ');
    }
    ++row;
  }
  for (; row < 25; ++row)
    for (column = 0; column < 80; ++column) mvaddch(top + row, left + column, ' ');
  move(top + 17, left + 2 * 18);
  refresh();
  curs_set(1);
  getch();
  endwin();
  return 0;
}
