// A seed record: 15 rows that encode back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "collections/collection_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  bytes.resize(collections::kSeedRecordLength, 0);
  collections::SeedRowTable rows{};
  collections::DecodeSeedRecord(bytes, rows);
  if (collections::EncodeSeedRecord(rows) != bytes) std::abort();
  return 0;
}
