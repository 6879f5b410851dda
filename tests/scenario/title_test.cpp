#include "shell/title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "machine/text_mode.h"
#include "scenario.h"
#include "shell/startup.h"
#include "system/errors.h"

using platform::CharKey;
using platform::ExtendedKey;
using testing_support::Scenario;

namespace {

constexpr int kTitleAttribute = 0x0E;
constexpr int kPassWaits = 9 * 1000;
constexpr int kScatterWaits = 1010;

// A headless front end that counts key polls, can stop the program at a given
// poll, and notes every cell of page 0 that changed whenever the program looks
// at the clock (which it does at every wait of one turn or more).
class WatchingFrontEnd : public platform::HeadlessFrontEnd {
 public:
  struct Change {
    int position;  // attribute byte, p form
    uint8_t character;
    uint8_t attribute;
  };

  void TakeKeys(std::deque<platform::Key>& queue) override {
    ++polls;
    if (polls == stop_at_poll) throw platform::ScriptEnded{};
    HeadlessFrontEnd::TakeKeys(queue);
  }
  platform::Clock::time_point Now() override {
    if (machine_ != nullptr) Watch();
    return HeadlessFrontEnd::Now();
  }
  // Notes changes from the machine's present page 0 on.
  void WatchChanges(const platform::Machine& machine) {
    machine_ = &machine;
    std::copy_n(machine.memory().begin(), last_.size(), last_.begin());
  }

  int polls = 0;
  int stop_at_poll = 0;
  std::vector<Change> changes;

