#pragma once
#include <cstdint>
#include <string>

#include "core/random.h"
#include "start/command_line.h"

namespace core {

// What the main menu last chose; Enter there goes on in the same mode.
enum class MenuMode : int16_t { kNone = 0, kRandomVariety = 1, kCapture = 2, kDesign = 3 };

// Values of the program shell shared across activities.
struct Session {
  int16_t ReturnFlag = 0;
  int16_t ColourMode = 0;    // 1 colour, 0 monochrome
  int16_t SpeedSetting = 0;  // 0..5
  core::MenuMode MenuMode = MenuMode::kNone;
  int16_t RunCount = 0;
  std::string KeyText;  // last key read without waiting; "\0" + scan code for extended keys
  Random random;
  // Answers to a fresh start's questions given on the command line, asked when absent.
  platform::StartAnswers Answers;
};

// Title animation state.
struct TitleState {
  long BlockDelay = 0;
  int PreviousBlock = 0;
  int ColourIndex = 0;
};

}  // namespace core
