// What each wait tells its front end it takes: the keys a page offers as buttons,
// a line of text for its text field, the cells of the seed editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "collections/collections.h"
#include "editor/editor.h"
#include "machine/keys.h"
#include "scenario.h"
#include "zoo_fixtures.h"

namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::InputExpectation;
using platform::Key;
using testing_support::Scenario;

// An expectation in a few words: "keys 1 2 3", "any Enter", "number 2: Enter Esc",
// with "+cells" where the screen takes the pointer.
std::string Describe(const InputExpectation& expecting) {
  // The order of the tests matters: an extended key is known by its scan code, and Enter and Esc
  // are themselves below 32, so they must be named before the control-key line. That line adds the
  // code to '@': character 18 becomes 64 + 18 = 82, written "^R".
  auto name = [](Key key) -> std::string {
    if (key.IsExtended()) return "x" + std::to_string(key.scan);
    if (key.character == platform::kEnter) return "Enter";
    if (key.character == platform::kEsc) return "Esc";
    if (key.character < 32) return "^" + std::string(1, static_cast<char>('@' + key.character));
    return std::string(1, static_cast<char>(key.character));
  };
  // Indexed by the value of expecting.line, so the words must stand in the order of its
  // enumerators.
  static constexpr const char* kLines[] = {"words", "number", "file"};
  std::string text;
  switch (expecting.kind) {
    case InputExpectation::Kind::kNothing:
      return "nothing";
    case InputExpectation::Kind::kKeys:
      text = "keys";
      break;
    case InputExpectation::Kind::kAnyKey:
      text = "any";
      break;
    case InputExpectation::Kind::kText:
      text = std::string(kLines[static_cast<int>(expecting.line)]) + " " +
             std::to_string(expecting.longest) + ":";
      break;
  }
  for (Key key : expecting.keys) text += " " + name(key);
  if (expecting.cells) text += " +cells";
  return text;
}

const Key kEnter = CharKey(platform::kEnter), kEsc = CharKey(platform::kEsc);
const Key kInsert = ExtendedKey(platform::scan::kInsert);
const std::string kSeedEditor = "keys x72 x80 x75 x77 x82 x83 Enter Esc U ^R +cells";

// One wait of the program, the script that leads to it and the text Describe must give there.
struct Case {
  const char* what;
  // Fixture data, or the data the program ships with (a zoo and a catalog).
  bool shipped_data;
  // LINK: a fresh start asks the two questions, a return start goes to the menu.
  const char* link;
  // Queues the keys before the program runs. It is a function because some cases need extended
  // keys, or keys held back for a text or a wait.
  std::function<void(platform::HeadlessFrontEnd&)> keys;
  // The expectation at the wait where the script runs out, or at the last key given.
  std::string at_end;
  // For waits that the program leaves with the last key or, as in a growing run, without one: by
  // the end of the script a later wait would be recorded.
  bool at_last_key = false;
};

// The growth of a designed life form begins with its key help, which takes any key.
const Case kCases[] = {
    {"colour question", false, " 0 0 0", [](auto&) {}, "keys Y N"},
    {"machine speed", false, " 0 0 0", [](auto& k) { k.Type("Y"); }, "keys 1 2 3 4 5 6"},
    {"title", false, " 0 0 0",
     [](auto& k) {
       k.Type("Y1");
       // Held back until the title shows its prompt. The space ends that wait, so the expectation
       // is read at the last key.
       k.TypeWhenShown("PRESS ANY KEY TO BEGIN", CharKey(' '));
     },
     "any Enter", true},
    {"main menu", false, " 1 1 0", [](auto&) {}, "keys 1 2 3 4 5"},
    {"complexity page", false, " 1 1 0", [](auto& k) { k.Type("3"); }, "keys 1 2 3"},
    {"colour chain page", false, " 1 1 0", [](auto& k) { k.Type("312"); }, "keys 1 2"},
    {"own colour chain", false, " 1 1 0", [](auto& k) { k.Type("3122"); }, "number 5: Enter"},
    {"habitat adjuster", false, " 1 1 0", [](auto& k) { k.Type("31214"); }, "keys x72 x80 Enter"},
    {"seed source page", false, " 1 1 0", [](auto& k) { k.Type("31211"); }, "keys 1 2"},
    {"seed editor", false, " 1 1 0", [](auto& k) { k.Type("312112"); }, kSeedEditor},
    {"empty catalog section", false, " 1 1 0", [](auto& k) { k.Type("312111"); }, "any Enter"},
    {"catalog browser", true, " 1 1 0", [](auto& k) { k.Type("311111"); }, "keys N P Enter E D"},
    {"seed delete question", true, " 1 1 0", [](auto& k) { k.Type("311111D"); }, "keys Y N"},
    {"growth keys", false, " 1 1 0",
     [](auto& k) {
       // These keys lead to the seed editor, as the case above shows; the space after them answers
       // the key help and lets the growth go on.
       k.Type("312112");
       k.Type({kInsert, kEnter, CharKey(' ')});
       k.Type("F");
     },
     "keys F S Esc", true},
    {"growth key help", false, " 1 1 0",
     [](auto& k) {
       k.Type("312112");
       k.Type({kInsert, kEnter, CharKey(' ')});
       // X is not among F, S and Esc, and the run answers it with the key help, which is the wait
       // at the end.
       k.Type("X");
     },
     "any Enter"},
    {"growth stopped", false, " 1 1 0",
     [](auto& k) {
       k.Type("312112");
       k.Type({kInsert, kEnter, CharKey(' '), kEsc});
     },
     "keys Enter Esc"},
    {"store question", false, " 1 1 0",
     [](auto& k) {
       k.Type("312112");
       k.Type({kInsert, kEnter, CharKey(' ')});
     },
     "keys Y N"},
    {"zoo name", false, " 1 1 0",
     [](auto& k) {
       k.Type("312112");
       k.Type({kInsert, kEnter, CharKey(' ')});
       // Given at a wait instead of being queued with the rest, since a key queued behind the
       // space goes to the growing run, as the X above does.
       k.TypeAtWait(CharKey('Y'));
     },
     "words 8: Enter Esc"},
    {"zoo page", true, " 1 1 0", [](auto& k) { k.Type("2"); }, "number 2: Enter Esc"},
    {"exit question", false, " 1 1 0", [](auto& k) { k.Type("5"); }, "keys Y N"},
};

