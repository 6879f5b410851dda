#pragma once
// GIF and PNG files read back with the libraries that wrote them, for comparing pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;  // the rectangle the frame stores
  int delay = -1;                                // 1/100 s; -1 without a control block
  int disposal = -1;
  int transparent = -1;         // the colour index that leaves a pixel as it was; -1 for none
  std::vector<uint8_t> canvas;  // the whole picture once this frame is drawn, colour indices
};

struct DecodedGif {
  int width = 0, height = 0;
  int colour_count = 0;          // of the global colour table
  std::vector<uint8_t> colours;  // its r, g, b bytes
  bool loops_for_ever = false;
  std::vector<GifFrame> frames;
};

// Decodes the GIF with giflib; an empty `frames` and a failure of the test when it cannot.
DecodedGif DecodeGif(const std::string& bytes);

// The PNG's pixels as r, g, b bytes, row after row; empty when it cannot be read.
struct DecodedPng {
  int width = 0, height = 0;
  bool palette = false;
  int bit_depth = 0;
  std::vector<uint8_t> rgb;
};
DecodedPng DecodePng(const std::string& bytes);

}  // namespace testing_support
