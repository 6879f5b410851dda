// Terminfo's parameter strings filled in without curses, against curses' own
// filling: every parameter string of a range of terminfo entries, for
// parameters a frame sends (rows, columns, counts, characters, colours).
#include "frontends/terminal/parameter_string.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "frontends/terminal/curses_headers.h"
#if __has_include(<ncursesw/term.h>)
#include <ncursesw/term.h>
#else
#include <term.h>
#endif

namespace {

using platform::terminfo::FillParameters;

// Bytes outside printable ASCII become a backslash and their decimal value, so an escape byte
// shows as \27 in a failure message. The loop takes unsigned char, as a signed one would make
// bytes from 128 up negative.
std::string Visible(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes)
    shown += c < 0x20 || c > 0x7e ? "\\" + std::to_string(c) : std::string(1, c);
  return shown;
}

// An entry loaded, as curses loads it for a terminal of that type.
class Entry {
 public:
  // setupterm makes the entry curses' current terminal, which tigetstr and tiparm then read, so
  // one Entry should live at a time. The descriptor is /dev/null, which keeps the test independent
  // of a real terminal.
  explicit Entry(const char* term) {
    int fd = open("/dev/null", O_WRONLY);
    // With a place for the error given, setupterm returns a failure; with a null pointer it would
    // print a message and end the program.
    int error = 0;
    loaded_ = setupterm(term, fd, &error) == OK;
    close(fd);
  }
  ~Entry() {
    // set_curterm(nullptr) detaches the entry and returns it, and del_curterm then frees it, so
    // curses is not left pointing at freed memory.
    if (loaded_) del_curterm(set_curterm(nullptr));
  }
  // False where this machine has no such entry.
  bool loaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};

// Which entries exist depends on the machine; the tests skip those that don't load.
const char* kTerms[] = {"xterm-256color",
                        "tmux-256color",
                        "tmux-direct",
                        "xterm-direct",
                        "xterm",
                        "xterm-color",
                        "screen",
                        "screen-256color",
                        "linux",
                        "vt100",
                        "vt220",
                        "ansi",
                        "rxvt-unicode-256color",
                        "Eterm-color",
                        "cygwin",
                        "putty-256color",
                        "konsole-256color",
                        "alacritty-direct",
                        "st-256color",
                        "vte-256color",
                        "wsvt25",
                        "cons25",
                        "hurd",
                        "sun",
                        "pcansi",
                        "mach-color",
                        "tvi925",
                        "hp2621",
                        "wy50",
                        "adm3a",
                        "vt52",
                        "aixterm-16color"};

TEST(ParameterString, FillsEveryStringOfEachEntryAsCursesDoes) {
  // The first values straddle 8 and 16, where colour strings commonly switch form: 7 and 8, 15 and
  // 16. The large ones are whole RGB colours for the direct-colour entries: 0x5F87AF holds 95, 135
  // and 175.
  const std::vector<std::pair<int, int>> parameters = {
      {0, 0},   {1, 1},   {7, 0},        {8, 15},       {9, 99},      {15, 16},
      {16, 8},  {29, 99}, {79, 24},      {100, 300},    {231, 232},   {255, 1},
      {65, 82}, {32, 5},  {0x010101, 2}, {0x5F87AF, 3}, {0xFFFFFF, 0}};
  int entries = 0, filled = 0;
  for (const char* term : kTerms) {
    Entry entry(term);
    if (!entry.loaded()) continue;
    ++entries;
    // strnames is curses' own list of string capability names, ended by a null pointer.
    for (int i = 0; strnames[i] != nullptr; ++i) {
      const char* form = tigetstr(strnames[i]);
      // tigetstr gives null for a capability the entry lacks and -1 for a name that is no string
      // capability; neither may be read as text.
      if (form == nullptr || form == reinterpret_cast<const char*>(-1)) continue;
      if (std::string(form).find('%') == std::string::npos) continue;
      for (auto [first, second] : parameters) {
        // Both results start with the same word, which shows that FillParameters appends to the
        // string and, when it refuses, leaves it as it was.
        std::string ours = "kept";
        // Refusing a form is allowed here, since curses can fill it instead; a wrong filling is
        // not.
        if (!FillParameters(form, first, second, ours)) {
          EXPECT_EQ(ours, "kept") << term << " " << strnames[i];
          continue;
        }
        ++filled;
        std::string theirs = "kept";
        // tiparm is reached only for forms FillParameters took. The last test shows %s refused,
        // where curses would expect a pointer and not these ints. The result lies in curses' own
        // buffer, so it is copied at once.
        theirs += tiparm(form, first, second);
        EXPECT_EQ(Visible(ours), Visible(theirs))
            << term << " " << strnames[i] << " (" << Visible(form) << ") " << first << ", "
            << second;
      }
    }
  }
  // Without these floors the test would pass on a machine where no entry loads or every form is
  // refused.
  EXPECT_GE(entries, 10);
  EXPECT_GT(filled, 1000);
}

