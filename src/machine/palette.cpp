/*
 * Maps a colour number to its palette entry or, with the signal off, to grey: red 0xAA gives 51.
 */
#include "machine/palette.h"

namespace platform {

int Luminance(Rgb colour) {
  return (299 * colour.r + 587 * colour.g + 114 * colour.b + 500) / 1000;
}

Rgb ShownColour(int pc_colour, bool colour_signal) {
  Rgb colour = kPcPalette[pc_colour & 0x0F];
  if (colour_signal) return colour;
  auto grey = static_cast<uint8_t>(Luminance(colour));
  return {grey, grey, grey};
}

}  // namespace platform
