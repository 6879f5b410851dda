// The GIF and PNG of a growth, read back with giflib and libpng and compared cell by cell
// with the screen the growth engine draws, generation by generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/program.h"
#include "editor/growth_pictures.h"
#include "editor/growth_recording.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/offscreen/offscreen_front_end.h"
#include "growth/growth.h"
#include "growth/growth_rules.h"
#include "machine/palette.h"
#include "picture_files.h"

namespace {

using testing_support::DecodedGif;
using testing_support::DecodeGif;

constexpr int kFrameInterval = 2;  // 1/100 s: the shortest frame time
// Hundredths of a second for the last frame, whatever the others have: the final picture stands
// for two seconds before the loop starts again.
constexpr int kLastFrame = 200;

// Colours age 15 -> 2 -> 6 -> 4 -> 0: 4 has no entry of its own, so the cleared table gives 0 and
// the chain ends in black.
core::LifeForm StandardChain(core::LifeForm life) {
  life.NewCellColour = 15;
  life.AgeTable = {};
  life.AgeTable[15] = 2, life.AgeTable[2] = 6, life.AgeTable[6] = 4;
  return life;
}

// A seed with some of everything: a cross, a block and a lone cell near the corner.
core::LifeForm Sample(int complexity, int variant, int habitat, int cycles) {
  core::LifeForm life;
  life.Complexity = static_cast<int16_t>(complexity);
  life.RuleVariant = static_cast<int16_t>(variant);
  life.HabitatSize = static_cast<int16_t>(habitat);
  // Seed row r is drawn on screen row r + 5, and bit b in column 28 - b. The arm of the cross,
  // 0x0380 with bits 7 to 9, fills columns 19 to 21 of row 13; the lone cell, bit 14 of row 2, is
  // at row 7, column 14.
  life.SeedRows[7] = 0x0100;
  life.SeedRows[8] = 0x0380;
  life.SeedRows[9] = 0x0100;
  life.SeedRows[12] = 0x000C;
  life.SeedRows[13] = 0x000C;
  life.SeedRows[2] = 0x4000;
  life.CycleLimit = static_cast<int16_t>(cycles);
  return StandardChain(life);
}

// The screen after the seed and after each generation, from the kernels of the engine
// called one generation at a time, and the run's end as its rules state it: the cycle
// limit, or the eighth generation without a birth.
std::vector<std::vector<uint8_t>> EngineScreens(const core::LifeForm& life) {
  platform::HeadlessFrontEnd front_end;
  platform::Machine machine(front_end);
  core::Program program(machine);
  editor::PrepareReplay(program, life);
  growth::PrepareRun(program, growth::RunKind::kVariety);
  // Copies one text page: 25 rows of 40 cells, a character and an attribute byte each. A copy is
  // needed because the kernel repaints the same memory.
  auto page = [&] {
    return std::vector<uint8_t>(machine.memory().begin(), machine.memory().begin() + 2000);
  };
  std::vector<std::vector<uint8_t>> screens{page()};
  int barren = 0;
  // The barren count is a running total that a birth does not set back to 0. The screen is stored
  // before the count is tested, so the eighth barren generation still has one: element g of the
  // result is the screen after generation g, and element 0 the seed.
  for (int cycle = 1; cycle <= life.CycleLimit && barren < 8; ++cycle) {
    growth::GrowGeneration(program);
    screens.push_back(page());
    if (program.run.BirthFlag == 0) ++barren;
    std::swap(program.run.CurGen, program.run.NextGen);
  }
  return screens;
}

// A machine without screen or keys that counts the key polls.
class CountedPolls : public platform::OffscreenFrontEnd {
 public:
  int polls = 0;
  // The queue is left as it came, so no key arrives to stop the run.
  void TakeKeys(std::deque<platform::Key>&) override { ++polls; }
};

TEST(GrowthRecording, EachGenerationIsToldOnceHoweverOftenTheKeysArePolled) {
  const core::LifeForm life = Sample(1, 2, 25, 40);
  const auto screens = EngineScreens(life);
  const int generations = static_cast<int>(screens.size()) - 1;
  for (int extra_polls : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(extra_polls) + " polls more per generation");
    CountedPolls front_end;
    platform::Machine machine(front_end);
    core::Program program(machine);
    editor::PrepareReplay(program, life);
    growth::PrepareRun(program, growth::RunKind::kVariety);
    auto page = [&] {
      return std::vector<uint8_t>(machine.memory().begin(), machine.memory().begin() + 2000);
    };
    std::vector<std::vector<uint8_t>> told{page()};
    std::vector<int> numbers;
    program.generation_drawn = [&](int generation) {
      numbers.push_back(generation);
      told.push_back(page());
      // Extra polls from inside the callback must not make the run report a generation twice or
      // skip one.
      for (int i = 0; i < extra_polls; ++i) machine.ReadKeyNoWait();
    };
    front_end.polls = 0;
    growth::GrowUntilEnd(program, growth::RunKind::kVariety);
    EXPECT_EQ(told, screens);
    ASSERT_EQ(static_cast<int>(numbers.size()), generations);
    for (int g = 1; g <= generations; ++g) EXPECT_EQ(numbers[g - 1], g);
    // The run itself polls once per generation and the callback adds its own: with 3 extra polls
    // each generation costs 4.
    EXPECT_EQ(front_end.polls, (1 + extra_polls) * generations);
  }
}

