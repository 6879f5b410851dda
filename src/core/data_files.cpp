#include "core/data_files.h"

#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"

namespace core {

void RecoverDataFiles(const platform::Machine& machine) {
  platform::RecoverChanges(machine.directory(),
                           std::vector<std::string>(std::begin(kDataFiles), std::end(kDataFiles)));
}

}  // namespace core
