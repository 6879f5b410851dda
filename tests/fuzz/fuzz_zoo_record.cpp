// A zoo record: every 56 bytes decode, and a sound one encodes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "collections/collection_files.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  bytes.resize(collections::kZooRecordLength, 0);
  core::LifeForm life = collections::ZooRecordValues(bytes);
  bool damaged = collections::ZooRecordProblem(life).has_value();
  try {
    collections::DecodeZooRecord(bytes, 1);
    if (damaged) std::abort();
    if (collections::EncodeZooRecord(life, life.CycleLimit) != bytes) std::abort();
  } catch (const platform::FileError&) {
    if (!damaged) std::abort();
  }
  return 0;
}
