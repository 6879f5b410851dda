#pragma once
// Pictures of a growth: an animated GIF of every generation and a PNG of one, each cell a
// square of pixels in the colour the screen shows it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lifeform.h"

namespace editor {

struct PictureOptions {
  int scale = 8;              // pixels per cell side
  bool whole_screen = false;  // the 40 x 25 screen, not only the habitat's visible square
  int speed_setting = 0;      // the machine speed (0..5) whose waits a GIF's frames take
};
inline constexpr int kLargestScale = 64;
// Browsers slow down shorter frame times, so no frame is shorter than this (1/100 s).
inline constexpr int kShortestFrameDelay = 2;
inline constexpr int kLastFrameDelay = 200;

// The cells a picture shows, in screen rows and columns counted from 1.
struct CellArea {
  int first_row = 1, first_column = 1, rows = 0, columns = 0;
};
CellArea PictureArea(const core::LifeForm& life, bool whole_screen);

// The colours (0..15) of an area of page 0, row by row: a full block shows its
// foreground, every other character its background.
std::vector<uint8_t> AreaColours(const uint8_t* page0, const CellArea& area);

// The time each generation stays on the screen, in 1/100 s, as the run loop waits at
// the speed setting and never below kShortestFrameDelay.
int FrameDelay(const core::LifeForm& life, int speed_setting = 0);

// Where the bytes of a picture go, piece after piece.
using ByteSink = std::function<void(const std::string& bytes)>;

// The GIF of the growth: the seed and every generation until the run ends by itself,
// looping. The bytes go to `sink` while the growth goes on, so that a long one is never
// held whole; `progress` hears of each generation as it is added.
void WriteGrowthGif(const core::LifeForm& life, const PictureOptions& options, const ByteSink& sink,
                    const std::function<void(int generation)>& progress = {});
// The same GIF, whole.
std::string GrowthGif(const core::LifeForm& life, const PictureOptions& options,
                      const std::function<void(int generation)>& progress = {});

// The generation a PNG shows is past the end of the growth.
struct GenerationPastEnd {
  int last_generation;
};
// The PNG of one generation (the last when none is given); throws GenerationPastEnd.
std::string GenerationPng(const core::LifeForm& life, const PictureOptions& options,
                          std::optional<int> generation);

}  // namespace editor
