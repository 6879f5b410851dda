// LINK: three numbers, each checked against what the programs write.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/link.h"
#include "system/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  try {
    core::ParseLink(std::vector<uint8_t>(data, data + size));
  } catch (const platform::FileError&) {
  }
  return 0;
}