 private:
  void Watch() {
    const auto& memory = machine_->memory();
    for (int i = 0; i < 2000; i += 2) {
      if (memory[i] == last_[i] && memory[i + 1] == last_[i + 1]) continue;
      changes.push_back({641 + i, memory[i], memory[i + 1]});
      last_[i] = memory[i];
      last_[i + 1] = memory[i + 1];
    }
  }
  const platform::Machine* machine_ = nullptr;
  std::array<uint8_t, 2000> last_{};
};

// The program as start-up leaves it for the title: the title picture on page 0
// (every cell a 'T' in yellow), the cell order built, colours 0 on 0.
struct TitleRig {
  explicit TitleRig(int16_t speed, uint32_t seed = 7) {
    display::BuildCellOrder(program.CellOrder);
    for (int cell = 0; cell < 1000; ++cell) {
      machine.memory()[2 * cell] = 'T';
      machine.memory()[2 * cell + 1] = kTitleAttribute;
    }
    program.session.SpeedSetting = speed;
    program.session.random.Seed(seed);
    shell::SetStartUpTables(program);
    program.screen.SetColours(0, 0, 0);
  }
  // Runs the title; false when it was stopped at front.stop_at_poll.
  bool Run() {
    try {
      EXPECT_EQ(shell::TitleSequence(program), Activity::MainMenu);
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }
  // Each block waits once, between the waits of the passes and of the scatter.
  int Blocks() const { return static_cast<int>(waits.size()) - kPassWaits - kScatterWaits; }
  uint8_t Character(int row, int column) const {
    return machine.memory()[2 * (40 * (row - 1) + column - 1)];
  }
  uint8_t Attribute(int row, int column) const {
    return machine.memory()[2 * (40 * (row - 1) + column - 1) + 1];
  }

  WatchingFrontEnd front;
  platform::Machine machine{front, "."};
  Program program{machine};
  std::vector<long>& waits = front.waits;
};

// Rows and columns of the title blocks (block 4 is never drawn).
struct BlockArea {
  int first_row, first_column, last_column;
};
const std::array<BlockArea, 10> kBlocks = {{{1, 7, 14},
                                            {1, 15, 18},
                                            {1, 19, 26},
                                            {1, 27, 34},
                                            {0, 0, 0},
                                            {12, 1, 7},
                                            {12, 8, 15},
                                            {12, 16, 23},
                                            {12, 24, 34},
                                            {12, 35, 40}}};
bool InBlock(int block, int row, int column) {
  const BlockArea& area = kBlocks[block];
  return row >= area.first_row && row <= area.first_row + 9 && column >= area.first_column &&
         column <= area.last_column;
}

const std::array<int, 12> kBlockColourCycle = {6, 13, 4, 11, 2, 9, 14, 5, 12, 3, 10, 1};

// ---- The speed question ----

TEST(MachineSpeed, AsksWithTheSixMachines) {
  Scenario s;
  s.keys.Type("n");
  EXPECT_EQ(s.Run(), Activity::StartUp);
  const std::vector<std::string> expected = {"To adjust the speed of this program",
                                             "for your computer, press a number",
                                             "from 1 through 6.",
                                             "",
                                             "1. PCjr",
                                             "2. Standard IBM PC or PC-XT",
                                             "3. Fast PC-compatible",
                                             "4. Standard IBM PC-AT",
                                             "5. Fast PC-AT-compatible",
                                             "6. Something even faster",
                                             ""};
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(s.Row(row), expected[row - 1]) << "row " << row;
  EXPECT_EQ(s.Attribute(5, 1), 7);
  EXPECT_EQ(s.machine.display.cursor_row, 11);
}

TEST(MachineSpeed, AcceptsOnlyTheDigitsOneToSix) {
  struct Case {
    std::string name;
    std::vector<platform::Key> typed_ahead, typed;
    int speed;  // -1: no key accepted
  };
  const std::vector<Case> cases = {
      {"1 is the slowest", {}, {CharKey('1')}, 0},
      {"6 is the fastest", {}, {CharKey('6')}, 5},
      {"other keys are ignored",
       {},
       {CharKey('0'), CharKey('7'), CharKey('a'), CharKey('A'), CharKey(' '),
        CharKey(platform::kEnter), CharKey(platform::kEsc), ExtendedKey(platform::scan::kUp),
        ExtendedKey(platform::scan::kRight),
        // scan codes that equal a digit's code are still keys without a character
        ExtendedKey('2'), ExtendedKey('6'), CharKey('3')},
       2},
      {"keys typed ahead are kept", {CharKey('x'), CharKey('4')}, {CharKey('2')}, 3},
      {"no digit, no answer",
       {},
       {CharKey('0'), CharKey('7'), ExtendedKey(platform::scan::kF1)},
       -1},
  };
  for (const Case& c : cases) {
    Scenario s;
    for (platform::Key key : c.typed_ahead) s.keys.TypeAhead(key);
    for (platform::Key key : c.typed) s.keys.Type(key);
    s.program.session.SpeedSetting = -1;
    try {
      shell::AskMachineSpeed(s.program);
    } catch (const platform::ScriptEnded&) {
    }
    EXPECT_EQ(s.program.session.SpeedSetting, c.speed) << c.name;
  }
}

// ---- The blocks ----

TEST(FlashBlock, BlocksNeverRepeatNeverFourAndTakeTheColourCycle) {
  // The generator is seeded with the seconds of the time of day: try every seed.
  for (uint32_t seed = 0; seed < 60; ++seed) {
    TitleRig rig(0, seed);
    rig.program.title.PreviousBlock = 0;
    rig.program.title.ColourIndex = 0;
    std::set<int> seen;
    int previous = 0;
    for (int n = 1; n <= 120; ++n) {
      for (int cell = 0; cell < 1000; ++cell) rig.machine.memory()[2 * cell + 1] = 0x70;
      shell::FlashBlock(rig.program);
      int block = rig.program.title.PreviousBlock;
      ASSERT_TRUE(block >= 0 && block <= 9 && block != 4 && block != previous)
          << "seed " << seed << " block " << n << " is " << block << " after " << previous;
      previous = block;
      seen.insert(block);
      int colour = kBlockColourCycle[(n - 1) % 12];
      int wrong = 0;
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 40; ++column) {
          int expected = InBlock(block, row, column) ? colour : 0x70;
          if (rig.Attribute(row, column) != expected || rig.Character(row, column) != 'T') ++wrong;
        }
      ASSERT_EQ(wrong, 0) << "seed " << seed << " block " << n << " (" << block << ")";
    }
    EXPECT_EQ(seen.size(), 9u) << "seed " << seed;
  }
}

TEST(FlashBlock, ReadsAKeyWithoutWaiting) {
  TitleRig rig(0);
  rig.front.Type({ExtendedKey(platform::scan::kUp), CharKey('q')});
  const std::vector<std::string> expected = {std::string("\0\x48", 2), "q", ""};
  for (const std::string& text : expected) {
    shell::FlashBlock(rig.program);
    EXPECT_EQ(rig.program.session.KeyText, text);
  }
}

// ---- The whole title ----

TEST(TitleSequence, WaitsFollowTheDelayTable) {
  for (long s : {0L, 5L}) {
    TitleRig rig(static_cast<int16_t>(s));
    rig.front.TypeWhenShown("PRESS ANY KEY TO BEGIN", CharKey(' '));
    ASSERT_TRUE(rig.Run());
    std::vector<long> expected(kPassWaits, 4 * s);
    for (int n = 1; n <= 151; ++n) expected.push_back(n < 50 ? (2500 - 50 * n) * (s + 1) : 0);
    expected.insert(expected.end(), kScatterWaits, 10 * s);
    EXPECT_EQ(rig.waits, expected) << "speed " << s;
    EXPECT_EQ(rig.waits[kPassWaits], 2450 * (s + 1));
  }
  // At setting 0 only the blocks wait: 2450 + 2400 + ... + 50 turns.
  TitleRig fastest(0);
  fastest.front.TypeWhenShown("PRESS ANY KEY TO BEGIN", CharKey(' '));
  ASSERT_TRUE(fastest.Run());
  EXPECT_EQ(fastest.front.waited_turns, 61250);
}

TEST(TitleSequence, PassesBandCreditAndPrompt) {
  TitleRig rig(5);
  rig.front.WatchChanges(rig.machine);
  rig.front.stop_at_poll = 1;
  ASSERT_FALSE(rig.Run());
  // The first five passes recolour every cell in cell order; the last four change nothing.
  const std::array<int, 5> pass_colours = {1, 9, 3, 11, 15};
  ASSERT_GE(rig.front.changes.size(), 5000u);
  for (int pass = 0; pass < 5; ++pass)
    for (int i = 1; i <= 1000; ++i) {
      const auto& change = rig.front.changes[pass * 1000 + i - 1];
      ASSERT_EQ(change.position, rig.program.CellOrder[i]) << "pass " << pass << " entry " << i;
      ASSERT_EQ(change.attribute, pass_colours[pass]);
      ASSERT_EQ(change.character, 'T');
    }

  // Stopped at the first block's key poll: the band, the credit line, the first block.
  int block = rig.program.title.PreviousBlock;
  EXPECT_NE(block, 0);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 40; ++column) {
      bool credit = row == 24 && column >= 13 && column <= 28;
      int expected = row >= 23 ? (credit ? 0x4F : 4) : InBlock(block, row, column) ? 6 : 15;
      ASSERT_EQ(rig.Attribute(row, column), expected) << row << "," << column;
      if (!credit) {
        ASSERT_EQ(rig.Character(row, column), 'T') << row << "," << column;
      }
    }
  EXPECT_EQ(rig.machine.display.cursor_row, 24);
  EXPECT_EQ(rig.machine.display.cursor_column, 29);
  EXPECT_EQ(rig.machine.display.border, 0);