TEST(GrowthRecording, TheMachineWithoutKeysRefusesAKeyWait) {
  platform::OffscreenFrontEnd front_end;
  platform::Machine machine(front_end);
  EXPECT_FALSE(machine.ReadKeyNoWait().has_value());
  EXPECT_THROW(machine.WaitForKey(), platform::NoKeyboard);
}

// The colour the screen shows at a cell: a full block's foreground, a blank's background.
int ShownColour(const std::vector<uint8_t>& page, int row, int column) {
  // Rows and columns count from 1: row 2, column 3 is cell 42, its character at byte 84 and its
  // attribute at 85. The foreground is the low four bits, the background bits 4 to 6; the mask 7
  // leaves out bit 7, so 0x9F on a blank gives 1.
  const int cell = 40 * (row - 1) + column - 1;
  const uint8_t attribute = page[2 * cell + 1];
  return page[2 * cell] == 219 ? attribute & 15 : (attribute >> 4) & 7;
}

struct Area {
  int top, left, rows, columns;
};
// The habitat is centred on row 13, column 21. Size 15 gives h = 7: rows 6 to 20, columns 14 to
// 28. Size 39 gives h = 19: rows -6 to 32 are cut to 1 to 25, while columns 2 to 40 still fit and
// need no cutting.
Area HabitatArea(int habitat) {
  const int h = (habitat - 1) / 2;
  return {std::max(13 - h, 1), 21 - h, std::min(13 + h, 25) - std::max(13 - h, 1) + 1, 2 * h + 1};
}

// Every frame against every screen: each cell a square of its colour.
void ExpectFramesShowScreens(const DecodedGif& gif,
                             const std::vector<std::vector<uint8_t>>& screens, const Area& area,
                             int scale) {
  // These ASSERTs come before the loops, which index the canvas and the frames by these sizes and
  // would otherwise read past the end.
  ASSERT_EQ(gif.width, area.columns * scale);
  ASSERT_EQ(gif.height, area.rows * scale);
  ASSERT_EQ(gif.frames.size(), screens.size()) << "the seed and one frame per generation";
  for (std::size_t g = 0; g < screens.size(); ++g) {
    const std::vector<uint8_t>& canvas = gif.frames[g].canvas;
    for (int y = 0; y < gif.height; ++y) {
      for (int x = 0; x < gif.width; ++x) {
        const int row = area.top + y / scale, column = area.left + x / scale;
        const int expected = ShownColour(screens[g], row, column);
        if (canvas[y * gif.width + x] != expected) {
          FAIL() << "generation " << g << ", cell (" << row << ", " << column << ") shows "
                 << int(canvas[y * gif.width + x]) << ", the screen " << expected;
        }
      }
    }
  }
}

void ExpectAnimation(const DecodedGif& gif, int delay) {
  EXPECT_EQ(gif.colour_count, 16);
  for (int c = 0; c < 16; ++c) {
    // Entry c of the colour table must be PC colour c. ExpectFramesShowScreens relies on this when
    // it compares canvas indices with screen colours directly.
    const platform::Rgb& pc = platform::kPcPalette[c];
    EXPECT_EQ(std::vector<uint8_t>(gif.colours.begin() + 3 * c, gif.colours.begin() + 3 * c + 3),
              (std::vector<uint8_t>{pc.r, pc.g, pc.b}))
        << "colour " << c;
  }
  EXPECT_TRUE(gif.loops_for_ever);
  for (std::size_t i = 0; i < gif.frames.size(); ++i) {
    const bool last = i + 1 == gif.frames.size();
    EXPECT_EQ(gif.frames[i].delay, last ? kLastFrame : delay) << "frame " << i;
    EXPECT_EQ(gif.frames[i].disposal, 1) << "each frame is drawn over the one before";
  }
}

