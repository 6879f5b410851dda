/*
 * Copies a picture file's memory image into the text memory. LoadPicture reads the file and hands
 * its bytes to LoadPictureBytes, which checks them before it writes, so a refused file leaves the
 * screen as it was.
 */
#include <algorithm>

#include "display/text_screen.h"
#include "system/errors.h"
#include "system/file_reading.h"

namespace display {

namespace {
constexpr uint8_t kPictureMarker = 0xFD;
constexpr long kTextSegment = 0xB800;
// The header's 16-bit length bounds the data; a byte 26 may follow it.
constexpr std::size_t kLargestPicture = 7 + 65535 + 1;
}  // namespace

void LoadPicture(platform::Machine& machine, const std::string& name) {
  LoadPictureBytes(machine, platform::ReadFileBytes(machine.PathOf(name), kLargestPicture), name);
}

void LoadPictureBytes(platform::Machine& machine, const std::vector<uint8_t>& bytes,
                      const std::string& name) {
  if (bytes.empty()) throw platform::FileError(platform::ErrorKind::kInputPastEnd, name);
  if (bytes[0] != kPictureMarker)
    throw platform::FileError(platform::ErrorKind::kBadFileMode, name, "not a picture file");
  if (bytes.size() < 7) throw platform::FileError(platform::ErrorKind::kInputPastEnd, name);
  // The header holds three 16-bit values, low byte first: segment, offset and length.
  long segment = bytes[1] | (bytes[2] << 8);
  long offset = bytes[3] | (bytes[4] << 8);
  std::size_t length = static_cast<std::size_t>(bytes[5] | (bytes[6] << 8));
  if (bytes.size() < 7 + length)
    throw platform::FileError(platform::ErrorKind::kInputPastEnd, name);
  // Only the text memory exists here; data addressed elsewhere is dropped.
  long start = segment * 16 + offset - kTextSegment * 16;
  // Clips the block to the text memory. Segment 0xB7FF with offset 0 gives start -16, so the copy
  // skips 16 data bytes and begins at file byte 23.
  long first = std::max(0L, start);
  long end = std::min<long>(platform::kTextMemorySize, start + static_cast<long>(length));
  // A block wholly outside leaves end at or below first, and nothing is copied.
  if (first < end)
    std::copy(bytes.begin() + 7 + (first - start), bytes.begin() + 7 + (end - start),
              machine.memory().begin() + first);
}

}  // namespace display
