// Makes the program's icon from the title art: the block letters of the title
// screen (its rows 2 to 20) in their colours on black, in the shape the
// 40 x 25 screen gives a cell (6 wide to 5 high across the screen's 4:3),
// centred on a square, as PNG files in the usual sizes of an icon theme:
//
//   make_icon ART_DIR OUT_DIR          writes OUT_DIR/NxN/apps/lifeforms.png
//   make_icon --page ART_DIR OUT_DIR   writes OUT_DIR/icon-N.png in the sizes of the
//                                      page's web app manifest
#include <png.h>

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "picture_art.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kPageSizes[] = {192, 512};
constexpr int kFirstRow = 2, kLastRow = 20;  // 1-based rows of the title
// A cell is 1 wide and 1.2 high: 40 cells across 4, 25 down 3.
constexpr double kCellHeight = 1.2;
constexpr double kMargin = 1.0;
// Samples a pixel takes along each side.
constexpr int kSamples = 8;

struct Colour {
  double r = 0, g = 0, b = 0;
};

// What a glyph covers of its cell, at x and y from 0 to 1: the blocks and
// halves the title is drawn with; other glyphs show as their background.
bool Covers(uint8_t code, double x, double y) {
  switch (code) {
    case platform::kFullBlock:
      return true;
    case 220:  // lower half
      return y >= 0.5;
    case 223:  // upper half
      return y < 0.5;
    case 254:  // small square
      return x >= 0.25 && x < 0.75 && y >= 0.3 && y < 0.7;
    default:
      return false;
  }
}

Colour Sample(const picture_art::Screen& title, double x, double y) {
  // x and y in cells, from the top left corner of the drawn rows.
  int column = static_cast<int>(x), row = static_cast<int>(y / kCellHeight);
  if (x < 0 || y < 0 || column >= platform::kColumns || row > kLastRow - kFirstRow) return {};
  std::size_t at = picture_art::CellIndex(kFirstRow + row, column + 1);
  uint8_t code = title[at];
  platform::Attribute colours = platform::UnpackAttribute(title[at + 1]);
  bool lit = Covers(code, x - column, y / kCellHeight - row);
  platform::Rgb rgb = platform::kPcPalette[lit ? colours.foreground : colours.background];
  return {static_cast<double>(rgb.r), static_cast<double>(rgb.g), static_cast<double>(rgb.b)};
}

std::vector<uint8_t> Icon(const picture_art::Screen& title, int size) {
  double across = platform::kColumns + 2 * kMargin;  // the square's side, in cells
  double drawn_height = (kLastRow - kFirstRow + 1) * kCellHeight;
  double top = (across - drawn_height) / 2;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Colour sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double x = (px + (sx + 0.5) / kSamples) * across / size - kMargin;
          double y = (py + (sy + 0.5) / kSamples) * across / size - top;
          Colour c = Sample(title, x, y);
          sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
      }
      double n = kSamples * kSamples;
      uint8_t* p = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      p[0] = static_cast<uint8_t>(sum.r / n + 0.5);
      p[1] = static_cast<uint8_t>(sum.g / n + 0.5);
      p[2] = static_cast<uint8_t>(sum.b / n + 0.5);
      p[3] = 255;
    }
  }
  return pixels;
}

void WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& pixels, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
    throw picture_art::ArtError(path.string() + ": cannot be written: " + image.message);
}

}  // namespace

int main(int argc, char** argv) {
  const bool page = argc == 4 && std::string(argv[1]) == "--page";
  if (argc != 3 && !page) {
    std::cerr << "usage: make_icon [--page] ART_DIR OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path art = argv[page ? 2 : 1], out = argv[page ? 3 : 2];
  try {
    picture_art::Screen title = picture_art::LoadScreen(art / "page0-title.txt");
    if (page) {
      std::filesystem::create_directories(out);
      for (int size : kPageSizes)
        WritePng(out / ("icon-" + std::to_string(size) + ".png"), Icon(title, size), size);
      return 0;
    }
    for (int size : kSizes) {
      std::filesystem::path folder =
          out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
      std::filesystem::create_directories(folder);
      WritePng(folder / "lifeforms.png", Icon(title, size), size);
    }
  } catch (const std::exception& error) {
    std::cerr << "make_icon: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
