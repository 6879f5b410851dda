#pragma once
// The PC display's sixteen colours, as the window, the page, the pictures and the
// terminal all show them.
#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

// The sixteen colours of the PC display, by colour number (6 is brown, not olive).
inline constexpr std::array<Rgb, 16> kPcPalette = {{{0x00, 0x00, 0x00},
                                                    {0x00, 0x00, 0xAA},
                                                    {0x00, 0xAA, 0x00},
                                                    {0x00, 0xAA, 0xAA},
                                                    {0xAA, 0x00, 0x00},
                                                    {0xAA, 0x00, 0xAA},
                                                    {0xAA, 0x55, 0x00},
                                                    {0xAA, 0xAA, 0xAA},
                                                    {0x55, 0x55, 0x55},
                                                    {0x55, 0x55, 0xFF},
                                                    {0x55, 0xFF, 0x55},
                                                    {0x55, 0xFF, 0xFF},
                                                    {0xFF, 0x55, 0x55},
                                                    {0xFF, 0x55, 0xFF},
                                                    {0xFF, 0xFF, 0x55},
                                                    {0xFF, 0xFF, 0xFF}}};

// Brightness 0..255 by the television weights.
constexpr int Luminance(Rgb colour) {
  return (299 * colour.r + 587 * colour.g + 114 * colour.b + 500) / 1000;
}

// The colour a PC colour number shows: itself, or with the colour signal off a
// grey of the same brightness, as on a monochrome monitor.
constexpr Rgb ShownColour(int pc_colour, bool colour_signal) {
  Rgb colour = kPcPalette[pc_colour & 0x0F];
  if (colour_signal) return colour;
  auto grey = static_cast<uint8_t>(Luminance(colour));
  return {grey, grey, grey};
}
}  // namespace platform