// What a frame sends is filled here, not left to curses, on the common terminals.
TEST(ParameterString, FillsTheMovesAndColoursOfCommonTerminals) {
  // Only acceptance is checked here, as the test above compares the bytes. An entry may lack some
  // of the names, such as the colours on vt100, and those are skipped.
  for (const char* term :
       {"xterm-256color", "tmux-256color", "tmux-direct", "screen", "linux", "xterm", "vt100"}) {
    Entry entry(term);
    if (!entry.loaded()) continue;
    for (const char* name :
         {"cup", "hpa", "vpa", "cuf", "cub", "cud", "cuu", "ech", "rep", "setaf", "setab", "ich"}) {
      const char* form = tigetstr(name);
      if (form == nullptr || form == reinterpret_cast<const char*>(-1)) continue;
      std::string out;
      EXPECT_TRUE(FillParameters(form, 3, 4, out)) << term << " " << name;
    }
  }
}

// The parts of the language the entries above may not use, and malformed ones.
TEST(ParameterString, TakesTheWholeLanguageButPrintfFormsAndStrings) {
  struct Case {
    const char* form;
    int first, second;
    const char* filled;  // null: left to curses
  };
  // Traced with 10: 10 and 12 is 8, 10 or 1 is 11, 10 xor 6 is 12. %i adds one to both parameters,
  // so 0 and 9 print as 1 and 10. %c sends a zero as byte 128 (octal 200), since a zero byte would
  // end a C string. A %e followed by another test and %t makes an else-if chain.
  const Case cases[] = {
      {"%p1%p2%*%d", 6, 7, "42"},
      {"%p1%{3}%m%d,%p1%{3}%/%d", 11, 0, "2,3"},
      {"%p1%{12}%&%d %p1%{1}%|%d %p1%{6}%^%d", 10, 0, "8 11 12"},
      {"%p1%!%d%p2%!%d", 0, 5, "10"},
      {"%p1%~%d", 0, 0, "-1"},
      {"%?%p1%p2%>%tbig%elittle%;", 5, 3, "big"},
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%eother%;!", 2, 0, "two!"},
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%eother%;!", 9, 0, "other!"},
      {"%?%p1%t%?%p2%tboth%eonly%;%eneither%;", 1, 0, "only"},
      {"%?%p1%p2%A%ty%en%;%?%p1%p2%O%ty%en%;", 1, 0, "ny"},
      {"%'A'%p1%+%c", 2, 0, "C"},
      {"%p1%c", 0, 0, "\200"},
      {"%i%p1%d;%p2%d%%", 0, 9, "1;10%"},
      {"%p1%d%d", 5, 0, "50"},     // an empty stack gives 0
      {"%i%d;%d", 1, 2, nullptr},  // termcap's way: the parameters on the stack
      {"%p1%2d", 5, 0, nullptr},
      {"%p1%x", 5, 0, nullptr},
      {"%p1%s", 5, 0, nullptr},
      {"%p1%Pa%ga%d", 5, 0, nullptr},
      {"%p1%l%d", 5, 0, nullptr},
      {"%{12", 0, 0, nullptr},
      {"%?%p1%tno end", 0, 0, nullptr},
      {"%p0%d", 1, 0, nullptr},
      {"%p3%d", 1, 0, nullptr},  // only two are given
      {"ends in %", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    // The leading mark must survive: a filled form is added after it, and a refused one adds
    // nothing, even where text came before the part that can't be taken, as in "ends in %".
    std::string out = "<";
    bool filled = FillParameters(c.form, c.first, c.second, out);
    if (c.filled == nullptr) {
      EXPECT_FALSE(filled) << c.form;
      EXPECT_EQ(out, "<") << c.form;
    } else {
      EXPECT_TRUE(filled) << c.form;
      EXPECT_EQ(Visible(out), Visible(std::string("<") + c.filled)) << c.form;
    }
  }
}

}  // namespace
