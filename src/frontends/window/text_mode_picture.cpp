/*
 * Keeps an output-sized buffer of 32-bit pixels in step with a text page, redrawing only what
 * changed. Resize allocates the buffer and works out which source pixel each output column and row
 * shows. Update then compares a packed state for each cell with the one last drawn. Where source
 * and output columns match one to one, changed cells go straight into the output; otherwise they
 * are drawn as colour numbers into a source image and scaled from there. A resize, a new border
 * colour or another colour signal forces a full redraw through the source image.
 */
#include "frontends/window/text_mode_picture.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "machine/palette.h"
#include "machine/text_mode.h"

namespace platform {

namespace {

constexpr int kCells = kPageCells;
constexpr int kScreenUnitsWide = kPictureUnitsWide - 2 * kOverscanUnitsWide;
constexpr int kScreenUnitsHigh = kPictureUnitsHigh - 2 * kOverscanUnitsHigh;
// Negative, so that they cannot be mistaken for source indexes, which start at 0.
constexpr int kOutside = -2, kOverscan = -1;
// The bit above the code (0-7), attribute (8-15), hidden glyph (16) and cursor (17) in a cell's
// state. It makes every drawn state nonzero, so 0 can mean "not drawn yet".
constexpr uint32_t kKnown = 1u << 18;
// Black is the same in either pixel order.
constexpr uint32_t kBlack = PixelOf(0, 0, 0);
static_assert(kBlack == PixelOf(PixelOrder::kRgbaBytes, 0, 0, 0));

// The source index each output pixel along one axis shows.
void MapAxis(int output, int start, int length, int units, int overscan, int source,
             std::vector<int>& to_source, std::vector<int>& first, std::vector<int>& end) {
  // A source index that no output pixel shows keeps first = INT_MAX and end = 0; callers recognise
  // it by end <= first.
  to_source.assign(output, kOutside);
  first.assign(source, INT_MAX);
  end.assign(source, 0);
  int screen_units = units - 2 * overscan;
  for (int at = start; at < start + length && at < output; ++at) {
    if (at < 0) continue;
    // With 10 units, an overscan of 1, 16 source pixels and a length of 20, the pixel 5 from the
    // start is in unit 5 * 10 / 20 = 2 and shows index (2 - 1) * 16 / 8 = 2.
    int unit = static_cast<int>(static_cast<long long>(at - start) * units / length);
    if (unit < overscan || unit >= units - overscan) {
      to_source[at] = kOverscan;
      continue;
    }
    int index = (unit - overscan) * source / screen_units;
    to_source[at] = index;
    first[index] = std::min(first[index], at);
    end[index] = std::max(end[index], at + 1);
  }
}

// The smallest rectangle that holds both.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle must not stretch the result to its own corner.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Four pixels at once, for the rows of a glyph eight pixels wide: each lane is ink where
// its bit of the glyph's row is set. A glyph pixel is one lane or two.
using Pixels4 = uint32_t __attribute__((vector_size(16)));
constexpr Pixels4 kLaneBitsSpanOne[2] = {{0x80, 0x40, 0x20, 0x10}, {0x08, 0x04, 0x02, 0x01}};
constexpr Pixels4 kLaneBitsSpanTwo[4] = {{0x80, 0x80, 0x40, 0x40},
                                         {0x20, 0x20, 0x10, 0x10},
                                         {0x08, 0x08, 0x04, 0x04},
                                         {0x02, 0x02, 0x01, 0x01}};

// One row of an eight-pixel glyph in `quarters` groups of four output pixels, written to
// `rows` output rows `stride` pixels apart. Inlined even where the build inlines nothing
// of its own accord (the page's, made for size).
[[gnu::always_inline]] inline void GlyphRowEight(uint32_t* out, int rows, std::size_t stride,
                                                 uint8_t bits, uint32_t ink, uint32_t paper,
                                                 const Pixels4* lane_bits, int quarters) {
  // Adding a scalar to a zero vector spreads it over all four lanes.
  const Pixels4 all_bits = Pixels4{} + bits, paper4 = Pixels4{} + paper;
  const Pixels4 flip = (Pixels4{} + ink) ^ paper4;
  for (int q = 0; q < quarters; ++q) {
    // The comparison yields all ones in lit lanes and zero in the others, so the XOR gives ink or
    // paper without a branch. Bits 0xA0 against 0x80, 0x40, 0x20, 0x10 give ink, paper, ink,
    // paper.
    const Pixels4 pixels = paper4 ^ (flip & (Pixels4)((all_bits & lane_bits[q]) != 0));
    for (int row = 0; row < rows; ++row)
      std::memcpy(out + stride * static_cast<std::size_t>(row) + 4 * q, &pixels, sizeof pixels);
  }
}

}  // namespace

PixelRect PlacePicture(int output_width, int output_height, bool fit) {
  int scale =
      fit ? 0 : std::min(output_width / kPictureUnitsWide, output_height / kPictureUnitsHigh);
  int width = kPictureUnitsWide * scale, height = kPictureUnitsHigh * scale;
  // Reached for the fit scale and also when the output is too small for one whole multiple. An
  // output of 1920 x 1080 gives a width of min(1920, 1440) = 1440 and a height of 1080, placed at
  // x = 240.
  if (scale < 1) {
    width = std::min(output_width, output_height * 4 / 3);
    height = width * 3 / 4;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

// A glyph column covers two picture units, which is two output pixels, or one where pixels are
// twice as wide: an 8-column font has cells 16 or 8 pixels wide. The sizes build on one another,
// so the class must declare these members in this order.
TextModePicture::TextModePicture(const CodeFont& font, PixelOrder order, PixelShape shape)
    : font_(font),
      order_(order),
      unit_width_(shape == PixelShape::kTwiceWide ? 2 : 1),
      glyph_span_(2 / unit_width_),
      cell_width_(glyph_span_ * font.width),
      source_width_(kColumns * cell_width_),
      source_height_(kRows * font.height),
      source_(
          std::make_unique<uint8_t[]>(static_cast<std::size_t>(source_width_) * source_height_)) {}

void TextModePicture::Resize(int width, int height, bool fit) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  fit_ = fit;
  // Placement works in square units, so twice-wide pixels count double and the result is halved
  // again. A fitted 960 x 1080 output is placed as 1920 x 1080, giving x = 240 and width 1440,
  // which become 120 and 720.
  const PixelRect placed = PlacePicture(width_ * unit_width_, height_, fit_);
  picture_ = {placed.x / unit_width_, placed.y, placed.width / unit_width_, placed.height};
  pixel_count_ = static_cast<std::size_t>(width_) * height_;
  pixels_.reset(new uint32_t[pixel_count_]);
  std::fill_n(pixels_.get(), pixel_count_, kBlack);
  MapAxis(width_, picture_.x, picture_.width, kPictureUnitsWide / unit_width_,
          kOverscanUnitsWide / unit_width_, source_width_, column_source_, column_first_,
          column_end_);
  MapAxis(height_, picture_.y, picture_.height, kPictureUnitsHigh, kOverscanUnitsHigh,
          source_height_, row_source_, row_first_, row_end_);
  // The distance from the picture's left edge to the first screen column, which is the overscan in
  // output pixels.
  column_offset_ = column_first_.empty() ? 0 : column_first_[0] - picture_.x;
  // Direct drawing needs each source column to show in exactly one output column, with no gaps
  // between them. Rows may still repeat or vanish.
  columns_direct_ = true;
  for (int c = 0; c < source_width_ && columns_direct_; ++c)
    columns_direct_ = column_first_[c] == picture_.x + column_offset_ + c &&
                      column_end_[c] == column_first_[c] + 1;
  // The new buffer is all black, so the next Update has to redraw everything.
  valid_ = false;
}

// Writes colour numbers into the source image only; nothing shows until Scale or ScaleAll has run
// over it.
void TextModePicture::DrawCell(int cell, uint8_t code, uint8_t attribute, bool hide_glyph,
                               bool cursor) {
  Attribute colours = UnpackAttribute(attribute);
  const uint8_t* const glyph_rows = font_.glyphs[code].rows.data();
  int left = (cell % kColumns) * cell_width_;
  int top = (cell / kColumns) * font_.height;
  // The cursor is a block in the foreground colour from the glyph's top row
  // down to 7/8 of its height, as the terminal shows it.
  int cursor_end = std::max(1, font_.height * 7 / 8);
  uint8_t* const source = source_.get();
  for (int row = 0; row < font_.height; ++row) {
    uint8_t* out = source + static_cast<std::size_t>(top + row) * source_width_ + left;
    bool block = cursor && row < cursor_end;
    uint8_t bits = hide_glyph ? 0 : glyph_rows[row];
    for (int column = 0; column < font_.width; ++column) {
      // The cursor block wins over a glyph hidden by blinking.
      bool lit = block || (bits & (0x80 >> column)) != 0;
      uint8_t colour = lit ? colours.foreground : colours.background;
      for (int k = 0; k < glyph_span_; ++k) out[glyph_span_ * column + k] = colour;
    }
  }
}

// Draws what DrawCell would, but as finished pixels in the output, leaving the source image as it
// was. Valid only while columns_direct_ holds. Returns the rectangle it touched, empty if none of
// the cell's rows shows.
PixelRect TextModePicture::DrawCellDirect(int cell, uint8_t code, uint8_t attribute,
                                          bool hide_glyph, bool cursor) {
  const Attribute colours = UnpackAttribute(attribute);
  const uint32_t ink = colours_[colours.foreground], paper = colours_[colours.background];
  const Glyph& glyph = font_.glyphs[code];
  const int top = (cell / kColumns) * font_.height;
  const int x = picture_.x + column_offset_ + (cell % kColumns) * cell_width_;
  const int cursor_end = std::max(1, font_.height * 7 / 8);
  int y0 = INT_MAX, y1 = 0;
  for (int row = 0; row < font_.height; ++row) {
    const int first = row_first_[top + row], end = row_end_[top + row];
    if (end <= first) continue;
    y0 = std::min(y0, first);
    y1 = std::max(y1, end);
    uint32_t* out = pixels_.get() + static_cast<std::size_t>(first) * width_ + x;
    const bool block = cursor && row < cursor_end;
    const uint8_t bits = hide_glyph ? 0 : glyph.rows[row];
    for (int column = 0; column < font_.width; ++column) {
      const uint32_t colour = block || (bits & (0x80 >> column)) != 0 ? ink : paper;
      for (int k = 0; k < glyph_span_; ++k) out[glyph_span_ * column + k] = colour;
    }
    // A source row shown in several output rows is drawn once and then copied down.
    for (int y = first + 1; y < end; ++y)
      std::memcpy(out + static_cast<std::size_t>(y - first) * width_, out,
                  sizeof(uint32_t) * cell_width_);
  }
  if (y1 <= y0) return {};
  return {x, y0, cell_width_, y1 - y0};
}

// Update's pass over the cells for glyphs eight pixels wide, with comparison and drawing in one
// loop. It needs columns_direct_ and current colours_, and returns a single rectangle around all
// the changes.
PixelRect TextModePicture::UpdateDirectEight(const uint8_t* page0, bool blink_hidden,
                                             int cursor_cell) {
  uint32_t* const drawn = drawn_.data();
  uint32_t* const pixels = pixels_.get();
  const int* const row_first = row_first_.data();
  const int* const row_end = row_end_.data();
  const uint32_t* const colours = colours_.data();
  const Glyph* const glyphs = font_.glyphs.data();
  const std::size_t stride = static_cast<std::size_t>(width_);
  // A cell is eight glyph pixels times the span, in groups of four: two groups for a span of 1,
  // four for a span of 2.
  const int height = font_.height, cell_width = cell_width_, quarters = 2 * glyph_span_;
  const int cursor_end = height * 7 / 8 > 1 ? height * 7 / 8 : 1;
  const Pixels4* const lane_bits = glyph_span_ == 1 ? kLaneBitsSpanOne : kLaneBitsSpanTwo;
  const int left = picture_.x + column_offset_;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = 0, y1 = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    const uint8_t code = page0[2 * cell], attribute = page0[2 * cell + 1];
    const bool hide = (attribute & kBlinkBit) != 0 && blink_hidden;
    const bool cursor = cell == cursor_cell;
    // Must be packed exactly as in Update, since both compare against drawn_. Code 0x41 with
    // attribute 0x07 and neither flag gives 0x40741.
    const uint32_t state =
        kKnown | code | (attribute << 8) | (hide ? 1u << 16 : 0u) | (cursor ? 1u << 17 : 0u);
    if (drawn[cell] == state) continue;
    drawn[cell] = state;
    const Attribute unpacked = UnpackAttribute(attribute);
    const uint32_t ink = colours[unpacked.foreground], paper = colours[unpacked.background];
    const uint8_t* const glyph_rows = &glyphs[code].rows.front();
    const int top = cell / kColumns * height;
    const int x = left + cell % kColumns * cell_width;
    bool shown = false;
    for (int row = 0; row < height; ++row) {
      const int first = row_first[top + row], end = row_end[top + row];
      if (end <= first) continue;
      shown = true;
      if (first < y0) y0 = first;
      if (end > y1) y1 = end;
      // The cursor is tested first, so it shows even where blinking hides the glyph.
      const uint8_t bits = cursor && row < cursor_end ? 0xFF : hide ? 0 : glyph_rows[row];
      GlyphRowEight(pixels + static_cast<std::size_t>(first) * stride + x, end - first, stride,
                    bits, ink, paper, lane_bits, quarters);
    }
    // The state is recorded even if no row of the cell shows, but such a cell must not widen the
    // rectangle.
    if (!shown) continue;
    if (x < x0) x0 = x;
    if (x + cell_width > x1) x1 = x + cell_width;
  }
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Redraws the output pixels that show a rectangle of the source image, whose right and bottom
// edges are exclusive, and returns where they are.
PixelRect TextModePicture::Scale(int source_left, int source_top, int source_right,
                                 int source_bottom) {
  int x0 = INT_MAX, x1 = 0, y0 = INT_MAX, y1 = 0;
  for (int c = source_left; c < source_right; ++c) {
    x0 = std::min(x0, column_first_[c]);
    x1 = std::max(x1, column_end_[c]);
  }
  for (int r = source_top; r < source_bottom; ++r) {
    y0 = std::min(y0, row_first_[r]);
    y1 = std::max(y1, row_end_[r]);
  }
  // Below one times a small rectangle may show in no output pixel at all.
  if (x1 <= x0 || y1 <= y0) return {};
  const int* const columns = column_source_.data();
  const uint32_t* const colours = colours_.data();
  // Source indexes never decrease along an axis, so every pixel between the first and last one
  // found shows the screen; the negative markers cannot turn up as indexes here.
  for (int y = y0; y < y1; ++y) {
    uint32_t* out = pixels_.get() + static_cast<std::size_t>(y) * width_;
    if (y > y0 && row_source_[y] == row_source_[y - 1]) {
      std::memcpy(out + x0, out - width_ + x0, sizeof(uint32_t) * (x1 - x0));
      continue;
    }
    const uint8_t* in = source_.get() + static_cast<std::size_t>(row_source_[y]) * source_width_;
    for (int x = x0; x < x1; ++x) out[x] = colours[in[columns[x]]];
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Fills the whole output: black outside the picture, the border colour in the overscan, and the
// source image within. All cells must have been drawn into the source image first.
void TextModePicture::ScaleAll() {
  uint32_t border = colours_[border_];
  const int* const columns = column_source_.data();
  const uint32_t* const colours = colours_.data();
  for (int y = 0; y < height_; ++y) {
    uint32_t* out = pixels_.get() + static_cast<std::size_t>(y) * width_;
    int row = row_source_[y];
    // Rows with the same source are identical, and this holds for outside and overscan rows too.
    if (y > 0 && row == row_source_[y - 1]) {
      std::memcpy(out, out - width_, sizeof(uint32_t) * width_);
      continue;
    }
    const uint8_t* in =
        row >= 0 ? source_.get() + static_cast<std::size_t>(row) * source_width_ : nullptr;
    for (int x = 0; x < width_; ++x) {
      int column = columns[x];
      // Outside is tested before overscan, so the border stops at the picture's edge. A row
      // without source pixels ends in one of these two branches and never reads `in`.
      if (row == kOutside || column == kOutside) {
        out[x] = kBlack;
      } else if (row == kOverscan || column == kOverscan) {
        out[x] = border;
      } else {
        out[x] = colours[in[column]];
      }
    }
  }
}

PixelRect TextModePicture::Update(const Frame& frame, Moment moment) {
  // Without a page or output pixels nothing is drawn, and the recorded states stay as they are.
  if (frame.page0 == nullptr || pixel_count_ == 0) return {};
  int border = frame.display.border & 0x0F;
  // Either change alters pixels of cells whose own state is the same, which the comparison by cell
  // would miss.
  bool full = !valid_ || border != border_ || frame.display.colour_signal != colour_signal_;
  if (full) {
    border_ = border;
    colour_signal_ = frame.display.colour_signal;
    for (int colour = 0; colour < 16; ++colour) {
      Rgb shown = ShownColour(colour, colour_signal_);
      colours_[colour] = PixelOf(order_, shown.r, shown.g, shown.b);
    }
    // No packed state is 0, so every cell below counts as changed.
    drawn_.fill(0);
  }
  // Matches no cell, so no cursor is drawn.
  int cursor_cell = -1;
  if (frame.display.cursor_visible && moment.cursor_lit) {
    // Text output may leave the cursor just past the row's end.
    int row = std::clamp(frame.display.cursor_row, 1, kRows);
    int column = std::clamp(frame.display.cursor_column, 1, kColumns);
    cursor_cell = (row - 1) * kColumns + column - 1;
  }
  if (columns_direct_ && !full && font_.width == 8)
    return UpdateDirectEight(frame.page0, moment.blink_hidden, cursor_cell);
  const int cell_width = cell_width_;
  // Each run of changed cells along a row is scaled on its own, so that a few cells
  // changed far apart cost their own pixels, not the rectangle around them.
  PixelRect changed;
  int run_start = -1;
  // Scales the cells from run_start up to but not including `end`, then closes the run. In a full
  // redraw it only closes it, because ScaleAll covers everything.
  auto scale_run = [&](int end) {
    if (run_start < 0) return;
    const int row = run_start / kColumns, top = row * font_.height;
    if (!full) {
      changed = Union(changed, Scale((run_start % kColumns) * cell_width, top,
                                     ((end - 1) % kColumns + 1) * cell_width, top + font_.height));
    }
    run_start = -1;
  };
  for (int cell = 0; cell < kCells; ++cell) {
    // A run must not cross into the next row, since scale_run takes its row from the first cell.
    // With 40 columns, a run from 38 closed at 40 has its right edge at 39 % 40 + 1 = 40 cells.
    if (cell % kColumns == 0) scale_run(cell);
    uint8_t code = frame.page0[2 * cell];
    uint8_t attribute = frame.page0[2 * cell + 1];
    bool hide = (attribute & kBlinkBit) != 0 && moment.blink_hidden;
    bool cursor = cell == cursor_cell;
    uint32_t state =
        kKnown | code | (attribute << 8) | (hide ? 1u << 16 : 0u) | (cursor ? 1u << 17 : 0u);
    if (drawn_[cell] == state) {
      scale_run(cell);
      continue;
    }
    drawn_[cell] = state;
    // The source image goes stale on this path. That does no harm: columns_direct_ changes only in
    // Resize, which forces a full redraw, and a full redraw draws every cell into it again.
    if (columns_direct_ && !full) {
      // Straight into the output: a full redraw alone reads the cells' source pixels.
      changed = Union(changed, DrawCellDirect(cell, code, attribute, hide, cursor));
      continue;
    }
    DrawCell(cell, code, attribute, hide, cursor);
    if (run_start < 0) run_start = cell;
  }
  // Closes a run that reaches the last cell, which no later row start would do.
  scale_run(kCells);
  if (full) {
    valid_ = true;
    ScaleAll();
    return {0, 0, width_, height_};
  }
  return changed;
}

}  // namespace platform
