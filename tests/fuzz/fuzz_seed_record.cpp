// A seed record: 15 rows that encode back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "store/collection_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  bytes.resize(store::kSeedRecordLength, 0);
  store::SeedRowTable rows{};
  store::DecodeSeedRecord(bytes, rows);
  if (store::EncodeSeedRecord(rows) != bytes) std::abort();
  return 0;
}
