#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "machine/machine.h"
#include "system/errors.h"

namespace core {

// The three values of the hand-off file LINK.
struct LinkValues {
  int16_t ReturnFlag = 0;
  int16_t ColourMode = 0;
  int16_t SpeedSetting = 0;
};
// The values of LINK's bytes. Values the programs never write (a return flag or a
// colour mode other than 0 and 1, a speed setting outside 0 to 5) are a FileError naming LINK.
LinkValues ParseLink(std::vector<uint8_t> bytes);
LinkValues ReadLink(platform::Machine& machine);
// Rewrites LINK whole, under the directory's lock, as the stores change their files, so
// that another program's recovery never takes its new file for a leftover.
void WriteLink(platform::Machine& machine, const LinkValues& values);

// A hand-over that could not write LINK (a read-only folder, a full disk): nothing is
// changed and nothing is started; the program that asked says why and goes on.
struct LinkNotWritten {
  platform::FileError cause;
};

// The hand-over to the partner at `partner_path` (the machine's PartnerPath, already
// found to be there): writes LINK with the values (LinkNotWritten when it cannot), calls
// `close_files`, and replaces the program. When the partner does not start, LINK goes
// back to what it was, so that the next start of either program is the one it would
// have been, and the error is thrown.
[[noreturn]] void HandOverThroughLink(platform::Machine& machine, const platform::Partner& partner,
                                      const LinkValues& values,
                                      const std::function<void()>& close_files);

}  // namespace core
