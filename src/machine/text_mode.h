#pragma once
#include <cstdint>

namespace platform {

// An attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
inline constexpr uint8_t kBlinkBit = 0x80;
// A foreground colour of 16..31 is colour 0..15 blinking.
inline constexpr int kBlinkingForeground = 0x10;

struct Attribute {
  uint8_t foreground;  // 0..15
  uint8_t background;  // 0..7
  bool blink;
};

constexpr uint8_t PackAttribute(int foreground, int background) {
  return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                              ((foreground & kBlinkingForeground) ? kBlinkBit : 0));
}

constexpr Attribute UnpackAttribute(uint8_t byte) {
  return Attribute{static_cast<uint8_t>(byte & 0x0F), static_cast<uint8_t>((byte >> 4) & 0x07),
                   (byte & kBlinkBit) != 0};
}

inline constexpr int kRows = 25;
inline constexpr int kColumns = 40;
// Each cell is two bytes of text memory, its character and its attribute.
inline constexpr int kCellBytes = 2;
inline constexpr int kRowBytes = kCellBytes * kColumns;
// A page shows 1000 cells in its first 2000 bytes.
inline constexpr int kPageCells = kRows * kColumns;
inline constexpr int kPageBytes = kCellBytes * kPageCells;
// The p form of a byte is its offset in text memory plus this.
inline constexpr int kPositionBase = 640;

// The p form of cell (row, column) of page 0: the position of its attribute byte.
constexpr int CellPosition(int row, int column) {
  return kPositionBase + 1 + kRowBytes * (row - 1) + kCellBytes * (column - 1);
}

}  // namespace platform
