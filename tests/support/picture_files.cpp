/*
 * Reads GIF and PNG bytes held in memory back into plain structs, so that a test can compare
 * pixels, palettes and timings. The GIF path feeds giflib through a callback that walks the byte
 * string, then replays the stored frames onto one shared canvas and keeps a copy of it after each
 * frame. The PNG path uses libpng's simplified API, whose two read calls must come in order. Bad
 * input is reported as a test failure and gives back a result without pictures instead of
 * throwing.
 */
#include "picture_files.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>

namespace testing_support {

namespace {

struct Reader {
  // A reference, so the string has to outlive the decoding that reads from it.
  const std::string& bytes;
  std::size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  // `at` never passes the size, so the subtraction cannot wrap. At the end n is 0, and giflib
  // takes the short read as an error.
  const std::size_t n = std::min<std::size_t>(length, reader->bytes.size() - reader->at);
  std::memcpy(into, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

}  // namespace

DecodedGif DecodeGif(const std::string& bytes) {
  DecodedGif decoded;
  Reader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
  if (!gif) {
    ADD_FAILURE() << "not a GIF: " << GifErrorString(error);
    return decoded;
  }
  // Reads the whole file; the saved images used below exist only after this succeeds. The handle
  // must be closed on the failure path too, after its error code is read.
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "GIF not decoded: " << GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return decoded;
  }
  decoded.width = gif->SWidth;
  decoded.height = gif->SHeight;
  if (gif->SColorMap) {
    decoded.colour_count = gif->SColorMap->ColorCount;
    for (int c = 0; c < gif->SColorMap->ColorCount; ++c) {
      const GifColorType& colour = gif->SColorMap->Colors[c];
      decoded.colours.insert(decoded.colours.end(), {colour.Red, colour.Green, colour.Blue});
    }
  }
  // One canvas serves the whole file: each frame draws over what earlier frames left, whatever its
  // disposal value says.
  std::vector<uint8_t> canvas(static_cast<std::size_t>(gif->SWidth) * gif->SHeight,
                              static_cast<uint8_t>(gif->SBackGroundColor));
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GifFrame frame;
    frame.left = image.ImageDesc.Left;
    frame.top = image.ImageDesc.Top;
    frame.width = image.ImageDesc.Width;
    frame.height = image.ImageDesc.Height;
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      // giflib keeps the data that follows the application name as the next extension block, hence
      // the check for e + 1.
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < image.ExtensionBlockCount) {
        const ExtensionBlock& loop = image.ExtensionBlocks[e + 1];
        // The count is in bytes 1 and 2, low byte first, and 0 means without end: 1, 0, 0 gives
        // true, 1, 5, 0 gives false.
        decoded.loops_for_ever =
            loop.ByteCount == 3 && loop.Bytes[0] == 1 && loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
      }
    }
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
      frame.delay = control.DelayTime;
      frame.disposal = control.DisposalMode;
      frame.transparent = control.TransparentColor;
    }
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const uint8_t pixel = image.RasterBits[y * frame.width + x];
        // A pixel is 0 to 255, so a transparent index of -1 matches none and the whole rectangle
        // is drawn.
        if (pixel != frame.transparent)
          canvas[(frame.top + y) * gif->SWidth + frame.left + x] = pixel;
      }
    }
    // Copied, not moved, because the next frame draws on the same canvas.
    frame.canvas = canvas;
    decoded.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

DecodedPng DecodePng(const std::string& bytes) {
  DecodedPng decoded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return decoded;
  }
  // The file's own format must be read before the line below replaces it with the wanted output
  // format.
  decoded.palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  // The bit depth is byte 24 of the file, in the header chunk.
  decoded.bit_depth = bytes.size() > 24 ? static_cast<uint8_t>(bytes[24]) : 0;
  image.format = PNG_FORMAT_RGB;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  // The size follows from the format just set, 3 bytes a pixel: 4 by 2 pixels need 24 bytes.
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "PNG not decoded: " << image.message;
    decoded.rgb.clear();
  }
  return decoded;
}

}  // namespace testing_support
