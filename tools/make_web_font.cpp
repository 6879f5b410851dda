// Packs the text mode's font, from the console fonts of this machine, for the browser
// version's page: make_web_font FILE.
#include <cstdio>
#include <exception>
#include <string>

#include "frontends/web/packed_font.h"
#include "frontends/window/console_font.h"
#include "system/file_steps.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_web_font FILE\n");
    return 2;
  }
  try {
    const std::vector<uint8_t> bytes = platform::PackFont(platform::LoadTextModeFont());
    platform::ReplaceFile(argv[1], std::string(bytes.begin(), bytes.end()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_web_font: %s\n", error.what());
    return 1;
  }
  return 0;
}
