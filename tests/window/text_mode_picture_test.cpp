#include "platform/window/text_mode_picture.h"

#include <gtest/gtest.h>

#include <set>

#include "reference_picture.h"

namespace {

using platform::Frame;
using platform::Moment;
using platform::PixelRect;
using window_testing::FirstDifference;
using window_testing::ShownScreen;

const platform::CodeFont& Font() {
  static const platform::CodeFont font = platform::LoadTextModeFont();
  return font;
}

// Every code in every attribute somewhere, blinking ones among them.
std::vector<uint8_t> BusyPage() {
  std::vector<uint8_t> page(2000);
  uint32_t state = 12345;
  for (int cell = 0; cell < 1000; ++cell) {
    state = state * 1103515245u + 12345u;
    page[2 * cell] = static_cast<uint8_t>(cell < 256 ? cell : state >> 16);
    page[2 * cell + 1] = static_cast<uint8_t>(state >> 8);
  }
  return page;
}

struct Case {
  int width, height;
  int scale, left, top;  // where the picture must sit
};

class PictureAtSize : public ::testing::TestWithParam<Case> {
 protected:
  // Draws the screen as the front end would and compares it with the reference.
  PixelRect Show(platform::TextModePicture& picture, const ShownScreen& screen, bool cursor_on) {
    Frame frame;
    frame.page0 = screen.page.data();
    frame.display.border = static_cast<uint8_t>(screen.border);
    frame.display.colour_signal = screen.colour_signal;
    frame.display.cursor_visible = cursor_on;
    frame.display.cursor_row = screen.cursor_cell / 40 + 1;
    frame.display.cursor_column = screen.cursor_cell % 40 + 1;
    PixelRect changed = picture.Update(frame, Moment{screen.blink_hidden, true});
    const Case& c = GetParam();
    ShownScreen expected = screen;
    if (!cursor_on) expected.cursor_cell = -1;
    EXPECT_EQ(FirstDifference(Font(), expected, c.scale, c.left, c.top, picture.pixels(),
                              picture.width(), picture.height()),
              "");
    return changed;
  }
};

TEST_P(PictureAtSize, DrawsTextMemoryWithFontAndPaletteThroughEveryKindOfChange) {
  const Case& c = GetParam();
  platform::TextModePicture picture(Font());
  picture.Resize(c.width, c.height);
  PixelRect placed = picture.picture();
  EXPECT_EQ(placed.x, c.left);
  EXPECT_EQ(placed.y, c.top);
  EXPECT_EQ(placed.width, 720 * c.scale);
  EXPECT_EQ(placed.height, 540 * c.scale);

  ShownScreen screen{BusyPage(), 1, true, 13 * 40 + 7, false};
  PixelRect all = Show(picture, screen, false);
  EXPECT_EQ(all.width, c.width);
  EXPECT_EQ(all.height, c.height);
  EXPECT_TRUE(Show(picture, screen, false).empty()) << "nothing changed, nothing is drawn";

  // One cell: only its pixels are drawn again.
  screen.page[2 * (3 * 40 + 5)] = 'A';
  screen.page[2 * (3 * 40 + 5) + 1] = 0x1E;
  PixelRect one = Show(picture, screen, false);
  EXPECT_EQ(one.width, 16 * c.scale);
  EXPECT_GE(one.height, 19 * c.scale);
  EXPECT_LE(one.height, 20 * c.scale);
  EXPECT_EQ(one.x, c.left + (40 + 5 * 16) * c.scale);

  screen.blink_hidden = true;
  Show(picture, screen, false);
  Show(picture, screen, true);  // the block cursor
  screen.border = 6;
  Show(picture, screen, true);
  screen.colour_signal = false;  // greys
  Show(picture, screen, true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureAtSize,
                         ::testing::Values(Case{720, 540, 1, 0, 0}, Case{1440, 1080, 2, 0, 0},
                                           Case{1920, 1080, 2, 240, 0}, Case{800, 900, 1, 40, 180},
                                           Case{2200, 1700, 3, 20, 40}));

TEST(PicturePlacement, KeepsFourToThreeWhenShrunkBelowOneTimes) {
  struct Shrunk {
    int width, height;
    PixelRect want;
  };
  for (const Shrunk& c :
       {Shrunk{400, 600, {0, 150, 400, 300}}, Shrunk{600, 300, {100, 0, 400, 300}},
        Shrunk{719, 540, {0, 0, 719, 539}}}) {
    PixelRect got = platform::PlacePicture(c.width, c.height);
    EXPECT_EQ(got.x, c.want.x) << c.width << "x" << c.height;
    EXPECT_EQ(got.y, c.want.y) << c.width << "x" << c.height;
    EXPECT_EQ(got.width, c.want.width) << c.width << "x" << c.height;
    EXPECT_EQ(got.height, c.want.height) << c.width << "x" << c.height;
  }
}

TEST(PicturePlacement, ShrunkPictureShowsOnlyPaletteColoursWithoutBlur) {
  platform::TextModePicture picture(Font());
  picture.Resize(500, 375);
  std::vector<uint8_t> page = BusyPage();
  Frame frame;
  frame.page0 = page.data();
  frame.display.border = 1;
  frame.display.colour_signal = true;
  picture.Update(frame, Moment{});
  std::set<uint32_t> allowed;
  for (int colour = 0; colour < 16; ++colour)
    allowed.insert(window_testing::ColourPixel(colour, true));
  for (uint32_t pixel : picture.pixels()) ASSERT_TRUE(allowed.contains(pixel)) << std::hex << pixel;
}

}  // namespace
