#pragma once
// Which cell of the 40 x 25 screen a pixel of the window shows.
#include <optional>
#include <utility>

#include "frontends/window/text_mode_picture.h"
#include "machine/text_mode.h"

namespace platform {

// The (row, column) of the screen's cell at the pixel, for a picture placed
// at `picture` in the window; nullopt in the overscan and outside the picture.
inline std::optional<std::pair<int, int>> CellAtPixel(const PixelRect& picture, int x, int y) {
  if (picture.empty() || x < picture.x || y < picture.y) return std::nullopt;
  long long unit_x = static_cast<long long>(x - picture.x) * kPictureUnitsWide / picture.width;
  long long unit_y = static_cast<long long>(y - picture.y) * kPictureUnitsHigh / picture.height;
  constexpr int kScreenWide = kPictureUnitsWide - 2 * kOverscanUnitsWide;
  constexpr int kScreenHigh = kPictureUnitsHigh - 2 * kOverscanUnitsHigh;
  long long on_x = unit_x - kOverscanUnitsWide, on_y = unit_y - kOverscanUnitsHigh;
  if (on_x < 0 || on_x >= kScreenWide || on_y < 0 || on_y >= kScreenHigh) return std::nullopt;
  return std::pair{static_cast<int>(on_y * kRows / kScreenHigh) + 1,
                   static_cast<int>(on_x * kColumns / kScreenWide) + 1};
}

}  // namespace platform
