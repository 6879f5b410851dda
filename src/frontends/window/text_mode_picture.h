#pragma once
// The PC's colour text mode as pixels: the 40 x 25 cells of a frame drawn with
// the font, each cell twice the glyph's width, the screen stretched to the 4:3
// shape of the monitor with the border colour in the overscan around it, the
// whole scaled to fit the output and letter-boxed in black. Kept free of SDL
// so that it can be tested on its own.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "frontends/window/console_font.h"
#include "machine/front_end.h"
#include "machine/text_mode.h"

namespace platform {

// The monitor picture in units: the screen is 640 x 480 of them, 4:3, with the
// overscan around it; the whole is 720 x 540, also 4:3.
inline constexpr int kPictureUnitsWide = 720, kPictureUnitsHigh = 540;
inline constexpr int kOverscanUnitsWide = 40, kOverscanUnitsHigh = 30;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Where the picture sits in an output of the given size: scaled by the largest
// whole multiple that fits; at the largest 4:3 size that fits when `fit` is
// asked for, or when even 1x does not fit.
PixelRect PlacePicture(int output_width, int output_height, bool fit = false);

// An 0xAARRGGBB pixel for a colour.
constexpr uint32_t PixelOf(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// How a pixel's colour sits in its 32 bits: 0xAARRGGBB (the window's textures), or
// the bytes R, G, B, A in memory (a web canvas's image data).
enum class PixelOrder { kArgb, kRgbaBytes };

constexpr uint32_t PixelOf(PixelOrder order, uint8_t r, uint8_t g, uint8_t b) {
  if (order == PixelOrder::kArgb) return PixelOf(r, g, b);
  // The machine is little-endian, as WebAssembly always is: the first byte is the lowest.
  return 0xFF000000u | (uint32_t{b} << 16) | (uint32_t{g} << 8) | r;
}

// How wide an output pixel is: one unit, or two (a web canvas that the page shows twice
// as wide as it has pixels). A glyph's pixel is two units wide, so either shows the same
// picture; the second with half the pixels to draw and hand over.
enum class PixelShape { kSquare, kTwiceWide };

// What a frame shows at one moment: blinking glyphs in their hidden phase or
// not, the cursor in its lit phase or not.
struct Moment {
  bool blink_hidden = false;
  bool cursor_lit = true;
  constexpr bool operator==(const Moment&) const = default;
};

class TextModePicture {
 public:
  explicit TextModePicture(const CodeFont& font, PixelOrder order = PixelOrder::kArgb,
                           PixelShape shape = PixelShape::kSquare);

  // The output in pixels, the picture in it scaled by whole multiples or to
  // fit; everything is drawn afresh. Twice-wide pixels: the output is placed as one
  // twice as wide would be.
  void Resize(int width, int height, bool fit = false);
  bool fit() const { return fit_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const PixelRect& picture() const { return picture_; }
  // In the pixel order asked for, row by row.
  std::span<const uint32_t> pixels() const { return {pixels_.get(), pixel_count_}; }

  // Brings the pixels up to the frame at the moment and returns the rectangle
  // that changed (empty when nothing did).
  PixelRect Update(const Frame& frame, Moment moment);
  // Forgets what was drawn, so that the next update draws everything.
  void Invalidate() { valid_ = false; }

 private:
  void DrawCell(int cell, uint8_t code, uint8_t attribute, bool hide_glyph, bool cursor);
  // Where each source column is one output column: a changed cell drawn straight
  // into the output, leaving its source pixels as they were; returns its rectangle.
  PixelRect DrawCellDirect(int cell, uint8_t code, uint8_t attribute, bool hide_glyph, bool cursor);
  // The changed cells of a frame after the first, drawn straight into the output where each
  // source column is one output column, for a glyph eight pixels wide: the common case,
  // written to run fast in a build that inlines little. Returns the changed rectangle.
  PixelRect UpdateDirectEight(const uint8_t* page0, bool blink_hidden, int cursor_cell);
  // Scales a rectangle of the source to the output; returns the output's rectangle.
  PixelRect Scale(int source_left, int source_top, int source_right, int source_bottom);
  void ScaleAll();

  const CodeFont& font_;
  PixelOrder order_;
  int unit_width_;     // the units an output pixel is wide: 1 or 2
  int glyph_span_;     // the source columns a glyph pixel is wide: 2 or 1
  int cell_width_;     // the source columns a cell is wide
  int source_width_;   // the screen in source columns: 40 cells
  int source_height_;  // 25 rows of the glyph height
  // The screen in font pixels, as colour numbers 0..15. This and the output are plain
  // arrays, drawn through their pointers: the page's build inlines nothing of its own
  // accord, and a vector made, filled or indexed an element at a time is a call for
  // each of some hundred thousand pixels.
  std::unique_ptr<uint8_t[]> source_;
  int width_ = 0, height_ = 0;
  bool fit_ = false;
  PixelRect picture_;
  std::unique_ptr<uint32_t[]> pixels_;
  std::size_t pixel_count_ = 0;
  // For each output column and row, the source column or row it shows, or -1
  // in the overscan and -2 outside the picture.
  std::vector<int> column_source_, row_source_;
  // For each source column and row, the output columns or rows that show it.
  std::vector<int> column_first_, column_end_, row_first_, row_end_;
  // Whether each source column shows in exactly one output column, the first
  // `column_offset_` pixels right of the picture's left edge (the overscan).
  bool columns_direct_ = false;
  int column_offset_ = 0;

  // What the pixels show: per cell its code, attribute, blink and cursor.
  std::array<uint32_t, kPageCells> drawn_{};
  bool valid_ = false;
  int border_ = -1;
  bool colour_signal_ = false;
  std::array<uint32_t, 16> colours_{};
};

}  // namespace platform
