// A PNG of one generation of a growth, with the sixteen screen colours as its palette.
#include <png.h>

#include <stdexcept>

#include "editor/growth_pictures.h"
#include "editor/growth_recording.h"
#include "machine/palette.h"

namespace editor {

namespace {

constexpr int kPaletteSize = 16;

// The cells' colours as pixels, each cell a square of scale x scale.
std::vector<uint8_t> ScaledPixels(const std::vector<uint8_t>& cells, const CellArea& area,
                                  int scale) {
  const std::size_t width = static_cast<std::size_t>(area.columns) * scale;
  std::vector<uint8_t> pixels(width * area.rows * scale);
  for (std::size_t y = 0; y < static_cast<std::size_t>(area.rows) * scale; ++y)
    for (std::size_t x = 0; x < width; ++x)
      pixels[y * width + x] = cells[(y / scale) * area.columns + x / scale];
  return pixels;
}

std::string PngOf(const std::vector<uint8_t>& pixels, const CellArea& area, int scale) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(area.columns * scale);
  image.height = static_cast<png_uint_32>(area.rows * scale);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kPaletteSize;
  uint8_t colour_map[3 * kPaletteSize];
  for (int c = 0; c < kPaletteSize; ++c) {
    colour_map[3 * c] = platform::kPcPalette[c].r;
    colour_map[3 * c + 1] = platform::kPcPalette[c].g;
    colour_map[3 * c + 2] = platform::kPcPalette[c].b;
  }
  // The first call tells the size, the second writes.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, colour_map)) {
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, colour_map)) {
      bytes.resize(size);
      return bytes;
    }
  }
  const std::string why = image.message;
  png_image_free(&image);
  throw std::runtime_error("PNG: " + why);
}

}  // namespace

std::string GenerationPng(const core::LifeForm& life, const PictureOptions& options,
                          std::optional<int> generation) {
  const CellArea area = PictureArea(life, options.whole_screen);
  std::vector<uint8_t> cells;
  // The growth goes on to its end, so that the last generation is known.
  const int last = RecordGrowth(life, [&](int g, const uint8_t* page0) {
    if (!generation || g == *generation) cells = AreaColours(page0, area);
  });
  if (generation && (*generation < 0 || *generation > last)) throw GenerationPastEnd{last};
  return PngOf(ScaledPixels(cells, area, options.scale), area, options.scale);
}

}  // namespace editor
