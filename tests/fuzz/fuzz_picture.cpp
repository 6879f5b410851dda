// The picture files: a header, then bytes put into the text memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/text_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "machine/machine.h"
#include "system/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static platform::HeadlessFrontEnd front_end;
  static platform::Machine machine(front_end);
  try {
    display::LoadPictureBytes(machine, std::vector<uint8_t>(data, data + size), "KZ-PAGES.PIC");
  } catch (const platform::FileError&) {
  }
  return 0;
}
