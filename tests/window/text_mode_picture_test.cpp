/*
 * Checks the software-drawn text screen without opening a window. A test fills a page of 40 by 25
 * cells, points a Frame at it, sizes a TextModePicture with Resize and calls Update, which draws
 * into the picture's own pixels and returns the rectangle it changed. The result is held against a
 * reference drawing, or against a second picture with another byte order or pixel shape. Pictures
 * are updated repeatedly without being rebuilt, so partial redraws are tested as well as the first
 * full one.
 */
#include "frontends/window/text_mode_picture.h"

#include <gtest/gtest.h>

#include <cstring>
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
    // The seed is fixed and unsigned arithmetic wraps, so every run gets the same page. The first
    // 256 cells take their own number as code, which puts each code on the page at least once.
    state = state * 1103515245u + 12345u;
    page[2 * cell] = static_cast<uint8_t>(cell < 256 ? cell : state >> 16);
    page[2 * cell + 1] = static_cast<uint8_t>(state >> 8);
  }
  return page;
}

// A frame of the page in colour on a red border.
Frame ColourFrame(const std::vector<uint8_t>& page) {
  Frame frame;
  // The frame only points into the page, so the vector must outlive it and keep its size. Tests
  // rely on this: they write to the page and call Update again with the same frame.
  frame.page0 = page.data();
  frame.display.border = 4;
  frame.display.colour_signal = true;
  return frame;
}

struct Case {
  int width, height;
  bool fit;                      // whole multiples or the fit scale
  int left, top, picture_width;  // where the picture must sit, at 4:3
  PixelRect Picture() const { return {left, top, picture_width, picture_width * 3 / 4}; }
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
    // Cells count from 0, but rows and columns from 1: cell 527 (13 * 40 + 7) becomes row 14,
    // column 8.
    frame.display.cursor_row = screen.cursor_cell / 40 + 1;
    frame.display.cursor_column = screen.cursor_cell % 40 + 1;
    PixelRect changed = picture.Update(frame, Moment{screen.blink_hidden, true});
    const Case& c = GetParam();
    ShownScreen expected = screen;
    // The reference takes no visibility flag; cell -1 means no cursor.
    if (!cursor_on) expected.cursor_cell = -1;
    // The whole buffer is compared, not just the changed rectangle, so a cell wrongly left stale
    // fails too.
    EXPECT_EQ(FirstDifference(Font(), expected, c.Picture(), picture.pixels(), picture.width(),
                              picture.height()),
              "");
    return changed;
  }
};

TEST_P(PictureAtSize, DrawsTextMemoryWithFontAndPaletteThroughEveryKindOfChange) {
  const Case& c = GetParam();
  platform::TextModePicture picture(Font());
  picture.Resize(c.width, c.height, c.fit);
  PixelRect placed = picture.picture();
  EXPECT_EQ(placed.x, c.left);
  EXPECT_EQ(placed.y, c.top);
  EXPECT_EQ(placed.width, c.Picture().width);
  EXPECT_EQ(placed.height, c.Picture().height);

  ShownScreen screen{BusyPage(), 1, true, 13 * 40 + 7, false};
  PixelRect all = Show(picture, screen, false);
  EXPECT_EQ(all.width, c.width);
  EXPECT_EQ(all.height, c.height);
  EXPECT_TRUE(Show(picture, screen, false).empty()) << "nothing changed, nothing is drawn";

  // One cell: only its pixels are drawn again.
  screen.page[2 * (3 * 40 + 5)] = 'A';
  screen.page[2 * (3 * 40 + 5) + 1] = 0x1E;
  PixelRect one = Show(picture, screen, false);
  // A cell is 16 x 19.2 units; at the fit scale its edges fall within a pixel.
  const double scale = c.picture_width / 720.0;
  EXPECT_NEAR(one.width, 16 * scale, 1);
  EXPECT_GE(one.height, 19 * scale - 1);
  EXPECT_LE(one.height, 20 * scale + 1);
  EXPECT_NEAR(one.x, c.left + (40 + 5 * 16) * scale, 1);

  // From here each step changes one thing and keeps the earlier changes, so every redraw starts
  // from the picture before it.
  screen.blink_hidden = true;
  Show(picture, screen, false);
  Show(picture, screen, true);  // the block cursor
  screen.border = 6;
  Show(picture, screen, true);
  screen.colour_signal = false;  // greys
  Show(picture, screen, true);
}