  // At the first block after the 150th the prompt covers the credit line.
  TitleRig prompt(0);
  prompt.front.stop_at_poll = 151;
  ASSERT_FALSE(prompt.Run());
  std::string row24;
  for (int column = 9; column <= 32; ++column)
    row24 += static_cast<char>(prompt.Character(24, column));
  EXPECT_EQ(row24, "TPRESS ANY KEY TO BEGINT");
  for (int column = 10; column <= 31; ++column) EXPECT_EQ(prompt.Attribute(24, column), 0x4F);
  EXPECT_EQ(prompt.Attribute(24, 9), 4);
  EXPECT_EQ(prompt.Attribute(24, 32), 4);
}

TEST(TitleSequence, ScatterVisitsEveryCellOnceAndEndsBlack) {
  TitleRig rig(5);
  rig.front.TypeWhenShown("PRESS ANY KEY TO BEGIN", CharKey(' '));
  rig.front.WatchChanges(rig.machine);
  ASSERT_TRUE(rig.Run());
  std::vector<int> blackened;
  for (const auto& change : rig.front.changes)
    if (change.character == 219 && change.attribute == 0) blackened.push_back(change.position);
  ASSERT_EQ(blackened.size(), 1000u);
  const auto& order = rig.program.CellOrder;
  EXPECT_EQ(blackened[0], order[331]);
  EXPECT_EQ(blackened[1], order[662]);
  EXPECT_EQ(blackened[2], order[993]);
  EXPECT_EQ(blackened[3], order[324]);
  EXPECT_EQ(blackened[999], order[1000]);
  EXPECT_EQ(order[1000], platform::CellPosition(25, 1));
  for (int step = 1; step <= 1000; ++step) {
    int j = (331 * step) % 1000;
    ASSERT_EQ(blackened[step - 1], order[j == 0 ? 1000 : j]) << "step " << step;
  }
  // 1010 steps in all: the last ten go over the first ten again.
  EXPECT_EQ(std::vector<long>(rig.waits.end() - kScatterWaits, rig.waits.end()),
            std::vector<long>(kScatterWaits, 50));
  for (int i = 0; i < 2000; i += 2) {
    ASSERT_EQ(rig.machine.memory()[i], 219);
    ASSERT_EQ(rig.machine.memory()[i + 1], 0);
  }
}

