// Compares the canvas of the browser version with the text mode worked out pixel by
// pixel from the frame it shows, as the window's tests do: canvas_reference FRAME PIXELS.
// FRAME holds page 0 (2000 bytes), then the border, the colour signal and the cursor's
// cell + 1 in two bytes, low first (0 when hidden); PIXELS the canvas's pixels as R, G, B bytes,
// 720 x 540 of them, or 360 x 540 that the page shows twice as wide. The canvas may show the
// blink and the cursor in either phase. Prints the first difference.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

// The picture types first: the reference works in them.
#include "frontends/window/text_mode_picture.h"
// clang-format off
#include "../window/reference_picture.h"
// clang-format on

namespace {

std::vector<uint8_t> Bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::vector<uint8_t> frame = Bytes(argv[1]), rgb = Bytes(argv[2]);
  constexpr int kWidth = 720, kHeight = 540;
  const std::size_t across = rgb.size() / (3u * kHeight);
  if (frame.size() != 2004 || (across != kWidth && across != kWidth / 2) ||
      rgb.size() != 3u * across * kHeight) {
    std::printf("the frame or the pixels are not whole\n");
    return 1;
  }
  // The picture as the page shows it: each canvas pixel kWidth / across units wide.
  std::vector<uint32_t> pixels(kWidth * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::size_t at = 3 * (i / kWidth * across + i % kWidth * across / kWidth);
    pixels[i] =
        0xFF000000u | (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
  }
  const platform::CodeFont font = platform::LoadTextModeFont();
  window_testing::ShownScreen screen;
  screen.page.assign(frame.begin(), frame.begin() + 2000);
  screen.border = frame[2000];
  screen.colour_signal = frame[2001] != 0;
  const int cursor = frame[2002] + 256 * frame[2003] - 1;
  std::string first;
  for (bool blink_hidden : {false, true}) {
    for (bool cursor_lit : {true, false}) {
      screen.blink_hidden = blink_hidden;
      screen.cursor_cell = cursor_lit ? cursor : -1;
      const std::string difference =
          window_testing::FirstDifference(font, screen, 1, 0, 0, pixels, kWidth, kHeight);
      if (difference.empty()) return 0;
      if (first.empty()) first = difference;
    }
  }
  std::printf("%s\n", first.c_str());
  return 1;
}
