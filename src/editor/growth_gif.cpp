// The animated GIF of a growth. Each frame after the first holds only the rectangle of
// cells that changed and leaves the rest of the picture as it was.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "editor/growth_pictures.h"
#include "editor/growth_recording.h"
#include "machine/palette.h"

namespace editor {

namespace {

constexpr int kPaletteSize = 16;
constexpr int kColourResolution = 8;
// The application extension that makes browsers loop an animation: 0 times = for ever.
constexpr char kLoopApplication[] = "NETSCAPE2.0";
constexpr GifByteType kLoopForever[] = {1, 0, 0};
// Bytes are handed on in pieces of about this size.
constexpr std::size_t kPieceSize = 1 << 16;

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

class GifWriter {
 public:
  // The bytes collect in memory as giflib writes them and go to the sink between its calls,
  // so that whatever the sink throws never passes through giflib.
  GifWriter(const CellArea& area, int scale, const ByteSink& sink)
      : area_(area), scale_(scale), sink_(sink) {
    int error = 0;
    gif_ = EGifOpen(&bytes_, AppendBytes, &error);
    if (!gif_) throw std::runtime_error(std::string("GIF: ") + GifErrorString(error));
    EGifSetGifVersion(gif_, true);
    std::array<GifColorType, kPaletteSize> colours{};
    for (int c = 0; c < kPaletteSize; ++c)
      colours[c] = {platform::kPcPalette[c].r, platform::kPcPalette[c].g,
                    platform::kPcPalette[c].b};
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(kPaletteSize, colours.data()), GifFreeMapObject);
    if (!map) throw std::runtime_error("GIF: out of memory");
    Check(EGifPutScreenDesc(gif_, area.columns * scale, area.rows * scale, kColourResolution, 0,
                            map.get()));
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif_, sizeof kLoopApplication - 1, kLoopApplication));
    Check(EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever));
    Check(EGifPutExtensionTrailer(gif_));
  }
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter() {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }

  // Adds the cells' colours as the next frame, shown for `delay` hundredths of a second.
  void AddFrame(const std::vector<uint8_t>& cells, int delay) {
    const Rectangle changed = ChangedCells(cells);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
    Check(EGifPutImageDesc(gif_, changed.left * scale_, changed.top * scale_,
                           changed.width * scale_, changed.height * scale_, false, nullptr));
    std::vector<GifPixelType> line(static_cast<std::size_t>(changed.width) * scale_);
    for (int row = changed.top; row < changed.top + changed.height; ++row) {
      for (int column = 0; column < changed.width; ++column) {
        const uint8_t colour = cells[row * area_.columns + changed.left + column];
        std::fill_n(line.begin() + column * scale_, scale_, colour);
      }
      for (int repeat = 0; repeat < scale_; ++repeat)
        Check(EGifPutLine(gif_, line.data(), static_cast<int>(line.size())));
    }
    shown_ = cells;
    if (bytes_.size() >= kPieceSize) HandOn();
  }

  void Finish() {
    int error = 0;
    GifFileType* gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
      throw std::runtime_error(std::string("GIF: ") + GifErrorString(error));
    HandOn();
  }

 private:
  void Check(int result) {
    if (result == GIF_ERROR)
      throw std::runtime_error(std::string("GIF: ") + GifErrorString(gif_->Error));
  }

  // The smallest rectangle that holds every cell unlike the picture shown so far; the
  // whole picture for the first frame, and one cell when nothing changed, since every
  // generation is a frame.
  Rectangle ChangedCells(const std::vector<uint8_t>& cells) const {
    if (shown_.empty()) return {0, 0, area_.columns, area_.rows};
    int left = area_.columns, right = -1, top = area_.rows, bottom = -1;
    for (int row = 0; row < area_.rows; ++row) {
      for (int column = 0; column < area_.columns; ++column) {
        const int i = row * area_.columns + column;
        if (cells[i] == shown_[i]) continue;
        left = std::min(left, column), right = std::max(right, column);
        top = std::min(top, row), bottom = std::max(bottom, row);
      }
    }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
  }

  void HandOn() {
    sink_(bytes_);
    bytes_.clear();
  }

  CellArea area_;
  int scale_;
  const ByteSink& sink_;
  std::string bytes_;
  GifFileType* gif_ = nullptr;
  std::vector<uint8_t> shown_;
};

}  // namespace

void WriteGrowthGif(const core::LifeForm& life, const PictureOptions& options, const ByteSink& sink,
                    const std::function<void(int generation)>& progress) {
  const CellArea area = PictureArea(life, options.whole_screen);
  const int delay = FrameDelay(life, options.speed_setting);
  GifWriter writer(area, options.scale, sink);
  // A frame's time is known only once the next one is there: the last stays longer.
  std::vector<uint8_t> waiting;
  RecordGrowth(life, [&](int generation, const uint8_t* page0) {
    if (generation > 0) writer.AddFrame(waiting, delay);
    waiting = AreaColours(page0, area);
    if (progress) progress(generation);
  });
  writer.AddFrame(waiting, kLastFrameDelay);
  writer.Finish();
}

std::string GrowthGif(const core::LifeForm& life, const PictureOptions& options,
                      const std::function<void(int generation)>& progress) {
  std::string gif;
  WriteGrowthGif(
      life, options, [&](const std::string& bytes) { gif += bytes; }, progress);
  return gif;
}

}  // namespace editor
