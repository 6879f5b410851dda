#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "display/text_screen.h"
#include "machine/keys.h"

namespace display {

// Discards keys typed ahead, waits for a key and folds lower case to capitals: 0..90.
int16_t WaitKey(TextScreen& screen);
// A digit 1..max_choice, or nothing for Enter where Enter is allowed.
std::optional<int16_t> ReadChoice(TextScreen& screen, int16_t max_choice, bool enter_allowed);
// Asks for Y or N: true for Y.
bool AskYesNo(TextScreen& screen);
// Reads a key without waiting, as the text of KeyText: empty when none was
// typed, one character, or code 0 and the scan code of an extended key.
std::string ReadKeyText(platform::Machine& machine);
// Waits for any key and returns it.
platform::Key PressAnyKey(TextScreen& screen);
void PauseWithRule(TextScreen& screen);
void PrintRule(TextScreen& screen);
void PrintPointer(TextScreen& screen);
void ClearPromptRows(TextScreen& screen);

// The leading number of a typed text (blanks skipped, an optional sign, digits,
// a decimal fraction), rounded to the nearest whole number, halves away from
// zero; text without a leading number is 0. Empty when it does not fit in 16 bits.
std::optional<int16_t> TypedNumber(const std::string& text);

}  // namespace display
