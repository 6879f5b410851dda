// The part of the GIF library's writing interface that the editor's GIF writer
// uses, for the browser version, where the library is not built. It writes the
// same bytes: the same blocks, and LZW codes chosen, widened and cleared at the
// same points, so that a browser's GIF is the desktop's byte for byte.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

using GifByteType = unsigned char;
using GifPixelType = unsigned char;

inline constexpr int GIF_ERROR = 0;
inline constexpr int GIF_OK = 1;
inline constexpr int APPLICATION_EXT_FUNC_CODE = 0xFF;
inline constexpr int GRAPHICS_EXT_FUNC_CODE = 0xF9;
inline constexpr int DISPOSE_DO_NOT = 1;
inline constexpr int NO_TRANSPARENT_COLOR = -1;

struct GifColorType {
  GifByteType Red, Green, Blue;
};

struct ColorMapObject {
  int ColorCount = 0;
  int BitsPerPixel = 0;
  bool SortFlag = false;
  std::vector<GifColorType> Colors;
};

struct GraphicsControlBlock {
  int DisposalMode = 0;
  bool UserInputFlag = false;
  int DelayTime = 0;
  int TransparentColor = NO_TRANSPARENT_COLOR;
};

struct GifFileType;
using OutputFunc = int (*)(GifFileType*, const GifByteType*, int);

namespace gif_writer {

inline constexpr int kLargestCode = 4095;
// Both signals lie above the largest 12-bit code, so neither can be taken for a code from the
// table.
inline constexpr int kFlush = 4096;
inline constexpr int kFirst = 4097;

}  // namespace gif_writer

// One GIF being written, made by EGifOpen and deleted by EGifCloseFile. Only the current sub-block
// and a few loose bits are held back, so calls must come in file order: screen descriptor, then
// for each image its extensions, its descriptor and its pixel lines.
struct GifFileType {
  void* UserData = nullptr;
  int Error = 0;
  OutputFunc output = nullptr;
  bool gif89 = false;
  // Bits per pixel of the screen's colour table, used for the code size of an image without a
  // table of its own.
  int screen_bits = 0;
  // The LZW state of the image being written.
  long pixels_left = 0;
  // running_code is the next free table code; max_code1 is 1 << running_bits, the first code too
  // large for the current width.
  int bits_per_pixel = 0, clear_code = 0, eof_code = 0, running_code = 0, running_bits = 0,
      max_code1 = 0, current_code = 0, shift_state = 0;
  unsigned long shift_bits = 0;
  // The key is a prefix code << 8 plus the next pixel, the value the code of that longer string:
  // prefix 6 and pixel 3 give key 1539.
  std::unordered_map<uint32_t, int> codes;
  // block[0] counts the data bytes after it, so the array goes out as it stands, count first.
  GifByteType block[256] = {};

  void Write(const void* bytes, int length) {
    output(this, static_cast<const GifByteType*>(bytes), length);
  }
  void WriteByte(int byte) {
    const GifByteType b = static_cast<GifByteType>(byte);
    Write(&b, 1);
  }
  // Low byte first: 300 goes out as 44, then 1.
  void WriteWord(int word) {
    WriteByte(word & 0xFF);
    WriteByte((word >> 8) & 0xFF);
  }
  // Data sub-blocks of at most 255 bytes; the flush ends them with an empty one.
  void BlockByte(int c) {
    if (c == gif_writer::kFlush) {
      if (block[0] != 0) Write(block, block[0] + 1);
      WriteByte(0);
      block[0] = 0;
      return;
    }
    if (block[0] == 255) {
      Write(block, 256);
      block[0] = 0;
    }
    block[++block[0]] = static_cast<GifByteType>(c);
  }
  // Packs codes into bytes from the low bit up. Widening is tested after the code is packed, so it
  // affects the next one: with 2-bit pixels the table starts at code 6 and the width at 3 bits,
  // and when running_code has reached 8 the present code still takes 3 bits and the following one
  // 4.
  void Code(int code) {
    if (code == gif_writer::kFlush) {
      // The last loose bits fill a whole byte, its upper bits zero.
      while (shift_state > 0) {
        BlockByte(static_cast<int>(shift_bits & 0xFF));
        shift_bits >>= 8;
        shift_state -= 8;
      }
      shift_state = 0;
      BlockByte(gif_writer::kFlush);
    } else {
      shift_bits |= static_cast<unsigned long>(code) << shift_state;
      shift_state += running_bits;
      while (shift_state >= 8) {
        BlockByte(static_cast<int>(shift_bits & 0xFF));
        shift_bits >>= 8;
        shift_state -= 8;
      }
    }
    // A code that no longer fits takes one bit more; codes above 4095 are signals.
    if (running_code >= max_code1 && code <= gif_writer::kLargestCode)
      max_code1 = 1 << ++running_bits;
  }
};