TEST(InputExpectation, EachWaitOfTheProgramSaysWhatItTakes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Scenario s(c.shipped_data);
    // LINK must be in the folder before Run, since the start chooses by it between the questions
    // and the menu.
    s.WriteBytes("LINK", c.link);
    c.keys(s.keys);
    s.Run();
    if (c.at_last_key) {
      // Calling back() on an empty list is undefined, so the test stops here if no key was taken.
      ASSERT_FALSE(s.keys.expected_at_keys.empty());
      EXPECT_EQ(Describe(s.keys.expected_at_keys.back()), c.at_end);
    } else {
      EXPECT_EQ(Describe(s.keys.expected_at_end), c.at_end);
    }
    // A wait that has ended puts back what was expected before it.
    EXPECT_EQ(Describe(s.keys.expectation), "nothing");
  }
}

struct EditorCase {
  const char* what;
  editor::Screen first;
  const char* keys;
  std::string at_end;
};

const EditorCase kEditorCases[] = {
    {"menu", editor::Screen::EditorMenu, "", "keys 1 2 3"},
    {"empty zoo", editor::Screen::EditorMenu, "1", "any Enter"},
    {"import file name", editor::Screen::EditorMenu, "2", "file 37: Enter Esc"},
};

const EditorCase kEditorZooCases[] = {
    {"pick", editor::Screen::PickLifeForm, "", "number 2: Enter Esc"},
    {"life form", editor::Screen::PickLifeForm, "1\r", "keys 1 2 3 4 5 6 7 8 G S E P D Esc"},
    {"name", editor::Screen::PickLifeForm, "1\r1", "words 8: Enter Esc"},
    {"delay", editor::Screen::PickLifeForm, "1\r6", "keys 0 1 2 3 4 5 6 7 8 9 Esc"},
    {"cycles", editor::Screen::PickLifeForm, "1\r7", "number 5: Enter Esc"},
    {"export file name", editor::Screen::PickLifeForm, "1\rE", "file 24: Enter Esc"},
    {"delete question", editor::Screen::PickLifeForm, "1\rD", "keys Y N"},
};

// Enters the editor directly at the given screen. RunEditor throws ScriptEnded when the keys are
// used up, and by then the front end has recorded the wait in expected_at_end.
void RunEditorCase(const EditorCase& c, int zoo_size) {
  SCOPED_TRACE(c.what);
  Scenario s;
  s.WriteBytes("LINK", " 0 1 3");
  testing_support::WriteFixtureZoo(s, zoo_size);
  // The fixture files are written after the scenario has built its program, so the zoo in memory
  // is emptied and read again from the folder.
  s.program.zoo = {};
  collections::ReadProgramStores(s.program, false);
  s.keys.Type(c.keys);
  editor::EditorState state;
  try {
    editor::RunEditor(s.program, state, c.first);
  } catch (const platform::ScriptEnded&) {
  }
  EXPECT_EQ(Describe(s.keys.expected_at_end), c.at_end);
}

TEST(InputExpectation, EachWaitOfTheEditorSaysWhatItTakes) {
  for (const EditorCase& c : kEditorCases) RunEditorCase(c, 0);
  for (const EditorCase& c : kEditorZooCases) RunEditorCase(c, 3);
}

TEST(InputExpectation, TheFrontEndHearsOnlyOfChanges) {
  struct Counting : platform::HeadlessFrontEnd {
    int told = 0;
    // Must pass the call on: the base class keeps the expectation that the test describes below.
    void ExpectInput(const InputExpectation& expecting) override {
      ++told;
      HeadlessFrontEnd::ExpectInput(expecting);
    }
  } front_end;
  platform::Machine machine(front_end);
  {
    platform::Expecting outer(machine, platform::ExpectKeys(platform::KeysOf("FS")));
    { platform::Expecting same(machine, platform::ExpectKeys(platform::KeysOf("FS"))); }
    // An expectation equal to the current one is told neither when it begins nor when it ends, so
    // the count is still the outer one's 1.
    EXPECT_EQ(front_end.told, 1);
    {
      platform::Expecting inner(machine, platform::ExpectAnyKey());
      EXPECT_EQ(Describe(front_end.expectation), "any Enter");
    }
    EXPECT_EQ(Describe(front_end.expectation), "keys F S");
    // One for the outer, one for the inner and one for putting the outer back: 1 + 1 + 1 = 3.
    EXPECT_EQ(front_end.told, 3);
  }
  EXPECT_EQ(Describe(front_end.expectation), "nothing");
}

}  // namespace