struct RuleCase {
  int complexity, variant;
};

class GrowthGifTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GrowthGifTest, EveryFrameShowsTheEngineScreenInEveryHabitat) {
  const auto [complexity, variant] = GetParam();
  // Size 15 lies wholly on the screen, 25 just fills its 25 rows, 27 has one hidden row beyond
  // each edge, and 39 has seven.
  for (int habitat : {15, 25, 27, 39}) {
    SCOPED_TRACE("habitat " + std::to_string(habitat));
    const core::LifeForm life = Sample(complexity, variant, habitat, 70);
    const auto screens = EngineScreens(life);
    editor::PictureOptions options;
    options.scale = 2;
    const DecodedGif gif = DecodeGif(editor::GrowthGif(life, options));
    ExpectFramesShowScreens(gif, screens, HabitatArea(habitat), options.scale);
    ExpectAnimation(gif, kFrameInterval);
  }
}

INSTANTIATE_TEST_SUITE_P(AllNineRules, GrowthGifTest,
                         ::testing::Values(RuleCase{1, 1}, RuleCase{1, 2}, RuleCase{1, 3},
                                           RuleCase{2, 1}, RuleCase{2, 2}, RuleCase{2, 3},
                                           RuleCase{3, 1}, RuleCase{3, 2}, RuleCase{3, 3}),
                         [](const auto& info) {
                           return "Complexity" + std::to_string(info.param.complexity) + "Variant" +
                                  std::to_string(info.param.variant);
                         });

TEST(GrowthGif, CustomColourChainAndWholeScreen) {
  core::LifeForm life = Sample(1, 2, 39, 40);
  // 12 -> 9 -> 1 -> 13 -> 14 -> 0; other colours are off the chain.
  life.NewCellColour = 12;
  // Clears the standard chain that Sample put in, so that no entry of it survives beside the new
  // ones. 14 gets no entry and so goes to 0.
  life.AgeTable = {};
  life.AgeTable[12] = 9, life.AgeTable[9] = 1, life.AgeTable[1] = 13, life.AgeTable[13] = 14;
  const auto screens = EngineScreens(life);
  editor::PictureOptions options;
  options.scale = 1;
  options.whole_screen = true;
  const DecodedGif gif = DecodeGif(editor::GrowthGif(life, options));
  // The whole screen at scale 1 is 40 x 25 pixels, one per cell. It takes in column 1, which lies
  // outside even the 39-wide habitat.
  ExpectFramesShowScreens(gif, screens, {1, 1, 25, 40}, 1);
  ExpectAnimation(gif, kFrameInterval);
  // The chain's colours all come up.
  std::vector<bool> seen(16);
  for (const auto& frame : gif.frames)
    for (uint8_t c : frame.canvas) seen[c] = true;
  for (int c : {12, 9, 1, 13, 14}) EXPECT_TRUE(seen[c]) << "colour " << c;
  EXPECT_FALSE(seen[15]);
}

TEST(GrowthGif, GrowthThatDiesEndsAtTheEighthBarrenGeneration) {
  // One cell under born-on-3: nothing is ever born.
  core::LifeForm life = Sample(3, 2, 15, 1000);
  life.SeedRows = {};
  life.SeedRows[8] = 0x0080;
  const DecodedGif gif = DecodeGif(editor::GrowthGif(life, {}));
  // The seed and eight barren generations make 9 frames, far short of the limit of 1000, so it is
  // the barren count that ends the run.
  EXPECT_EQ(gif.frames.size(), 9u);
  ExpectFramesShowScreens(gif, EngineScreens(life), HabitatArea(15), 8);
}

TEST(GrowthGif, FramesHoldOnlyTheCellsThatChanged) {
  // A blinker: three cells across, then down, then across again, forever.
  core::LifeForm life = Sample(3, 2, 39, 6);
  life.SeedRows = {};
  life.SeedRows[8] = 0x01C0;
  const int scale = 8;
  const DecodedGif gif = DecodeGif(editor::GrowthGif(life, {scale, false}));
  ASSERT_EQ(gif.frames.size(), 7u);
  EXPECT_EQ(gif.frames[0].width, 39 * scale);
  EXPECT_EQ(gif.frames[0].height, 25 * scale);
  // Each later frame is the 3 x 3 square around the centre cell (13, 21): the picture's
  // 39 x 25 cells start at column 2 and row 1, so the square at its cell 18, 11.
  for (std::size_t i = 1; i < gif.frames.size(); ++i) {
    // Two tips of the line die as two cells across the centre are born. The smallest rectangle
    // round those four is 3 x 3 cells, 24 x 24 pixels at x 144, y 88, though its corners did not
    // change.
    EXPECT_EQ(gif.frames[i].width, 3 * scale) << "frame " << i;
    EXPECT_EQ(gif.frames[i].height, 3 * scale) << "frame " << i;
    EXPECT_EQ(gif.frames[i].left, 18 * scale) << "frame " << i;
    EXPECT_EQ(gif.frames[i].top, 11 * scale) << "frame " << i;
  }
}

