// Presenting a frame in the window front end: time per present after every
// cell changed and after one cell changed, in a window of 1x (720 x 540) and
// full screen. It needs a display: `make bench` gives it one of 1920 x 1080
// with xvfb-run. The picture alone (without SDL) is measured too, as the part
// that the front end's own code costs.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "frontends/window/window_front_end.h"
#include "text_pages.h"

namespace {

const platform::CodeFont& Font() {
  static const platform::CodeFont font = platform::LoadTextModeFont();
  return font;
}

void FullChange(Page& page, long n) {
  page = TextPage(static_cast<int>(n % 2));
}

void OneCellChange(Page& page, long n) {
  // The attribute of the centre cell, as a growing life form changes it.
  page[2 * (12 * 40 + 20) + 1] = static_cast<uint8_t>(n % 2 ? 0x0E : 0x06);
}

// Range 0: the window at 1x; 1: full screen.
template <void (*Change)(Page&, long)>
void BM_WindowPresent(benchmark::State& state) {
  std::unique_ptr<platform::WindowFrontEnd> window;
  try {
    window = std::make_unique<platform::WindowFrontEnd>("lifeforms", Font(), 1);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  if (state.range(0) == 1) {
    window->SetFullScreen(true);
    for (int i = 0; i < 100 && window->picture().width() <= 720; ++i) {
      SDL_Delay(10);
      window->HandleEvents();
    }
  }
  Page page = TextPage(0);
  platform::Frame frame;
  frame.page0 = page.data();
  frame.display.border = 1;
  frame.display.colour_signal = true;
  window->Present(frame);
  long presents = 0;
  for (auto _ : state) {
    Change(page, presents++);
    window->Present(frame);
  }
  state.SetLabel(std::to_string(window->picture().width()) + "x" +
                 std::to_string(window->picture().height()));
  window->Restore();
}

// The picture alone at 720 x 540 and 1920 x 1080.
template <void (*Change)(Page&, long)>
void BM_PictureUpdate(benchmark::State& state) {
  platform::TextModePicture picture(Font());
  picture.Resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Page page = TextPage(0);
  platform::Frame frame;
  frame.page0 = page.data();
  frame.display.border = 1;
  frame.display.colour_signal = true;
  picture.Update(frame, {});
  long presents = 0;
  for (auto _ : state) {
    Change(page, presents++);
    benchmark::DoNotOptimize(picture.Update(frame, {}));
  }
}

BENCHMARK(BM_WindowPresent<FullChange>)
    ->Name("BM_WindowPresentFullScreenChange")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPresent<OneCellChange>)
    ->Name("BM_WindowPresentOneCellChange")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureUpdate<FullChange>)
    ->Name("BM_PictureFullScreenChange")
    ->Args({720, 540})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureUpdate<OneCellChange>)
    ->Name("BM_PictureOneCellChange")
    ->Args({720, 540})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
