#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct Program;

namespace shell {

// Discards keys typed ahead, waits for a key and folds lower case to capitals: 0..90.
int16_t WaitKey(Program& program);
// A digit 1..MaxChoice, or 13 for Enter once a run has happened.
int16_t ReadChoice(Program& program, int16_t max_choice);
// 78 (N) or 89 (Y).
int16_t AskYesNo(Program& program);
void PressAnyKey(Program& program);
void PauseWithRule(Program& program);
void PrintRule(Program& program);
void PrintPointer(Program& program);
void ClearPromptRows(Program& program);

// The leading number of a typed text (blanks skipped, an optional sign, digits,
// a decimal fraction), rounded to the nearest whole number, halves away from
// zero; text without a leading number is 0. Empty when it does not fit in 16 bits.
std::optional<int16_t> TypedNumber(const std::string& text);

}  // namespace shell
