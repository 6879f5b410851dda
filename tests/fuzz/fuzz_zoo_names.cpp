// The zoo's name list, and the line a store would add to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "store/collection_files.h"
#include "system/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  try {
    std::vector<std::string> names = store::ParseZooNames(bytes);
    // A store keeps every name that was there and adds one after them.
    std::string text = store::NameListWith(bytes, "NEW");
    std::vector<std::string> again =
        store::ParseZooNames(std::vector<uint8_t>(text.begin(), text.end()));
    if (names.size() < 256 && (again.size() != names.size() + 1 || again.back() != "NEW     " ||
                               !std::equal(names.begin(), names.end(), again.begin())))
      std::abort();
  } catch (const platform::FileError&) {
  }
  return 0;
}
