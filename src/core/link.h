#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace core {

// The three values of the hand-off file LINK.
struct LinkValues {
  int16_t ReturnFlag = 0;
  int16_t ColourMode = 0;
  int16_t SpeedSetting = 0;
};
LinkValues ReadLink(platform::Machine& machine);
void WriteLink(platform::Machine& machine, const LinkValues& values);

}  // namespace core
