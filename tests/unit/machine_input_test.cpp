// The mouse beside the keyboard, and the status line: mouse events come on a
// queue of their own and only while the program listens; the front end hears
// of a status line only when it changes, and never with --no-status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/headless_front_end.h"
#include "machine/machine.h"

namespace platform {
namespace {

using Kind = MouseEvent::Kind;

TEST(MachineInput, MouseEventsComeBesideKeysOnlyWhileListening) {
  HeadlessFrontEnd front_end;
  Machine machine(front_end);
  front_end.Click(3, 4);  // lost: nobody listens yet
  front_end.Type("a");
  EXPECT_EQ(machine.WaitForKey().character, 'a');

  machine.ListenToMouse(true);
  EXPECT_TRUE(front_end.mouse_listened);
  front_end.Mouse({Kind::kPress, 6, 14});
  front_end.Mouse({Kind::kDrag, 6, 15});
  front_end.Type("b");
  front_end.Mouse({Kind::kRelease, 0, 0});
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    Input input = machine.WaitForInput();
    ASSERT_NE(input.key.has_value(), input.mouse.has_value());
    if (input.key) {
      got.push_back(std::string("key ") + static_cast<char>(input.key->character));
    } else {
      got.push_back("mouse " + std::to_string(static_cast<int>(input.mouse->kind)) + " " +
                    std::to_string(input.mouse->row) + "," + std::to_string(input.mouse->column));
    }
  }
  EXPECT_EQ(got,
            (std::vector<std::string>{"mouse 0 6,14", "mouse 1 6,15", "key b", "mouse 2 0,0"}));

  // A key wait keeps the mouse events that come meanwhile for the next input wait.
  front_end.Click(7, 8);
  front_end.Type("c");
  EXPECT_EQ(machine.WaitForKey().character, 'c');
  Input kept = machine.WaitForInput();
  ASSERT_TRUE(kept.mouse.has_value());
  EXPECT_EQ(*kept.mouse, (MouseEvent{Kind::kPress, 7, 8}));

  // Stopping forgets what was not read.
  machine.ListenToMouse(false);
  EXPECT_FALSE(front_end.mouse_listened);
  front_end.Click(9, 9);
  front_end.Type("d");
  Input input = machine.WaitForInput();
  ASSERT_TRUE(input.key.has_value());
  EXPECT_EQ(input.key->character, 'd');
  EXPECT_EQ(front_end.keys_left(), 0u);
}

TEST(MachineInput, TheFrontEndHearsOfTheStatusLineWhenItChanges) {
  const std::vector<std::string> given = {"generation 1", "generation 1", "generation 2", "", ""};
  for (bool status_line : {true, false}) {
    HeadlessFrontEnd front_end;
    Machine machine(front_end);
    machine.comforts.status_line = status_line;
    for (const std::string& text : given) machine.ShowStatus(text);
    const std::vector<std::string> heard = {"generation 1", "generation 2", ""};
    EXPECT_EQ(front_end.statuses, status_line ? heard : std::vector<std::string>())
        << "status line " << status_line;
  }
}

}  // namespace
}  // namespace platform