TEST(GrowthGif, FrameTimeFollowsTheStoredDelayAtTheFirstSpeed) {
  // The run waits 2 x delay turns of 10 microseconds after each generation.
  const std::pair<int, int> cases[] = {{0, 2}, {1000, 2}, {2000, 4}, {3000, 6}, {9000, 18}};
  for (auto [delay, centiseconds] : cases) {
    core::LifeForm life = Sample(1, 1, 15, 5);
    life.GrowthDelay = static_cast<int16_t>(delay);
    EXPECT_EQ(editor::FrameDelay(life), centiseconds) << "delay " << delay;
    const DecodedGif gif = DecodeGif(editor::GrowthGif(life, {1, false}));
    ASSERT_EQ(gif.frames.size(), 6u);
    ExpectAnimation(gif, centiseconds);
  }
}

TEST(GrowthGif, FrameTimeFollowsTheMachineSpeedAsTheRunWaits) {
  // Setting S waits (S + 1) x 2 x delay turns after each generation: a GIF at the
  // setting the user chose plays as the run did on the screen.
  struct Case {
    int delay, speed_setting, centiseconds;
  };
  // Delay 3000 at setting 2 is 3 x 6000 = 18000 turns, 180 ms, or 18 hundredths. With delay 0 the
  // setting multiplies nothing, and the shortest frame time of 2 stands.
  const Case cases[] = {{0, 5, 2},     {1000, 0, 2},  {1000, 1, 4},
                        {1000, 5, 12}, {3000, 2, 18}, {9000, 5, 108}};
  for (const Case& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + ", setting " +
                 std::to_string(c.speed_setting));
    core::LifeForm life = Sample(1, 1, 15, 5);
    life.GrowthDelay = static_cast<int16_t>(c.delay);
    EXPECT_EQ(editor::FrameDelay(life, c.speed_setting), c.centiseconds);
    const DecodedGif gif = DecodeGif(editor::GrowthGif(life, {1, false, c.speed_setting}));
    ExpectAnimation(gif, c.centiseconds);
  }
}

TEST(GenerationPng, ShowsTheChosenGenerationInTheScreenColours) {
  const core::LifeForm life = Sample(3, 3, 27, 30);
  const auto screens = EngineScreens(life);
  const Area area = HabitatArea(27);
  const int last = static_cast<int>(screens.size()) - 1;
  // No number at all must give the last generation, as its number does. Generation 7 exists
  // whatever the pattern does, since a run needs eight barren generations to end before its limit
  // of 30.
  for (std::optional<int> generation : {std::optional<int>(0), std::optional<int>(7),
                                        std::optional<int>(last), std::optional<int>()}) {
    const int g = generation.value_or(last);
    SCOPED_TRACE("generation " + std::to_string(g));
    const auto png =
        testing_support::DecodePng(editor::GenerationPng(life, {3, false}, generation));
    ASSERT_EQ(png.width, area.columns * 3);
    ASSERT_EQ(png.height, area.rows * 3);
    EXPECT_TRUE(png.palette);
    EXPECT_EQ(png.bit_depth, 4) << "sixteen colours";
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        const platform::Rgb& want =
            platform::kPcPalette[ShownColour(screens[g], area.top + y / 3, area.left + x / 3)];
        // The PNG is compared by red, green and blue, three bytes to a pixel, not by palette index
        // as the GIF is.
        const uint8_t* got = &png.rgb[3 * (y * png.width + x)];
        ASSERT_EQ(platform::Rgb(got[0], got[1], got[2]), want) << "pixel " << x << ", " << y;
      }
    }
  }
  try {
    // One past the end must throw, and the exception must carry the last generation there is.
    editor::GenerationPng(life, {}, last + 1);
    ADD_FAILURE() << "a generation past the end";
  } catch (const editor::GenerationPastEnd& past) {
    EXPECT_EQ(past.last_generation, last);
  }
}

}  // namespace
