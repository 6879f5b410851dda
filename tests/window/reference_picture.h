#pragma once
// The text mode as it must look, worked out pixel by pixel straight from text
// memory, font and palette, for an output where the 720 x 540 picture sits
// whole `scale` times at (left, top), or stretched over a rectangle of the
// output: the check on the front end's own drawing.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/window/console_font.h"
#include "machine/palette.h"

namespace window_testing {

struct ShownScreen {
  std::vector<uint8_t> page;  // 2000 bytes
  int border = 0;
  bool colour_signal = true;
  int cursor_cell = -1;  // the cell whose cursor block is lit, or -1
  bool blink_hidden = false;
};

inline uint32_t Pixel(platform::Rgb colour) {
  return 0xFF000000u | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
}

inline uint32_t ColourPixel(int colour, bool colour_signal) {
  return Pixel(platform::ShownColour(colour, colour_signal));
}

// The output pixel (x, y) shows the picture's unit (x - left) * 720 / width
// across and (y - top) * 540 / height down.
inline uint32_t ReferencePixel(const platform::CodeFont& font, const ShownScreen& screen,
                               const platform::PixelRect& picture, int x, int y) {
  if (x < picture.x || y < picture.y) return 0xFF000000u;
  int ux = static_cast<int>(static_cast<long long>(x - picture.x) * 720 / picture.width);
  int uy = static_cast<int>(static_cast<long long>(y - picture.y) * 540 / picture.height);
  if (ux >= 720 || uy >= 540) return 0xFF000000u;
  if (ux < 40 || ux >= 680 || uy < 30 || uy >= 510)
    return ColourPixel(screen.border, screen.colour_signal);
  // 640 x 480 units show 40 cells of twice the glyph's width by 25 rows of its height.
  int sx = (ux - 40) * 80 * font.width / 640;
  int sy = (uy - 30) * 25 * font.height / 480;
  int cell = (sy / font.height) * 40 + sx / (2 * font.width);
  int glyph_row = sy % font.height, glyph_column = (sx % (2 * font.width)) / 2;
  uint8_t code = screen.page[2 * cell], attribute = screen.page[2 * cell + 1];
  bool lit = (font.glyphs[code].rows[glyph_row] & (0x80 >> glyph_column)) != 0;
  if ((attribute & 0x80) && screen.blink_hidden) lit = false;
  // The cursor: a block over the glyph's rows from the top to 7/8 of its height.
  if (cell == screen.cursor_cell && 8 * glyph_row < 7 * font.height) lit = true;
  return ColourPixel(lit ? attribute & 0x0F : (attribute >> 4) & 0x07, screen.colour_signal);
}

// The first pixel that differs from the reference, as text, or "" when all agree.
inline std::string FirstDifference(const platform::CodeFont& font, const ShownScreen& screen,
                                   const platform::PixelRect& picture,
                                   std::span<const uint32_t> pixels, int width, int height) {
  long long differing = 0;
  std::string first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t want = ReferencePixel(font, screen, picture, x, y);
      uint32_t got = pixels[static_cast<std::size_t>(y) * width + x] | 0xFF000000u;
      if (got == want) continue;
      if (differing++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d) is %08X, not %08X", x, y, got, want);
        first = text;
      }
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ, first " + first;
}

inline std::string FirstDifference(const platform::CodeFont& font, const ShownScreen& screen,
                                   int scale, int left, int top, std::span<const uint32_t> pixels,
                                   int width, int height) {
  return FirstDifference(font, screen, {left, top, 720 * scale, 540 * scale}, pixels, width,
                         height);
}

}  // namespace window_testing
