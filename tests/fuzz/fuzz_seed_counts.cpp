// The seed counts file: nine counts of 0 to 50, written back as they read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "store/collection_files.h"
#include "system/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  try {
    store::SeedCountTable counts = store::ParseSeedCounts(std::vector<uint8_t>(data, data + size));
    std::string text = store::SeedCountsText(counts);
    if (store::ParseSeedCounts(std::vector<uint8_t>(text.begin(), text.end())) != counts)
      std::abort();
  } catch (const platform::FileError&) {
  }
  return 0;
}
