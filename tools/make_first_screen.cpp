// Makes the browser version's first screen as a picture, for the page to show from the
// moment it is parsed until the program draws: the program's start run on a machine of
// its own, with the starter data and no keys, up to its first key wait, and that screen
// drawn as the page's canvas draws it, pixel for pixel. What is not black of it is
// written as a PNG of its colours, in JSON that says where it goes:
//   make_first_screen FONT DATA_DIR OUT
// writes OUT: {"x":X,"y":Y,"picture":"data:image/png;base64,..."}
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/program.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/web/packed_font.h"
#include "frontends/window/text_mode_picture.h"
#include "machine/machine.h"
#include "shell/activities.h"
#include "start/data_directory.h"
#include "system/base64.h"
#include "system/file_reading.h"
#include "system/file_steps.h"

namespace {

namespace fs = std::filesystem;

// Keeps the frame presented last.
class Watcher : public platform::HeadlessFrontEnd {
 public:
  void Present(const platform::Frame& frame) override {
    HeadlessFrontEnd::Present(frame);
    if (frame.page0 == nullptr) return;
    page_.assign(frame.page0, frame.page0 + platform::kPageBytes);
    frame_ = frame;
  }
  // The last frame, or one with no page before any.
  platform::Frame last() const {
    platform::Frame frame = frame_;
    frame.page0 = page_.empty() ? nullptr : page_.data();
    return frame;
  }

 private:
  std::vector<uint8_t> page_;
  platform::Frame frame_;
};

// The screen the start shows when it first waits for a key.
platform::Frame FirstScreen(Watcher& front_end, const fs::path& data) {
  // A data folder of its own, gone again however the start ends.
  struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("lifeforms-first-screen-" + std::to_string(::getpid()));
    Folder() { fs::remove_all(path); }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  try {
    platform::FillDataDirectory(folder.path, data);
    platform::Machine machine(front_end, folder.path);
    core::Program program(machine);
    shell::Enter(core::Activity::StartUp, program);
    throw std::runtime_error("the start never waited for a key");
  } catch (const platform::ScriptEnded&) {
  }
  if (front_end.last().page0 == nullptr) throw std::runtime_error("the start showed no screen");
  return front_end.last();
}

// The part of the picture that is not black: the page around the canvas is.
platform::PixelRect Shown(const platform::TextModePicture& picture) {
  const uint32_t black = platform::PixelOf(platform::PixelOrder::kRgbaBytes, 0, 0, 0);
  int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixels()[static_cast<std::size_t>(y) * picture.width() + x] == black) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The rectangle of the picture as a PNG of a colour map: a screen of text has few colours.
std::vector<uint8_t> PngOf(const platform::TextModePicture& picture, platform::PixelRect part) {
  std::vector<std::array<uint8_t, 3>> colours;
  std::vector<uint8_t> indices;
  for (int y = part.y; y < part.y + part.height; ++y)
    for (int x = part.x; x < part.x + part.width; ++x) {
      const uint32_t pixel = picture.pixels()[static_cast<std::size_t>(y) * picture.width() + x];
      const std::array<uint8_t, 3> colour = {static_cast<uint8_t>(pixel),
                                             static_cast<uint8_t>(pixel >> 8),
                                             static_cast<uint8_t>(pixel >> 16)};
      auto found = std::find(colours.begin(), colours.end(), colour);
      if (found == colours.end()) {
        if (colours.size() == 256) throw std::runtime_error("the screen has over 256 colours");
        found = colours.insert(colours.end(), colour);
      }
      indices.push_back(static_cast<uint8_t>(found - colours.begin()));
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(part.width);
  image.height = static_cast<png_uint_32>(part.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colours.size());
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), 0, colours.data()))
    throw std::runtime_error(std::string("no PNG: ") + image.message);
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, indices.data(), 0, colours.data()))
    throw std::runtime_error(std::string("no PNG: ") + image.message);
  bytes.resize(size);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_first_screen FONT DATA_DIR OUT\n");
    return 2;
  }
  try {
    const platform::CodeFont font = platform::ReadPackedFont(platform::ReadFileBytes(argv[1]));
    Watcher front_end;
    const platform::Frame frame = FirstScreen(front_end, argv[2]);
    // As the page draws it: a canvas pixel for each glyph pixel, at the start's moment,
    // the cursor lit and nothing blinking hidden.
    platform::TextModePicture picture(font, platform::PixelOrder::kRgbaBytes,
                                      platform::PixelShape::kTwiceWide);
    picture.Resize(platform::kPictureUnitsWide / 2, platform::kPictureUnitsHigh);
    picture.Update(frame, platform::Moment{});
    const platform::PixelRect shown = Shown(picture);
    std::string digits =
        platform::Base64(PngOf(picture, shown), platform::Base64Alphabet::kStandard);
    digits.append((4 - digits.size() % 4) % 4, '=');
    platform::ReplaceFile(argv[3], "{\"x\":" + std::to_string(shown.x) +
                                       ",\"y\":" + std::to_string(shown.y) +
                                       ",\"picture\":\"data:image/png;base64," + digits + "\"}");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_first_screen: %s\n", error.what());
    return 1;
  }
  return 0;
}
