// A zoo record: every 56 bytes decode, and a sound one encodes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "store/collection_files.h"
#include "system/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  bytes.resize(store::kZooRecordLength, 0);
  core::LifeForm life = store::ZooRecordValues(bytes);
  bool damaged = store::ZooRecordProblem(life).has_value();
  try {
    store::DecodeZooRecord(bytes, 1);
    if (damaged) std::abort();
    if (store::EncodeZooRecord(life, life.CycleLimit) != bytes) std::abort();
  } catch (const platform::FileError&) {
    if (!damaged) std::abort();
  }
  return 0;
}