// The canvas's byte order holds the same picture: each pixel's bytes are R, G, B, A.
TEST(PictureOrder, RgbaBytesHoldTheSamePixelsAsArgb) {
  std::vector<uint8_t> page = BusyPage();
  Frame frame = ColourFrame(page);
  platform::TextModePicture argb(Font());
  platform::TextModePicture rgba(Font(), platform::PixelOrder::kRgbaBytes);
  for (platform::TextModePicture* picture : {&argb, &rgba}) {
    picture->Resize(720, 540);
    // This first full drawing makes the Update after the page edit a partial one, in both orders.
    picture->Update(frame, Moment{});
  }
  page[2 * 500] = 'x';
  page[2 * 500 + 1] = 0x4E;
  PixelRect changed = argb.Update(frame, Moment{});
  EXPECT_FALSE(changed.empty());
  EXPECT_EQ(rgba.Update(frame, Moment{}).width, changed.width);
  // Bytes are read in memory order, so the check holds on any endianness: ARGB 0xFFAA5500 must lie
  // as AA 55 00 FF.
  const auto* bytes = reinterpret_cast<const uint8_t*>(rgba.pixels().data());
  std::set<uint32_t> colours;
  for (std::size_t i = 0; i < argb.pixels().size(); ++i) {
    const uint32_t p = argb.pixels()[i];
    colours.insert(p);
    const uint8_t expected[4] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                 static_cast<uint8_t>(p), 0xFF};
    ASSERT_EQ(std::memcmp(bytes + 4 * i, expected, 4), 0) << "pixel " << i;
  }
  // Two blank pictures would also agree; this makes sure there was something to compare.
  EXPECT_GE(colours.size(), 16u);
}

// The canvas's half-width picture is the square one with every pixel shown twice across,
// through every kind of change, and each change names the same pixels.
TEST(PictureShape, TwiceWidePixelsHoldTheSquarePictureAtHalfTheWidth) {
  std::vector<uint8_t> page = BusyPage();
  Frame frame = ColourFrame(page);
  frame.display.cursor_row = 7;
  frame.display.cursor_column = 12;
  platform::TextModePicture square(Font());
  platform::TextModePicture wide(Font(), platform::PixelOrder::kArgb,
                                 platform::PixelShape::kTwiceWide);
  square.Resize(720, 540);
  wide.Resize(360, 540);
  EXPECT_EQ(wide.picture().width, 360);
  // Both pictures get the same frame and moment. A failed ASSERT leaves only this lambda, so later
  // steps still run.
  auto same = [&](const char* step, Moment moment) {
    const PixelRect a = square.Update(frame, moment), b = wide.Update(frame, moment);
    EXPECT_EQ(b.x * 2, a.x) << step;
    EXPECT_EQ(b.width * 2, a.width) << step;
    EXPECT_EQ(b.y, a.y) << step;
    EXPECT_EQ(b.height, a.height) << step;
    for (int y = 0; y < 540; ++y)
      for (int x = 0; x < 720; ++x)
        ASSERT_EQ(wide.pixels()[y * 360 + x / 2], square.pixels()[y * 720 + x])
            << step << " at (" << x << ", " << y << ")";
  };
  same("all", Moment{});
  page[2 * 500] = 'x';
  page[2 * 500 + 1] = 0x4E;
  // The last cell of the page, far from cell 500: the one returned rectangle has to span both.
  page[2 * 999] = 0xDB;
  same("two cells", Moment{});
  same("blink hidden", Moment{true, true});
  frame.display.cursor_visible = true;
  same("the cursor", Moment{true, true});
  same("the cursor dark", Moment{true, false});
  frame.display.border = 9;
  same("the border", Moment{});
  frame.display.colour_signal = false;
  same("greys", Moment{});
}

// Spare space is halved, rounding down. In whole multiples 2200 x 1700 holds 3x, 2160 x 1620,
// leaving 20 and 40; to fit, 700 x 540 holds 700 x 525, and the 15 spare rows put the top at 7.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureAtSize,
    ::testing::Values(Case{720, 540, false, 0, 0, 720}, Case{1440, 1080, false, 0, 0, 1440},
                      Case{1920, 1080, false, 240, 0, 1440}, Case{800, 900, false, 40, 180, 720},
                      Case{2200, 1700, false, 20, 40, 2160},
                      // The fit scale: the largest 4:3 picture, whole multiple or not.
                      Case{1600, 1200, true, 0, 0, 1600}, Case{1000, 900, true, 0, 75, 1000},
                      Case{1920, 1080, true, 240, 0, 1440}, Case{2200, 1700, true, 0, 25, 2200},
                      Case{700, 540, true, 0, 7, 700}));

TEST(PicturePlacement, KeepsFourToThreeWhenShrunkBelowOneTimes) {
  struct Shrunk {
    int width, height;
    PixelRect want;
  };
  // The tighter side decides: 400 x 600 is limited by width, 600 x 300 by height. For 719 the
  // height 539.25 is cut to 539, and the one spare row leaves the top at 0.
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
  // At 500 x 375 pixels must be dropped or merged; blending two neighbours would give a colour
  // outside these 16.
  std::set<uint32_t> allowed;
  for (int colour = 0; colour < 16; ++colour)
    allowed.insert(window_testing::ColourPixel(colour, true));
  for (uint32_t pixel : picture.pixels()) ASSERT_TRUE(allowed.contains(pixel)) << std::hex << pixel;
}

}  // namespace