// The smallest number of bits, from 1 to 8, that can index n colours: 5 gives 3, 256 gives 8.
inline int GifBitSize(int n) {
  int i = 1;
  while (i < 8 && n > (1 << i)) ++i;
  return i;
}

inline const char* GifErrorString(int) {
  return "cannot write the GIF";
}

// Copies the colours; the caller frees the map with GifFreeMapObject. The count should be a power
// of two, because the headers declare 1 << BitsPerPixel entries while just the given colours are
// written.
inline ColorMapObject* GifMakeMapObject(int count, const GifColorType* colours) {
  auto* map = new ColorMapObject;
  map->ColorCount = count;
  map->BitsPerPixel = GifBitSize(count);
  map->Colors.assign(colours, colours + count);
  return map;
}

inline void GifFreeMapObject(ColorMapObject* map) {
  delete map;
}

inline GifFileType* EGifOpen(void* user_data, OutputFunc output, int* error) {
  auto* gif = new GifFileType;
  gif->UserData = user_data;
  gif->output = output;
  if (error) *error = 0;
  return gif;
}

// Must come before EGifPutScreenDesc, which writes the signature.
inline void EGifSetGifVersion(GifFileType* gif, bool gif89) {
  gif->gif89 = gif89;
}

inline int EGifPutScreenDesc(GifFileType* gif, int width, int height, int colour_resolution,
                             int background, const ColorMapObject* map) {
  gif->Write(gif->gif89 ? "GIF89a" : "GIF87a", 6);
  gif->WriteWord(width);
  gif->WriteWord(height);
  // With 8 bits of resolution and an unsorted table of 256 colours, this becomes 0x70 | 0x80 | 7 =
  // 0xF7.
  int flags = ((colour_resolution - 1) << 4);
  if (map) flags |= 0x80 | (map->BitsPerPixel - 1) | (map->SortFlag ? 0x08 : 0);
  gif->WriteByte(flags);
  gif->WriteByte(background);
  gif->WriteByte(0);
  if (map) {
    gif->screen_bits = map->BitsPerPixel;
    for (const GifColorType& c : map->Colors) {
      gif->WriteByte(c.Red);
      gif->WriteByte(c.Green);
      gif->WriteByte(c.Blue);
    }
  }
  return GIF_OK;
}

// Starts an extension sent in pieces: then come blocks of at most 255 bytes, as a length is one
// byte, and the trailer that ends them.
inline int EGifPutExtensionLeader(GifFileType* gif, int code) {
  gif->WriteByte(0x21);
  gif->WriteByte(code);
  return GIF_OK;
}

inline int EGifPutExtensionBlock(GifFileType* gif, int length, const void* bytes) {
  gif->WriteByte(length);
  gif->Write(bytes, length);
  return GIF_OK;
}

inline int EGifPutExtensionTrailer(GifFileType* gif) {
  gif->WriteByte(0);
  return GIF_OK;
}

inline int EGifPutExtension(GifFileType* gif, int code, int length, const void* bytes) {
  // Code 0 leaves out the introducer and label, so the block continues an extension already begun.
  if (code == 0) {
    gif->WriteByte(length);
  } else {
    gif->WriteByte(0x21);
    gif->WriteByte(code);
    gif->WriteByte(length);
  }
  gif->Write(bytes, length);
  gif->WriteByte(0);
  return GIF_OK;
}