TEST(TitleSequence, KeysDuringTheFirst150BlocksDoNotEndIt) {
  struct Case {
    std::string name;
    int keyless_polls;
    std::string keys;   // one read at each poll after the keyless ones
    int end_key_after;  // polls that pass before the key that ends the title
    int blocks, polls;
  };
  const std::vector<Case> cases = {
      {"a key at the first block", 0, "a", 159, 161, 161},
      // The 150th block read a key: the discard reads on until none is left.
      {"keys at blocks 149 and 150 and two more", 148, "abcd", 5, 155, 158},
      {"a key during the wait of the 150th block", 0, "", 150, 151, 151},
  };
  for (const Case& c : cases) {
    TitleRig rig(0);
    rig.front.PassPolls(c.keyless_polls);
    rig.front.Type(c.keys);
    rig.front.PassPolls(c.end_key_after);
    rig.front.Type(CharKey('z'));
    ASSERT_TRUE(rig.Run()) << c.name;
    EXPECT_EQ(rig.Blocks(), c.blocks) << c.name;
    EXPECT_EQ(rig.front.polls, c.polls) << c.name;
    EXPECT_EQ(rig.program.session.KeyText, "z") << c.name;
  }
}

TEST(TitleSequence, FreshStartGoesThroughTheTitleToTheMenu) {
  Scenario s;
  s.AnswerGreeting('Y', '6');
  EXPECT_EQ(s.Run(), Activity::MainMenu);
  EXPECT_EQ(s.program.session.SpeedSetting, 5);
  EXPECT_EQ(s.Row(2), " Your options are:");
  // Passes 9 x 1000 x 20, blocks 300 x (49 + 48 + ... + 1), scatter 1010 x 50.
  EXPECT_EQ(s.keys.waited_turns, 180000 + 367500 + 50500);
}

}  // namespace
