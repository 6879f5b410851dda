// A backup's tar archive: whatever the reader takes, written again, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "store/tar_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<store::TarMember> members;
  try {
    members = store::ReadTar(std::vector<uint8_t>(data, data + size));
  } catch (const store::TarProblem&) {
    return 0;
  }
  for (const store::TarMember& member : members)
    if (member.name.empty() || member.name.size() > 100) return 0;
  const std::string again = store::TarOf(members, 0);
  if (store::ReadTar(std::vector<uint8_t>(again.begin(), again.end())) != members) std::abort();
  return 0;
}