// Fills four bytes, for which the caller provides room. DISPOSE_DO_NOT with no transparency gives
// a first byte of 4, and a delay of 300 hundredths of a second gives 44 and 1.
inline std::size_t EGifGCBToExtension(const GraphicsControlBlock* control, GifByteType* extension) {
  extension[0] = static_cast<GifByteType>(((control->DisposalMode & 0x07) << 2) |
                                          (control->UserInputFlag ? 0x02 : 0) |
                                          (control->TransparentColor != -1 ? 0x01 : 0));
  extension[1] = static_cast<GifByteType>(control->DelayTime & 0xFF);
  extension[2] = static_cast<GifByteType>((control->DelayTime >> 8) & 0xFF);
  extension[3] = static_cast<GifByteType>(control->TransparentColor);
  return 4;
}

// The interlace argument just sets the flag; rows are written in the order the caller sends them.
inline int EGifPutImageDesc(GifFileType* gif, int left, int top, int width, int height,
                            bool interlace, const ColorMapObject* map) {
  gif->WriteByte(0x2C);
  gif->WriteWord(left);
  gif->WriteWord(top);
  gif->WriteWord(width);
  gif->WriteWord(height);
  gif->WriteByte((map ? 0x80 : 0) | (interlace ? 0x40 : 0) | (map ? map->BitsPerPixel - 1 : 0));
  if (map) {
    for (const GifColorType& c : map->Colors) {
      gif->WriteByte(c.Red);
      gif->WriteByte(c.Green);
      gif->WriteByte(c.Blue);
    }
  }
  gif->pixels_left = static_cast<long>(width) * height;
  int bits = map ? map->BitsPerPixel : gif->screen_bits;
  // GIF allows no code size below 2, even for two colours.
  if (bits < 2) bits = 2;
  gif->WriteByte(bits);
  gif->block[0] = 0;
  gif->bits_per_pixel = bits;
  gif->clear_code = 1 << bits;
  gif->eof_code = gif->clear_code + 1;
  gif->running_code = gif->eof_code + 1;
  gif->running_bits = bits + 1;
  gif->max_code1 = 1 << gif->running_bits;
  gif->current_code = gif_writer::kFirst;
  gif->shift_state = 0;
  gif->shift_bits = 0;
  gif->codes.clear();
  gif->Code(gif->clear_code);
  return GIF_OK;
}

// The string matched so far is kept in current_code between calls, so matches run on across lines.
// Lengths must add up to exactly width times height, since the image data is ended when
// pixels_left reaches zero.
inline int EGifPutLine(GifFileType* gif, const GifPixelType* line, int length) {
  if (length <= 0) return GIF_OK;
  gif->pixels_left -= length;
  int i = 0;
  int current = gif->current_code == gif_writer::kFirst ? line[i++] : gif->current_code;
  while (i < length) {
    const GifPixelType pixel = line[i++];
    const uint32_t key = (static_cast<uint32_t>(current) << 8) + pixel;
    auto found = gif->codes.find(key);
    if (found != gif->codes.end()) {
      current = found->second;
      continue;
    }
    gif->Code(current);
    current = pixel;
    if (gif->running_code >= gif_writer::kLargestCode) {
      // The table is full: a clear code, and the table starts again.
      gif->Code(gif->clear_code);
      // Reset after the clear code has gone out, because a reader still expects that code at the
      // old width.
      gif->running_code = gif->eof_code + 1;
      gif->running_bits = gif->bits_per_pixel + 1;
      gif->max_code1 = 1 << gif->running_bits;
      gif->codes.clear();
    } else {
      gif->codes.emplace(key, gif->running_code++);
    }
  }
  gif->current_code = current;
  if (gif->pixels_left == 0) {
    gif->Code(current);
    gif->Code(gif->eof_code);
    gif->Code(gif_writer::kFlush);
  }
  return GIF_OK;
}

inline int EGifCloseFile(GifFileType* gif, int* error) {
  if (gif == nullptr) return GIF_ERROR;
  gif->WriteByte(0x3B);
  delete gif;
  if (error) *error = 0;
  return GIF_OK;
}
